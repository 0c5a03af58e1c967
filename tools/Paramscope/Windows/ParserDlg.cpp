#include "tools/Paramscope/Windows/ParserDlg.h"

#include "tools/Common/WxStrings.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

namespace
{
constexpr int FULL_PROGRESS = 100;
}

CParserDlg::CParserDlg(wxWindow* parent, CString text, const std::filesystem::path& file, std::function<void()> onSaved,
                       std::function<void(int line)> onError)
    : wxDialog(parent, wxID_ANY, "Compile...", wxDefaultPosition, wxDefaultSize, wxCAPTION),
      m_Report(new wxTextCtrl(this, wxID_ANY, {}, wxDefaultPosition, wxDLG_UNIT(parent, wxSize(240, 63)),
                              wxTE_MULTILINE | wxTE_RICH | wxTE_READONLY)),
      m_Progress(new wxGauge(this, wxID_ANY, FULL_PROGRESS)),
      m_Ok(new wxButton(this, wxID_OK)),
      m_OnSaved(std::move(onSaved)),
      m_OnError(std::move(onError))
{
    LayOut();
    m_Ok->Disable();
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { CloseCompile(); }, wxID_OK);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseCompile(); });

    parent->Disable();
    m_Compilation.emplace(std::move(text), file, static_cast<cCompileListener&>(*this));
}

void CParserDlg::LayOut()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_FILE_SAVE, wxART_TOOLBAR)));
    top->Add(m_Progress, wxSizerFlags(1).Centre().DoubleBorder(wxLEFT));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(top, wxSizerFlags().Expand().Border());
    column->Add(m_Report, wxSizerFlags(1).Expand().Border());
    column->Add(m_Ok, wxSizerFlags().Centre().Border());
    SetSizerAndFit(column);
    CentreOnParent();
}

void CParserDlg::OnCompileLine(const CString& line)
{
    CallAfter([this, line] { m_Report->AppendText(ToWx(line) + '\n'); });
}

void CParserDlg::OnCompileProgress(int percent)
{
    CallAfter([this, percent] { m_Progress->SetValue(percent); });
}

void CParserDlg::OnCompileError(int line)
{
    CallAfter([this, line] { m_ErrorLine = line; });
}

void CParserDlg::OnCompileFinished(bool saved)
{
    CallAfter([this, saved] { ShowResult(saved); });
}

void CParserDlg::ShowResult(bool saved)
{
    m_Compilation.reset();
    if (saved)
        m_OnSaved();

    ColourFirstError(*wxRED);
    m_Progress->SetValue(FULL_PROGRESS);
    m_Ok->Enable();
    m_Ok->SetDefault();
    m_Ok->SetFocus();
}

void CParserDlg::ColourFirstError(const wxColour& colour)
{
    const wxString word = "error:";
    const int start = m_Report->GetValue().Find(word);
    if (start != wxNOT_FOUND)
        m_Report->SetStyle(start, start + static_cast<long>(word.length()), wxTextAttr(colour));
}

void CParserDlg::CloseCompile()
{
    if (m_Compilation)
        return;
    GetParent()->Enable();
    if (m_FormerFocus)
        m_FormerFocus->SetFocus();
    if (m_ErrorLine)
        m_OnError(*m_ErrorLine);
    Destroy();
}
