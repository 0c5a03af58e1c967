#pragma once

#include "tools/Tracewell/Windows/DebuggerPane.h"

#include <unordered_map>
#include <wx/treectrl.h>

struct cElementNode;

/// The left pane: the search box, and an item for each node of the element tree.
class cTreePane : public cDebuggerPane
{
public:
    explicit cTreePane(wxWindow* parent);

    wxString GetSearchText() const;

    void Add(cElementNode& node);
    void Remove(const cElementNode& node);
    void MarkDeleted(const cElementNode& node);

    /// Null if there is none.
    cElementNode* GetSelected() const;

    /// Scrolls the node into view too.
    void Select(const cElementNode& node);

    /// Selects the node, colours it and takes the keyboard focus.
    void MarkBreak(const cElementNode& node);
    void UnmarkBreak();

private:
    wxTextCtrl* m_SearchBox;
    wxTreeCtrl* m_Tree;
    std::unordered_map<const cElementNode*, wxTreeItemId> m_Items;
    const cElementNode* m_BreakNode = nullptr;
};
