#pragma once

#include "tools/Lathewise/Exporter/SceneList.h"

#include <map>

struct cExportListItem
{
    cSceneEntry m_Entry;
    int m_Index = 0; ///< The item's place in the list, which is its node's number in the model.
};

/// The entries that go to the writer: all but the second and later instances of a mesh.
class cExportList
{
public:
    explicit cExportList(const cSceneList& sceneList);

    std::span<const cExportListItem> GetItems() const { return m_Items; }

    /// Null for a node that is not in the list.
    const cExportListItem* Find(const cHostNode* node) const;

    /// The places of the items whose nodes are children of this one, in list order.
    std::span<const int> GetChildren(const cExportListItem& item) const { return m_Children[item.m_Index]; }

private:
    std::vector<cExportListItem> m_Items;
    std::map<const cHostNode*, int> m_IndexOfNode;
    std::vector<std::vector<int>> m_Children;
};
