#include "tools/Lathewise/Exporter/ExportList.h"

#include <set>

cExportList::cExportList(const cSceneList& sceneList)
{
    std::set<const cHostObject*> listedObjects;
    for (const cSceneEntry& entry : sceneList.GetEntries())
    {
        const bool isInstance = !listedObjects.insert(entry.m_Node->m_Object.get()).second;
        if (isInstance && entry.m_Kind == eEntryKind::Mesh)
            continue;
        const int index = static_cast<int>(m_Items.size());
        m_Items.push_back({entry, index});
        m_IndexOfNode.emplace(entry.m_Node, index);
    }

    m_Children.resize(m_Items.size());
    for (const cExportListItem& item : m_Items)
    {
        if (const cExportListItem* parent = Find(item.m_Entry.m_Node->m_Parent))
            m_Children[parent->m_Index].push_back(item.m_Index);
    }
}

const cExportListItem* cExportList::Find(const cHostNode* node) const
{
    const auto found = m_IndexOfNode.find(node);
    return found == m_IndexOfNode.end() ? nullptr : &m_Items[found->second];
}
