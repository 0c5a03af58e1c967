#include "tools/Quillmere/Windows/EditorPanes.h"

namespace
{
constexpr int MARGIN = 5;

wxColour GetBackground(eColourPair pair, bool hasFocusMark)
{
    if (pair == eColourPair::Script)
        return hasFocusMark ? wxColour(0, 255, 255) : wxColour(255, 255, 255);
    return hasFocusMark ? wxColour(157, 163, 166) : wxColour(102, 109, 113);
}

wxColour GetForeground(eColourPair pair, bool hasFocusMark)
{
    return pair == eColourPair::ParameterFile && !hasFocusMark ? *wxWHITE : *wxBLACK;
}
} // namespace

cEditorPanes::cEditorPanes(wxWindow* parent, cEditor& editor, std::function<void()> onListsShown)
    : wxPanel(parent),
      m_Editor(editor),
      m_Workspace(editor.m_Workspace),
      m_OnListsShown(std::move(onListsShown)),
      m_DefinitionPane(MakeTreePane(m_Workspace.m_DefinitionTree)),
      m_ScriptPane(MakeTreePane(m_Workspace.m_ScriptTree)),
      m_ParameterList(new cListPane(this, {"Parameter", "Value", "Type"})),
      m_AttributeList(new cListPane(this, {"Attribute", "Value"})),
      m_FocusControl(m_DefinitionPane)
{
    for (wxWindow* pane : GetChildren())
    {
        pane->Bind(wxEVT_SET_FOCUS, [this, pane](wxFocusEvent& event) {
            m_FocusControl = pane;
            ShowFocusMark();
            event.Skip();
        });
    }
    Bind(wxEVT_SIZE, [this](wxSizeEvent&) { OnSize(); });
    BindMouse();
    BindLists();

    // Left to itself, the toolkit does not always begin with the same pane.
    m_DefinitionPane->SetFocus();
}

cTreePane* cEditorPanes::MakeTreePane(cItemTree& tree)
{
    auto* pane = new cTreePane(this, tree, [this, &tree] { Inspect(tree); });
    // A click on the line that is selected already is no change of selection, but should bring its lists back.
    pane->Bind(wxEVT_LEFT_DOWN, [this, &tree](wxMouseEvent& event) {
        Inspect(tree);
        event.Skip();
    });
    pane->Bind(wxEVT_TREE_BEGIN_DRAG, [this, pane](wxTreeEvent& event) { BeginDrag(pane->GetItem(event.GetItem())); });
    // While the mouse is captured, keys reach only the pane that has the focus, never the window's key hook.
    pane->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_ESCAPE || !CancelDrag())
            event.Skip();
    });
    return pane;
}

void cEditorPanes::BindMouse()
{
    m_ScriptPane->Bind(wxEVT_LEFT_DCLICK, &cEditorPanes::OnDblClkScriptTree, this);
    m_ScriptPane->Bind(wxEVT_TREE_BEGIN_RDRAG,
                       [this](wxTreeEvent& event) { BeginDrag(m_ScriptPane->GetItem(event.GetItem())); });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
        if (m_DragItem)
            m_ScriptPane->ShowDropTarget(ClientToScreen(event.GetPosition()));
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) { EndDrag(event, cElementCommands::eDrop::Copy); });
    Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& event) { EndDrag(event, cElementCommands::eDrop::Move); });
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { CancelDrag(); });
}

void cEditorPanes::BindLists()
{
    m_ParameterList->Bind(wxEVT_LIST_ITEM_ACTIVATED,
                          [this](wxListEvent&) { RunOnRow(*m_ParameterList, &cElementCommands::EditParameter); });
    m_AttributeList->Bind(wxEVT_LIST_ITEM_ACTIVATED,
                          [this](wxListEvent&) { RunOnRow(*m_AttributeList, &cElementCommands::EditAttribute); });
    m_AttributeList->Bind(wxEVT_LIST_KEY_DOWN,
                          [this](wxListEvent& event) { OnKeyDownAttributeList(event.GetKeyCode()); });
}

