#include "tools/Tracewell/Windows/TreePane.h"

#include "tools/Common/CodePage.h"
#include "tools/Tracewell/ElementTree.h"
#include "tools/Tracewell/Windows/Identifiers.h"

#include <utility>
#include <wx/textctrl.h>

namespace
{
struct cNodeData : wxTreeItemData
{
    explicit cNodeData(cElementNode& node) : m_Node(node) {}

    cElementNode& m_Node;
};
} // namespace

cTreePane::cTreePane(wxWindow* parent)
    : cDebuggerPane(parent, ID_TREE_PANE, wxSize(400, 400)),
      m_SearchBox(MakeTextBox(this, ID_SEARCH_TEXT, 130)),
      m_Tree(new wxTreeCtrl(this, ID_ELEMENT_TREE, wxDefaultPosition, wxSize(170, 160),
                            wxBORDER_SUNKEN | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT))
{
    m_Tree->AddRoot({});

    auto* searchRow = new wxFlexGridSizer(2);
    searchRow->AddGrowableCol(1);
    AddLabel(*searchRow, this, "Search Text:");
    searchRow->Add(m_SearchBox, Bordered().Expand());

    auto* column = new wxFlexGridSizer(2, 1, 0, 0);
    column->AddGrowableCol(0);
    column->AddGrowableRow(1);
    column->Add(searchRow, wxSizerFlags().Expand());
    column->Add(m_Tree, Bordered().Expand());
    SetSizer(column);
}

wxString cTreePane::GetSearchText() const
{
    return m_SearchBox->GetValue();
}

void cTreePane::Add(cElementNode& node)
{
    const wxTreeItemId parent = node.m_Parent ? m_Items.at(node.m_Parent) : m_Tree->GetRootItem();
    const wxTreeItemId item = m_Tree->AppendItem(parent, FromCodePage(node.m_Label));
    m_Tree->SetItemData(item, new cNodeData(node));
    m_Items[&node] = item;
}

void cTreePane::Remove(const cElementNode& node)
{
    if (m_BreakNode == &node)
        m_BreakNode = nullptr;
    m_Tree->Delete(m_Items.at(&node));
    m_Items.erase(&node);
}

void cTreePane::MarkDeleted(const cElementNode& node)
{
    m_Tree->SetItemTextColour(m_Items.at(&node), wxColour("RED"));
}

cElementNode* cTreePane::GetSelected() const
{
    const wxTreeItemId item = m_Tree->GetSelection();
    const auto* data = item.IsOk() ? static_cast<cNodeData*>(m_Tree->GetItemData(item)) : nullptr;
    return data ? &data->m_Node : nullptr;
}

void cTreePane::Select(const cElementNode& node)
{
    m_Tree->EnsureVisible(m_Items.at(&node));
    m_Tree->SelectItem(m_Items.at(&node));
}

void cTreePane::MarkBreak(const cElementNode& node)
{
    m_Tree->SetFocus();
    Select(node);
    m_Tree->SetItemBackgroundColour(m_Items.at(&node), wxColour("YELLOW"));
    m_BreakNode = &node;
}

void cTreePane::UnmarkBreak()
{
    if (const cElementNode* node = std::exchange(m_BreakNode, nullptr))
        m_Tree->SetItemBackgroundColour(m_Items.at(node), wxColour("WHITE"));
}
