#pragma once

#include "tools/Quillmere/Editor/Editor.h"
#include "tools/Quillmere/Windows/ListPane.h"
#include "tools/Quillmere/Windows/TreePane.h"

#include <wx/panel.h>

/// The palette, the script tree and the two lists: their layout, their colours, and what the mouse does in them.
class cEditorPanes : public wxPanel
{
public:
    /// `onListsShown` is called whenever the lists have been filled.
    cEditorPanes(wxWindow* parent, cEditor& editor, std::function<void()> onListsShown);

    void ShowWorkspace();

    /// False if nothing was being dragged.
    bool CancelDrag();

    cTreePane& GetScriptPane() { return *m_ScriptPane; }

private:
    cTreePane* MakeTreePane(cItemTree& tree);
    void BindMouse();
    void BindLists();
    void RunOnRow(const cListPane& list, void (cElementCommands::*command)(const cListRow&));
    void OnKeyDownAttributeList(int keyCode);
    void OnDblClkScriptTree(wxMouseEvent& event);

    void Inspect(cItemTree& tree);
    void ShowLists();
    void ShowFocusMark();
    void OnSize();

    void BeginDrag(cTreeItem* item);
    void EndDrag(const wxMouseEvent& event, cElementCommands::eDrop drop);

    cEditor& m_Editor;
    cWorkspace& m_Workspace;
    std::function<void()> m_OnListsShown;

    cTreePane* m_DefinitionPane;
    cTreePane* m_ScriptPane;
    cListPane* m_ParameterList;
    cListPane* m_AttributeList;

    wxWindow* m_FocusControl; ///< The pane that had the focus last.
    cTreeItem* m_DragItem = nullptr;
};
