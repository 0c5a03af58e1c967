#include "tools/Quillmere/Windows/Dialogs/MinMaxDlg.h"

#include <cmath>
#include <wx/textctrl.h>

namespace
{
constexpr const char* NUMBER_FORMAT = "%.7g";

bool ReadNumber(wxTextCtrl& edit, float& number)
{
    double typed = 0;
    if (edit.GetValue().Strip(wxString::both).ToCDouble(&typed) && std::isfinite(static_cast<float>(typed)))
    {
        number = static_cast<float>(typed);
        return true;
    }
    Os::ShowMessageBox({PROGRAM_NAME, "Please enter a number.", Os::eSeverity::Warning});
    edit.SetFocus();
    return false;
}
} // namespace

CMinMaxDlg::CMinMaxDlg(wxWindow* parent, const wxString& title, cMinMax range)
    : cFormDlg(parent, title),
      m_Minimum(MakeEdit(CStringFormat(NUMBER_FORMAT, range.m_Minimum))),
      m_Maximum(MakeEdit(CStringFormat(NUMBER_FORMAT, range.m_Maximum)))
{
    AddField("Minimum", m_Minimum);
    AddField("Maximum", m_Maximum);
    Finish(m_Minimum);
}

std::optional<cMinMax> CMinMaxDlg::Ask()
{
    return ShowModal() == wxID_OK ? std::optional(m_Range) : std::nullopt;
}

bool CMinMaxDlg::Validate()
{
    return ReadNumber(*m_Minimum, m_Range.m_Minimum) && ReadNumber(*m_Maximum, m_Range.m_Maximum);
}
