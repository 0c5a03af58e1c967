#include "tools/Quillmere/Windows/Dialogs/ParameterDlg.h"

#include "tools/Common/WxStrings.h"
#include "tools/Quillmere/Windows/ListPane.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

CParameterDlg::CParameterDlg(wxWindow* parent, cWorkspace& workspace, cEditorView& view)
    : wxDialog(parent, wxID_ANY, "Parameterek", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_Workspace(workspace),
      m_View(view),
      m_Form(workspace, view),
      m_List(new cListPane(this, {"Name", "Value"}))
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
    AddField(m_Form.m_ElementName);
    AddField(m_Form.m_ElementText);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_AttributeControls = {AddField(m_Form.m_AttributeName), AddField(m_Form.m_AttributeValue),
                           AddButton(*buttons, "&New", &cAttributeForm::OnNew),
                           AddButton(*buttons, "&Save", &cAttributeForm::OnSave)};
    buttons->Add(new wxButton(this, wxID_OK), wxSizerFlags().Border());
    GetSizer()->Add(m_List, wxSizerFlags(1).Expand().Border());
    GetSizer()->Add(buttons, wxSizerFlags().Right());
    GetSizer()->SetSizeHints(this);

    m_List->Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& event) { OnListKey(event.GetKeyCode()); });
    m_List->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
        m_Form.OnSelectRow(static_cast<int>(event.GetIndex()));
        ShowFields();
    });
}

wxTextCtrl* CParameterDlg::AddField(CString& text)
{
    auto* edit = new wxTextCtrl(this, wxID_ANY);
    GetSizer()->Add(edit, wxSizerFlags().Expand().Border());
    m_Fields.push_back({edit, &text});
    return edit;
}

wxWindow* CParameterDlg::AddButton(wxSizer& row, const wxString& label, void (cAttributeForm::*command)())
{
    auto* button = new wxButton(this, wxID_ANY, label);
    button->Bind(wxEVT_BUTTON, [this, command](wxCommandEvent&) { Run(command); });
    row.Add(button, wxSizerFlags().Border());
    return button;
}

void CParameterDlg::ShowInspected()
{
    m_Form.Fill();
    for (wxWindow* control : m_AttributeControls)
        control->Enable(m_Workspace.InspectsScript());
    ShowFields();
}

void CParameterDlg::Run(void (cAttributeForm::*command)())
{
    for (const cField& field : m_Fields)
        *field.m_Text = FromWx(field.m_Edit->GetValue());
    (m_Form.*command)();
    ShowFields();
    m_View.ShowWorkspace();
}

void CParameterDlg::OnListKey(int keyCode)
{
    if (keyCode == WXK_INSERT)
        Run(&cAttributeForm::OnNew);
    else if (keyCode == WXK_DELETE)
        Run(&cAttributeForm::OnDeleteRow);
}

void CParameterDlg::ShowFields()
{
    m_List->ShowRows(m_Form.m_Rows);
    for (const cField& field : m_Fields)
        field.m_Edit->ChangeValue(ToWx(*field.m_Text));
}
