#pragma once

#include "tools/Quillmere/Editor/EditorView.h"
#include "tools/Quillmere/Windows/Dialogs/FormDlg.h"

/// Asks for a new range of values or times. It stays open while either end is no number.
class CMinMaxDlg : public cFormDlg
{
public:
    CMinMaxDlg(wxWindow* parent, const wxString& title, cMinMax range);

    std::optional<cMinMax> Ask();

private:
    bool Validate() override;

    wxTextCtrl* m_Minimum;
    wxTextCtrl* m_Maximum;
    cMinMax m_Range;
};
