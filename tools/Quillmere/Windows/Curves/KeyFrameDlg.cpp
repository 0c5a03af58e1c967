#include "tools/Quillmere/Windows/Curves/KeyFrameDlg.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "tools/Common/WxStrings.h"
#include "tools/Quillmere/Windows/Curves/KeyFrameGraph.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
constexpr int TIMER_PERIOD_MS = 33;
constexpr int GAP = 6;
constexpr int BOX_WIDTH = 80;

/// Times lie from 0 to 1, so a colour's format, which has no decimals, would not do for them.
constexpr std::string_view TIME_FORMAT = "%.3f";

/// Without a number the box is empty and disabled.
void ShowNumber(wxTextCtrl& box, std::string_view format, std::optional<double> number)
{
    const wxString text = number ? ToWx(CStringFormat(format, *number)) : wxString();
    if (box.GetValue() != text)
        box.ChangeValue(text);
    box.DiscardEdits();
    box.Enable(number.has_value());
}

void AddRow(wxSizer& grid, wxWindow* label, wxWindow* first, wxWindow* second = nullptr)
{
    grid.Add(label, wxSizerFlags().Right().CenterVertical());
    grid.Add(first, wxSizerFlags().Expand());
    if (second)
        grid.Add(second, wxSizerFlags().Expand());
    else
        grid.AddSpacer(0);
}
} // namespace

CKeyFrameDlg::CKeyFrameDlg(wxWindow* parent, cKeyFrameEditor& editor)
    : wxDialog(parent, wxID_ANY, ToWx(editor.GetTitle()), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX),
      m_Editor(editor)
{
    if (const auto* owner = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(parent)))
        SetIcons(owner->GetIcons());

    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(CreateButtons(), wxSizerFlags().Border(wxALL, GAP));
    m_pGraph = new CKeyFrameGraph(this, editor, [this] { UpdateAll(); });
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(m_pGraph, wxSizerFlags(1).Expand().Border(wxRIGHT, GAP));
    body->Add(CreatePanel());
    all->Add(body, wxSizerFlags(1).Expand().Border(wxALL & ~wxTOP, GAP));

    UpdateAll();
    SetSizerAndFit(all);
    CentreOnParent();
    m_pGraph->SetFocus();

    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_pGraph->EndDragIfOutside(); });
    m_Timer.Start(TIMER_PERIOD_MS);
}

wxSizer* CKeyFrameDlg::CreateButtons()
{
    m_pUndo = CreateButton("UNDO", [this] { m_Editor.Undo(); });
    m_pRedo = CreateButton("REDO", [this] { m_Editor.Redo(); });
    wxButton* close = CreateButton("Close", [this] { EndDialog(0); });
    SetEscapeId(close->GetId());
    m_pLeft = CreateButton("Left", [this] { m_Editor.Select(m_Editor.GetPreviousKey()); });
    m_pRight = CreateButton("Right", [this] { m_Editor.Select(m_Editor.GetNextKey()); });

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* button : {m_pUndo, m_pRedo, close, m_pLeft, m_pRight})
        row->Add(button, wxSizerFlags().Border(wxRIGHT, button == close ? 8 * GAP : GAP));
    return row;
}

wxSizer* CKeyFrameDlg::CreatePanel()
{
    const auto label = [this](const wxString& text) { return new wxStaticText(this, wxID_ANY, text); };
    auto* frame = new wxStaticBoxSizer(wxVERTICAL, this);
    auto* grid = new wxFlexGridSizer(3, GAP, GAP);

    m_pFrameCount = CreateNumberBox([this](double count) { m_Editor.GetTimeAxis().SetRange(FloatToInt(count)); });
    AddRow(*grid, label("FrameNum:"), m_pFrameCount);
    m_pZoom = CreateZoomList();
    AddRow(*grid, label("Zoom:"), m_pZoom);
    m_pTime = CreateNumberBox([this](double time) { m_Editor.SetKeyTime(time); });
    AddRow(*grid, label("Time:"), m_pTime);
    for (int index = 0; index < std::ssize(m_Rows); ++index)
    {
        const cRow& row = m_Rows[index] = CreateRow(index);
        AddRow(*grid, row.m_pName, row.m_pValue, row.m_pRandomRange);
    }

    frame->Add(grid, wxSizerFlags().Border(wxALL, GAP));
    frame->Add(CreateOptions(), wxSizerFlags().Border(wxALL, GAP));
    return frame;
}

