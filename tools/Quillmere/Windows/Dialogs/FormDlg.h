#pragma once

#include "COMMON/Nomfc/CString.h"

#include <wx/dialog.h>

class wxFlexGridSizer;
class wxTextCtrl;

/// The base of the small dialogs: labelled fields one below the other, then OK and Cancel.
class cFormDlg : public wxDialog
{
protected:
    cFormDlg(wxWindow* parent, const wxString& title);

    /// The button, if there is one, stands behind the field.
    void AddField(const wxString& label, wxWindow* field, wxWindow* button = nullptr);
    wxTextCtrl* MakeEdit(const CString& text);

    /// A button that puts the path of a chosen file into the field.
    wxWindow* MakeFileNameButton(wxTextCtrl* field);

    /// Adds the buttons, and lays the dialog out.
    void Finish(wxWindow* focus);

private:
    wxFlexGridSizer* m_Fields;
};