void cEditorPanes::RunOnRow(const cListPane& list, void (cElementCommands::*command)(const cListRow&))
{
    // The command fills the list anew, which must wait until the list has done with its event.
    CallAfter([this, &list, command] {
        if (const std::optional<cListRow> row = list.GetSelectedRow())
            m_Editor.Run([&] { (m_Editor.m_Elements.*command)(*row); });
    });
}

void cEditorPanes::OnKeyDownAttributeList(int keyCode)
{
    if (keyCode == WXK_INSERT)
        CallAfter([this] { m_Editor.Run([this] { m_Editor.m_Elements.AddAttribute(); }); });
    else if (keyCode == WXK_DELETE)
        RunOnRow(*m_AttributeList, &cElementCommands::DeleteAttribute);
}

void cEditorPanes::OnDblClkScriptTree(wxMouseEvent& event)
{
    int flags = 0;
    const wxTreeItemId line = m_ScriptPane->HitTest(event.GetPosition(), flags);
    if (!line.IsOk() || (flags & wxTREE_HITTEST_ONITEMBUTTON))
        return event.Skip();
    m_ScriptPane->SelectItem(line);
    CallAfter([this] { m_Editor.Run([this] { m_Editor.EditSelected(); }); });
}

void cEditorPanes::ShowWorkspace()
{
    m_DefinitionPane->ShowTree();
    m_ScriptPane->ShowTree();
    ShowLists();
    ShowFocusMark();
}

void cEditorPanes::Inspect(cItemTree& tree)
{
    m_Workspace.Inspect(tree);
    ShowLists();
}

void cEditorPanes::ShowLists()
{
    const cXmlElement element = m_Workspace.GetInspectedElement();
    m_ParameterList->ShowRows(FillParameterList(element));
    m_AttributeList->ShowRows(FillAttributeList(element));
    m_OnListsShown();
}

void cEditorPanes::ShowFocusMark()
{
    for (wxWindow* pane : GetChildren())
    {
        pane->SetBackgroundColour(GetBackground(m_Workspace.m_Colours, pane == m_FocusControl));
        pane->SetForegroundColour(GetForeground(m_Workspace.m_Colours, pane == m_FocusControl));
        pane->Refresh();
    }
}

void cEditorPanes::OnSize()
{
    const wxSize size = GetClientSize();
    const int quarter = size.x / 4;
    const int half = size.y / 2;
    const auto place = [](wxWindow* pane, int x, int y, int width, int height) {
        pane->SetSize(x, y, std::max(width, 0), height);
    };
    place(m_DefinitionPane, MARGIN, 0, quarter - MARGIN, size.y);
    place(m_ScriptPane, quarter + MARGIN + 1, 0, size.x - size.x / 2 - 2 * MARGIN, size.y);
    place(m_ParameterList, 3 * quarter + MARGIN, 0, quarter - 2 * MARGIN, half);
    place(m_AttributeList, 3 * quarter + MARGIN, half, quarter - 2 * MARGIN, size.y - half);
}

void cEditorPanes::BeginDrag(cTreeItem* item)
{
    if (!item || m_DragItem)
        return;
    m_DragItem = item;
    CaptureMouse();
}

bool cEditorPanes::CancelDrag()
{
    if (HasCapture())
        ReleaseMouse();
    m_ScriptPane->HideDropTarget();
    return std::exchange(m_DragItem, nullptr) != nullptr;
}

void cEditorPanes::EndDrag(const wxMouseEvent& event, cElementCommands::eDrop drop)
{
    cTreeItem* dragged = m_DragItem;
    if (!CancelDrag())
        return;
    cTreeItem* target = m_ScriptPane->GetItemAt(ClientToScreen(event.GetPosition()));
    m_Editor.Run([&] { m_Editor.m_Elements.Drop(*dragged, target, drop); });
}
