#include "tools/Quillmere/Windows/Dialogs/ValueDlg.h"

#include "tools/Common/WxStrings.h"

#include <wx/textctrl.h>

CValueDlg::CValueDlg(wxWindow* parent, eKind kind, const CString& name, const CString& value)
    : cFormDlg(parent, kind == eKind::Parameter ? "Parameter" : "Description"), m_Value(MakeEdit(value))
{
    wxTextCtrl* nameEdit = MakeEdit(name);
    nameEdit->Disable();
    AddField("Name", nameEdit);
    AddField("Value", m_Value, kind == eKind::Description ? MakeFileNameButton(m_Value) : nullptr);
    Finish(m_Value);
    m_Value->SelectAll();
}

std::optional<CString> CValueDlg::Ask()
{
    return ShowModal() == wxID_OK ? std::optional(FromWx(m_Value->GetValue())) : std::nullopt;
}
