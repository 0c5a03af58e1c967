#include "tools/Tracewell/ElementTree.h"

#include "tools/Tracewell/DebuggerView.h"

void cElementTree::Reset()
{
    Clear();
    m_Scripts = &Append(nullptr, "Scripts", std::nullopt);
}

void cElementTree::Clear()
{
    for (cElementNode& node : m_TopLevel)
        Forget(node);
    m_TopLevel.clear();
    m_Scripts = nullptr;
}

void cElementTree::AddScript(const ScriptDebugBlock& record)
{
    if (cElementNode* stale = FindNode(record.elementId, record.scriptId))
        Remove(*stale);
    Append(m_Scripts, CStringFormat("Script (%s)", record.elementText.Get()), cElementSnapshot(record));
}

void cElementTree::AddElement(const ScriptDebugBlock& record)
{
    const cElementSnapshot snapshot(record);
    Append(FindNode(record.parentId, record.scriptId), snapshot.GetLabel(), snapshot);
}

void cElementTree::Remove(cElementNode& node)
{
    Forget(node);
    GetChildren(node.m_Parent).remove_if([&](const cElementNode& sibling) { return &sibling == &node; });
}

cElementNode* cElementTree::FindNode(int32_t elementId, uint32_t scriptId)
{
    const auto [first, end] = m_Index.equal_range({scriptId, elementId});
    return first == end ? nullptr : first->second;
}

cElementNode* cElementTree::FindChangedNode(uint32_t scriptId)
{
    return FindFirst(m_TopLevel, [&](const cElementSnapshot& snapshot) {
        return snapshot.IsChanged() && snapshot.GetRecord().scriptId == scriptId;
    });
}

cElementNode* cElementTree::SearchNode(std::string_view pattern, cElementNode* start)
{
    const auto matches = [&](const cElementSnapshot& snapshot) { return snapshot.Contains(pattern); };
    return start ? FindFirst(*start, matches) : FindFirst(m_TopLevel, matches);
}

cElementNode* cElementTree::FindFirst(cElementNode& start, const cTest& test)
{
    return start.m_Snapshot && test(*start.m_Snapshot) ? &start : FindFirst(start.m_Children, test);
}

cElementNode* cElementTree::FindFirst(std::list<cElementNode>& nodes, const cTest& test)
{
    for (cElementNode& node : nodes)
    {
        if (cElementNode* found = FindFirst(node, test))
            return found;
    }
    return nullptr;
}

cElementNode& cElementTree::Append(cElementNode* parent, CString label, std::optional<cElementSnapshot> snapshot)
{
    cElementNode& node = GetChildren(parent).emplace_back(cElementNode{std::move(label), snapshot, parent});
    if (snapshot)
        m_Index.emplace(GetKey(snapshot->GetRecord()), &node);
    m_View.ShowNode(node);
    return node;
}

void cElementTree::Forget(cElementNode& node)
{
    for (cElementNode& child : node.m_Children)
        Forget(child);
    m_View.HideNode(node);
    if (!node.m_Snapshot)
        return;

    const auto [first, end] = m_Index.equal_range(GetKey(node.m_Snapshot->GetRecord()));
    m_Index.erase(std::find_if(first, end, [&](const auto& entry) { return entry.second == &node; }));
}
