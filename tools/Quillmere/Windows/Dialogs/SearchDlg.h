#pragma once

#include "tools/Quillmere/Editor/EditorView.h"
#include "tools/Quillmere/Tree/TreeSearch.h"

#include <wx/dialog.h>

class wxComboBox;
class wxStaticText;

/// The texts that have been searched for, and offered as replacements, while the editor runs. The newest come first.
struct cSearchHistory
{
    wxArrayString m_Find;
    wxArrayString m_Replace;
};

/// Searches the script tree. It takes a replacement text, but replaces nothing.
class CSearchDlg : public wxDialog
{
public:
    CSearchDlg(wxWindow* parent, cItemTree& tree, cEditorView& view, cSearchHistory& history);

private:
    void LayOut();
    void OnStart();
    void OnContinue(cTreeSearch::eDirection direction);
    CString TakeFindText();
    void ShowResult(const CString& status);

    cTreeSearch m_Search;
    cEditorView& m_View;
    cSearchHistory& m_History;

    wxComboBox* m_Find;
    wxComboBox* m_Replace;
    wxButton* m_Backward;
    wxButton* m_Forward;
    wxStaticText* m_Status;
};
