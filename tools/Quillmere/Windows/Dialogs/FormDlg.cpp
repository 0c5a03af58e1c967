#include "tools/Quillmere/Windows/Dialogs/FormDlg.h"

#include "tools/Common/WxStrings.h"
#include "tools/Quillmere/Windows/Dialogs/FileChooser.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
constexpr int FIELD_WIDTH = 420;
constexpr int GAP = 6;
constexpr const char* FILE_NAME_FILTER =
    "Script Files (*.scp;*.inf;*.xml)|*.scp;*.inf;*.xml|Info Files (*.inf;*.inf)|*.inf; *.inf|"
    "XML Files (*.xml)|*.xml|All Files (*.*)|*.*";
} // namespace

cFormDlg::cFormDlg(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_Fields(new wxFlexGridSizer(2, GAP, GAP))
{
    m_Fields->AddGrowableCol(1);
    SetSizer(new wxBoxSizer(wxVERTICAL));
    GetSizer()->Add(m_Fields, wxSizerFlags(1).Expand().DoubleBorder());
}

void cFormDlg::AddField(const wxString& label, wxWindow* field, wxWindow* button)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->SetMinSize(FromDIP(FIELD_WIDTH), 0);
    row->Add(field, wxSizerFlags(1).CenterVertical());
    if (button)
        row->Add(button, wxSizerFlags().Border(wxLEFT));
    m_Fields->Add(new wxStaticText(this, wxID_ANY, label), wxSizerFlags().CenterVertical());
    m_Fields->Add(row, wxSizerFlags().Expand());
}

wxTextCtrl* cFormDlg::MakeEdit(const CString& text)
{
    return new wxTextCtrl(this, wxID_ANY, ToWx(text));
}

wxWindow* cFormDlg::MakeFileNameButton(wxTextCtrl* field)
{
    auto* button = new wxButton(this, wxID_ANY, "Filename");
    button->Bind(wxEVT_BUTTON, [this, field](wxCommandEvent&) {
        if (const auto path = ShowFileChooser(this, {cFileRequest::eMode::Open, FILE_NAME_FILTER, "scp", {}}))
            field->SetValue(ToWx(*path));
    });
    return button;
}

void cFormDlg::Finish(wxWindow* focus)
{
    GetSizer()->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().DoubleBorder(wxBOTTOM));
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
    focus->SetFocus();
}