wxSizer* CKeyFrameDlg::CreateOptions()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxCheckBox(this, wxID_ANY, "Signed"));
    m_pGlobal = new wxCheckBox(this, wxID_ANY, "Global");
    row->Add(m_pGlobal);
    row->Add(new wxCheckBox(this, wxID_ANY, "Lock"));

    m_pGlobal->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
        m_Editor.SetGlobal(event.IsChecked());
        UpdateAll();
    });
    return row;
}

wxChoice* CKeyFrameDlg::CreateZoomList()
{
    auto* list = new wxChoice(this, wxID_ANY);
    for (int step = 0; step < cTrackAxis::ZOOM_STEPS; ++step)
        list->Append(wxString::Format("%d%%", 100 - step * 100 / cTrackAxis::ZOOM_STEPS));
    list->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
        m_Editor.GetTimeAxis().SetZoom(event.GetSelection());
        m_Editor.GetValueAxis().SetZoom(event.GetSelection());
        m_pGraph->UpdateView();
    });
    return list;
}

CKeyFrameDlg::cRow CKeyFrameDlg::CreateRow(int index)
{
    return {new wxStaticText(this, wxID_ANY, wxString()),
            CreateNumberBox([this, index](double value) { m_Editor.SetComponentValue(index, value); }),
            CreateNumberBox([this, index](double range) { m_Editor.SetRandomRange(index, range); })};
}

wxButton* CKeyFrameDlg::CreateButton(const wxString& label, std::function<void()> action)
{
    auto* button = new wxButton(this, wxID_ANY, label);
    button->Bind(wxEVT_BUTTON, [this, action = std::move(action)](wxCommandEvent&) {
        // The action may disable this button, and the window would then hear no more keys.
        m_pGraph->SetFocus();
        action();
        UpdateAll();
    });
    return button;
}

wxTextCtrl* CKeyFrameDlg::CreateNumberBox(std::function<void(double)> apply)
{
    auto* box = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(BOX_WIDTH, -1)),
                               wxTE_PROCESS_ENTER);

    // The box shows a rounded number, which must not replace the exact one just because the focus passed through.
    const auto applyIfEdited = [this, box, apply = std::move(apply)] {
        if (!box->IsModified() || !IsShown())
            return;
        box->DiscardEdits();
        apply(StringToDouble(FromWx(box->GetValue())));
        UpdateAll();
    };
    box->Bind(wxEVT_KILL_FOCUS, [applyIfEdited](wxFocusEvent& event) {
        event.Skip();
        applyIfEdited();
    });
    box->Bind(wxEVT_TEXT_ENTER, [applyIfEdited, box](wxCommandEvent&) {
        applyIfEdited();
        box->SelectAll();
    });
    box->Bind(wxEVT_SET_FOCUS, [box](wxFocusEvent& event) {
        event.Skip();
        box->CallAfter([box] { box->SelectAll(); }); // After the click that gave the focus has placed the caret.
    });
    return box;
}

void CKeyFrameDlg::UpdateAll()
{
    UpdateFrameAndZoom();
    m_pUndo->Enable(m_Editor.CanUndo());
    m_pRedo->Enable(m_Editor.CanRedo());
    UpdateFields();
    m_pGraph->UpdateView();
}

void CKeyFrameDlg::UpdateFrameAndZoom()
{
    const cTrackAxis& time = m_Editor.GetTimeAxis();
    ShowNumber(*m_pFrameCount, "%d", time.GetRange());
    m_pZoom->SetSelection(time.GetZoom());
}

void CKeyFrameDlg::UpdateFields()
{
    const cKeyFrame* key = m_Editor.GetSelectedKey();
    ShowNumber(*m_pTime, TIME_FORMAT, key ? std::optional(key->m_fTime) : std::nullopt);
    for (int index = 0; index < std::ssize(m_Rows); ++index)
        UpdateRow(index);
    m_pLeft->Enable(m_Editor.GetPreviousKey() != nullptr);
    m_pRight->Enable(m_Editor.GetNextKey() != nullptr);
    m_pGlobal->SetValue(m_Editor.IsGlobal());
    Layout();
}

void CKeyFrameDlg::UpdateRow(int index)
{
    const cRow& row = m_Rows[index];
    const cKeyFrame* key = m_Editor.GetSelectedKey();
    if (!key || index >= key->GetValueCount())
    {
        ShowNumber(*row.m_pValue, {}, std::nullopt);
        ShowNumber(*row.m_pRandomRange, {}, std::nullopt);
        return;
    }
    row.m_pName->SetLabel(ToWx(key->GetValueName(index)) + ":");
    ShowNumber(*row.m_pValue, key->GetValueFormat(), key->GetValue(index));
    ShowNumber(*row.m_pRandomRange, key->GetValueFormat(), m_Editor.GetRandomRange(index));
}
