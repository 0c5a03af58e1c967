#include "tools/Quillmere/Windows/Dialogs/SearchDlg.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "tools/Common/WxStrings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
constexpr int GAP = 6;

wxComboBox* MakeCombo(wxWindow* parent, const wxArrayString& history)
{
    return new wxComboBox(parent, wxID_ANY, {}, wxDefaultPosition, wxDefaultSize, history);
}

void Remember(wxComboBox& combo, wxArrayString& history)
{
    history.Insert(combo.GetValue(), 0);
    combo.Insert(combo.GetValue(), 0);
}
} // namespace

CSearchDlg::CSearchDlg(wxWindow* parent, cItemTree& tree, cEditorView& view, cSearchHistory& history)
    : wxDialog(parent, wxID_ANY, "Search/ Replace"),
      m_Search(tree),
      m_View(view),
      m_History(history),
      m_Find(MakeCombo(this, history.m_Find)),
      m_Replace(MakeCombo(this, history.m_Replace)),
      m_Backward(new wxButton(this, wxID_ANY, "<<")),
      m_Forward(new wxButton(this, wxID_ANY, ">>")),
      m_Status(new wxStaticText(this, wxID_ANY, {}, wxDefaultPosition, wxDefaultSize,
                                wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END))
{
    LayOut();
    m_Backward->Disable();
    m_Forward->Disable();
    m_Backward->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnContinue(cTreeSearch::eDirection::Backward); });
    m_Forward->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnContinue(cTreeSearch::eDirection::Forward); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnStart(); }, wxID_OK);
    m_Find->SetFocus();
}

void CSearchDlg::LayOut()
{
    const wxSizerFlags centred = wxSizerFlags().CenterVertical();
    auto* fields = new wxFlexGridSizer(3, GAP, GAP);
    fields->AddGrowableCol(1);
    fields->Add(new wxStaticText(this, wxID_ANY, "Find what:"), centred);
    fields->Add(m_Find, wxSizerFlags().Expand());
    fields->AddSpacer(0);
    fields->Add(new wxStaticText(this, wxID_ANY, "Replace with"), centred);
    fields->Add(m_Replace, wxSizerFlags().Expand());
    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    boxes->Add(new wxCheckBox(this, wxID_ANY, {}));
    boxes->Add(new wxCheckBox(this, wxID_ANY, "All"));
    fields->Add(boxes, centred);

    auto* start = new wxButton(this, wxID_OK, "Let's start it..");
    start->SetDefault();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* button : {m_Backward, m_Forward, start, new wxButton(this, wxID_CANCEL, "Quit")})
        buttons->Add(button, wxSizerFlags(1).Border());

    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(fields, wxSizerFlags().Expand().DoubleBorder());
    all->Add(m_Status, wxSizerFlags().Expand().DoubleHorzBorder());
    all->Add(buttons, wxSizerFlags().Expand().Border());
    SetSizerAndFit(all);
    CentreOnParent();
}

CString CSearchDlg::TakeFindText()
{
    const CString text = StringToLower(FromWx(m_Find->GetValue()));
    m_Find->ChangeValue(ToWx(text));
    return text;
}

void CSearchDlg::OnStart()
{
    const CString text = TakeFindText();
    m_Backward->Enable(!text.IsEmpty());
    m_Forward->Enable(!text.IsEmpty());
    if (text.IsEmpty())
        return ShowResult({});

    Remember(*m_Find, m_History.m_Find);
    Remember(*m_Replace, m_History.m_Replace);
    ShowResult(m_Search.Start(text));
}

void CSearchDlg::OnContinue(cTreeSearch::eDirection direction)
{
    ShowResult(m_Search.Continue(TakeFindText(), direction));
}

void CSearchDlg::ShowResult(const CString& status)
{
    m_Status->SetLabelText(ToWx(status));
    m_View.ShowWorkspace();
}
