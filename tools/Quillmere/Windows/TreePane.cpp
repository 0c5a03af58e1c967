#include "tools/Quillmere/Windows/TreePane.h"

#include "tools/Common/WxStrings.h"

namespace
{
struct cLineData : wxTreeItemData
{
    cTreeItem* m_Item = nullptr;
};
} // namespace

cTreePane::cTreePane(wxWindow* parent, cItemTree& tree, std::function<void()> onChange)
    : wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_FULL_ROW_HIGHLIGHT | wxBORDER_THEME),
      m_Tree(tree),
      m_OnChange(std::move(onChange))
{
    Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) { OnSelectionChanged(event); });
    for (const auto& type : {wxEVT_TREE_ITEM_EXPANDED, wxEVT_TREE_ITEM_COLLAPSED})
        Bind(type, [this](wxTreeEvent& event) { OnExpansionChanged(event); });
}

void cTreePane::ShowTree()
{
    cTreeItem* root = m_Tree.GetRoot();
    if (!root)
        return;

    m_IsUpdating = true;
    m_SelectedLine.Unset();
    ShowItem(IsEmpty() ? AddRoot({}, -1, -1, new cLineData) : GetRootItem(), *root);
    if (!m_SelectedLine.IsOk())
        Unselect();
    else if (m_SelectedLine != GetSelection())
    {
        SelectItem(m_SelectedLine);
        EnsureVisible(m_SelectedLine);
    }
    m_IsUpdating = false;
}

void cTreePane::ShowItem(const wxTreeItemId& id, cTreeItem& item)
{
    static_cast<cLineData*>(GetItemData(id))->m_Item = &item;
    if (&item == m_Tree.GetSelected())
        m_SelectedLine = id;
    if (const wxString label = ToWx(item.m_Label); label != GetItemText(id))
        SetItemText(id, label);
    SetItemBold(id, item.m_IsBold);

    ShowChildren(id, item);
    if (item.m_IsExpanded && item.GetFirstChild())
        Expand(id);
    else
        Collapse(id);
}

void cTreePane::ShowChildren(const wxTreeItemId& id, const cTreeItem& item)
{
    std::vector<wxTreeItemId> lines;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId line = GetFirstChild(id, cookie); line.IsOk(); line = GetNextChild(id, cookie))
        lines.push_back(line);

    const auto& children = item.GetChildren();
    for (; lines.size() > children.size(); lines.pop_back())
    {
        // The control would choose another selection by itself, and only later.
        Unselect();
        Delete(lines.back());
    }
    while (lines.size() < children.size())
        lines.push_back(AppendItem(id, {}, -1, -1, new cLineData));
    for (size_t index = 0; index < lines.size(); ++index)
        ShowItem(lines[index], *children[index]);
}

cTreeItem* cTreePane::GetItem(const wxTreeItemId& id) const
{
    return id.IsOk() ? static_cast<cLineData*>(GetItemData(id))->m_Item : nullptr;
}

wxTreeItemId cTreePane::GetLineAt(const wxPoint& screenPoint) const
{
    int flags = 0;
    return HitTest(ScreenToClient(screenPoint), flags);
}

cTreeItem* cTreePane::GetItemAt(const wxPoint& screenPoint) const
{
    return GetItem(GetLineAt(screenPoint));
}

void cTreePane::ShowDropTarget(const wxPoint& screenPoint)
{
    MarkDropTarget(GetLineAt(screenPoint));
}

void cTreePane::MarkDropTarget(const wxTreeItemId& id)
{
    if (id == m_DropTarget)
        return;
    if (m_DropTarget.IsOk())
        SetItemDropHighlight(m_DropTarget, false);
    m_DropTarget = id;
    if (m_DropTarget.IsOk())
        SetItemDropHighlight(m_DropTarget, true);
}

void cTreePane::OnSelectionChanged(const wxTreeEvent& event)
{
    if (m_IsUpdating || !event.GetItem().IsOk())
        return;
    m_Tree.Select(*GetItem(event.GetItem()));
    m_OnChange();
}

void cTreePane::OnExpansionChanged(const wxTreeEvent& event)
{
    if (m_IsUpdating)
        return;
    const cTreeItem* selected = m_Tree.GetSelected();
    m_Tree.SetExpanded(*GetItem(event.GetItem()), event.GetEventType() == wxEVT_TREE_ITEM_EXPANDED);
    if (m_Tree.GetSelected() != selected)
        SelectItem(event.GetItem());
}
