#pragma once

#include "tools/Quillmere/Editor/AttributeForm.h"

#include <wx/dialog.h>

class cListPane;
class wxSizer;
class wxTextCtrl;

/// The window of a cAttributeForm. It follows the selection, but no command shows it: the two lists do its work.
class CParameterDlg : public wxDialog
{
public:
    CParameterDlg(wxWindow* parent, cWorkspace& workspace, cEditorView& view);

    /// Turns to the inspected element. The attributes of one in the palette cannot be edited.
    void ShowInspected();

private:
    struct cField
    {
        wxTextCtrl* m_Edit;
        CString* m_Text;
    };

    wxTextCtrl* AddField(CString& text);
    wxWindow* AddButton(wxSizer& row, const wxString& label, void (cAttributeForm::*command)());
    void Run(void (cAttributeForm::*command)());
    void OnListKey(int keyCode);
    void ShowFields();

    cWorkspace& m_Workspace;
    cEditorView& m_View;
    cAttributeForm m_Form;
    std::vector<cField> m_Fields;
    std::vector<wxWindow*> m_AttributeControls;
    cListPane* m_List;
};
