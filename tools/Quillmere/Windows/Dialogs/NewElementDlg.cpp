#include "tools/Quillmere/Windows/Dialogs/NewElementDlg.h"

#include "tools/Common/WxStrings.h"
#include "tools/Quillmere/Editor/ElementCommands.h"

#include <wx/combobox.h>
#include <wx/textctrl.h>

CNewElementDlg::CNewElementDlg(wxWindow* parent, const std::vector<CString>& offeredTypes)
    : cFormDlg(parent, "Adding new elements"),
      m_Type(new wxComboBox(this, wxID_ANY, {}, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_SORT)),
      m_Description(MakeEdit({}))
{
    for (const CString& type : offeredTypes)
        m_Type->Append(ToWx(type));
    AddField("Type:", m_Type);
    AddField("Description:", m_Description, MakeFileNameButton(m_Description));
    Finish(m_Type);
}

std::optional<cNewElement> CNewElementDlg::Ask()
{
    if (ShowModal() != wxID_OK)
        return std::nullopt;
    return cNewElement{FromWx(m_Type->GetValue()), FromWx(m_Description->GetValue())};
}

bool CNewElementDlg::Validate()
{
    const std::optional<CString> fault = FindFaultInName(FromWx(m_Type->GetValue()));
    if (fault)
        Os::ShowMessageBox({PROGRAM_NAME, fault->Str(), Os::eSeverity::Warning});
    return !fault;
}
