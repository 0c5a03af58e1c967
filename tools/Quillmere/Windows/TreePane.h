#pragma once

#include "tools/Quillmere/Tree/ItemTree.h"

#include <functional>
#include <wx/treectrl.h>

/// Shows a cItemTree, and carries the author's selecting, expanding and collapsing back to it.
class cTreePane : public wxTreeCtrl
{
public:
    /// `onChange` is called after the author has changed the tree's selection.
    cTreePane(wxWindow* parent, cItemTree& tree, std::function<void()> onChange);

    /// Must follow every change of the tree. Lines that are still right stay, and so does the scroll position.
    void ShowTree();

    cTreeItem* GetItem(const wxTreeItemId& id) const;

    /// Null if the point, in screen coordinates, is on no line of this pane.
    cTreeItem* GetItemAt(const wxPoint& screenPoint) const;

    /// Marks the line under a dragged item; a point outside the pane takes the mark away.
    void ShowDropTarget(const wxPoint& screenPoint);
    void HideDropTarget() { MarkDropTarget({}); }

private:
    void ShowItem(const wxTreeItemId& id, cTreeItem& item);
    void ShowChildren(const wxTreeItemId& id, const cTreeItem& item);
    void OnSelectionChanged(const wxTreeEvent& event);
    void OnExpansionChanged(const wxTreeEvent& event);
    wxTreeItemId GetLineAt(const wxPoint& screenPoint) const;
    void MarkDropTarget(const wxTreeItemId& id);

    cItemTree& m_Tree;
    std::function<void()> m_OnChange;
    bool m_IsUpdating = false; ///< The control reports its own changes as it does the author's.
    wxTreeItemId m_SelectedLine;
    wxTreeItemId m_DropTarget;
};
