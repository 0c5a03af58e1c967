#include "tools/Paramscope/Windows/MainFrame.h"

#include "tools/Common/WxStrings.h"
#include "tools/Paramscope/ParamFile.h"
#include "tools/Paramscope/Texts.h"
#include "tools/Paramscope/Windows/AboutDlg.h"
#include "tools/Paramscope/Windows/BrowseView.h"
#include "tools/Paramscope/Windows/Commands.h"
#include "tools/Paramscope/Windows/ExplorerView.h"
#include "tools/Paramscope/Windows/ParserDlg.h"

#include <wx/artprov.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

namespace fs = std::filesystem;

namespace
{
// The folder pane takes "inf" in any case; so must the dialogs, which on this platform see case.
constexpr const char* FILE_FILTER = "Parameter files (*.inf)|*.[iI][nN][fF]|All files (*.*)|*";
constexpr const char* DEFAULT_EXTENSION = ".inf";

constexpr int INDICATOR_WIDTHS[] = {-1, 80, 50, 50, 60};
constexpr int LINE_INDICATOR = 1;

struct cLockKey
{
    wxKeyCode m_Key;
    const char* m_Label;
};
constexpr cLockKey LOCK_KEYS[] = {{WXK_CAPITAL, "CAP"}, {WXK_NUMLOCK, "NUM"}, {WXK_SCROLL, "SCRL"}};
} // namespace

CMainFrame::CMainFrame() : wxFrame(nullptr, wxID_ANY, Texts::TITLE, wxDefaultPosition, wxSize(900, 600))
{
    SetIcon(wxArtProvider::GetIcon(wxART_FIND, wxART_FRAME_ICON, wxSize(32, 32)));
    AddCommands(*this);
    CreateIndicators();
    CreatePanes();
    BindCommands();

    if (const std::optional<fs::path> folder = FindInstallFolder())
        m_BrowseView->FillTree(*folder);
    else
        m_BrowseView->ListDrives();
    SetDocumentTitle(m_BrowseView->GetFolder().native());
    m_BrowseView->SetFocus();
}

void CMainFrame::CreatePanes()
{
    const cProfile profile = cProfile::Load();
    m_Splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, GetClientSize(), wxSP_3D | wxSP_LIVE_UPDATE);
    m_BrowseView = new CBrowseView(m_Splitter, [this](const cListEntry& entry) { OnEntryChosen(entry); });
    m_TextView = new CExplorerView(m_Splitter, profile.m_Font);
    m_Splitter->SetMinimumPaneSize(cProfile::MIN_TREE_VIEW_WIDTH);
    m_Splitter->SplitVertically(m_BrowseView, m_TextView, profile.m_TreeViewWidth);
}

void CMainFrame::CreateIndicators()
{
    constexpr int COUNT = std::size(INDICATOR_WIDTHS);
    CreateStatusBar(COUNT)->SetStatusWidths(COUNT, INDICATOR_WIDTHS);
    SetStatusText(Texts::READY);
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        UpdateIndicators();
        event.Skip();
    });
}

void CMainFrame::UpdateIndicators()
{
    int field = LINE_INDICATOR;
    SetStatusText(ToWx(CStringFormat(Texts::LINE_INDICATOR, m_TextView->GetCaretLine())), field);
    for (const cLockKey& lock : LOCK_KEYS)
        SetStatusText(wxGetKeyState(lock.m_Key) ? lock.m_Label : "", ++field);
}

void CMainFrame::BindCommands()
{
    const std::pair<int, void (CMainFrame::*)()> commands[] = {
        {wxID_NEW, &CMainFrame::OnNew},
        {wxID_OPEN, &CMainFrame::OnOpen},
        {wxID_SAVE, &CMainFrame::OnSave},
        {wxID_SAVEAS, &CMainFrame::OnSaveAs},
        {wxID_PRINT, &CMainFrame::OnPrint},
        {wxID_EXIT, &CMainFrame::OnExit},
        {wxID_ABOUT, &CMainFrame::OnAbout},
        {ID_FONT, &CMainFrame::OnFont},
        {ID_SHOW_DRIVES, &CMainFrame::OnShowDrives},
        {ID_OTHER_PANE, &CMainFrame::OnOtherPane},
    };
    for (const auto& command : commands)
        Bind(
            wxEVT_MENU, [this, answer = command.second](wxCommandEvent&) { (this->*answer)(); }, command.first);

    const std::pair<int, void (CExplorerView::*)()> edits[] = {
        {wxID_UNDO, &CExplorerView::Undo},
        {wxID_CUT, &CExplorerView::Cut},
        {wxID_COPY, &CExplorerView::Copy},
        {wxID_PASTE, &CExplorerView::Paste},
    };
    for (const auto& edit : edits)
        Bind(
            wxEVT_MENU, [this, answer = edit.second](wxCommandEvent&) { (m_TextView->*answer)(); }, edit.first);

    BindBarSwitch(ID_TOOL_BAR, GetToolBar());
    BindBarSwitch(ID_STATUS_BAR, GetStatusBar());
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
}

void CMainFrame::BindBarSwitch(int id, wxWindow* bar)
{
    const auto toggle = [this, bar](wxCommandEvent&) {
        bar->Show(!bar->IsShown());
        SendSizeEvent();
    };
    Bind(wxEVT_MENU, toggle, id);
    Bind(
        wxEVT_UPDATE_UI, [bar](wxUpdateUIEvent& event) { event.Check(bar->IsShown()); }, id);
}

void CMainFrame::OnNew()
{
    if (!MayDiscardText())
        return;
    m_Document.ForgetCurrentFile();
    m_TextView->ClearTextView();
    SetDocumentTitle(Texts::UNTITLED);
}

void CMainFrame::OnOpen()
{
    if (const std::optional<fs::path> file = AskForExistingFile("Open", wxFD_OPEN))
        OpenFile(*file);
}

void CMainFrame::OpenFile(const fs::path& file)
{
    if (!IsShowableParamFile(file))
        return;
    const fs::path fullPath = fs::absolute(file);
    m_BrowseView->FillTree(fullPath.parent_path());
    ShowFile(fullPath);
}

void CMainFrame::OnEntryChosen(const cListEntry& entry)
{
    m_Document.ForgetCurrentFile();
    std::error_code ignored;
    if (entry.m_Kind == eEntryKind::ParamFile)
    {
        ShowFile(entry.m_Path);
    }
    else if (fs::is_directory(entry.m_Path, ignored))
    {
        m_BrowseView->FillTree(entry.m_Path);
        SetDocumentTitle(entry.m_Path.native());
    }
}

void CMainFrame::ShowFile(const fs::path& file)
{
    const wxBusyCursor busy;
    SetStatusText(Texts::LOADING);
    GetStatusBar()->Update();

    m_TextView->ClearTextView();
    m_TextView->ShowText(m_Document.ShowParamFile(file));
    SetDocumentTitle(file.native());
    SetStatusText(Texts::READY);
}

void CMainFrame::OnSave()
{
    if (m_Document.GetCurrentFile().empty())
        OnSaveAs();
    else
        StartCompile();
}

void CMainFrame::OnSaveAs()
{
    if (const std::optional<fs::path> file = AskForExistingFile("Save As", wxFD_SAVE))
    {
        m_Document.SetCurrentFile(*file);
        SetDocumentTitle(file->native());
        StartCompile();
    }
}

void CMainFrame::StartCompile()
{
    if (std::optional<CString> text = m_TextView->LoadEditText())
    {
        const auto onSaved = [this] { m_TextView->DiscardEdits(); };
        const auto onError = [this](int line) { m_TextView->MoveCaretToLine(line); };
        (new CParserDlg(this, std::move(*text), m_Document.GetCurrentFile(), onSaved, onError))->Show();
    }
}

// The dialog is told neither that the file must exist nor to confirm an overwrite: both are asked of the
// name with its default extension, which the dialog itself does not add.
std::optional<fs::path> CMainFrame::AskForExistingFile(const wxString& title, long style)
{
    const wxString folder = ToWx(m_BrowseView->GetFolder().native());
    wxFileDialog dialog(this, title, folder, (style & wxFD_SAVE) ? "*.inf" : "", FILE_FILTER, style);
    while (dialog.ShowModal() == wxID_OK)
    {
        fs::path file = FromWx(dialog.GetPath()).Str();
        if (!file.has_extension())
            file += DEFAULT_EXTENSION;
        std::error_code ignored;
        if (!fs::exists(file, ignored))
            TellUser(CStringFormat(Texts::NO_SUCH_FILE, file.string()));
        else if (!(style & wxFD_SAVE) ||
                 TellUser(CStringFormat(Texts::REPLACE_FILE, file.string()), Os::eButtons::YesNo) == Os::eAnswer::Yes)
            return file;
    }
    return std::nullopt;
}

void CMainFrame::OnPrint()
{
    m_TextView->Print(GetTitle());
}

void CMainFrame::OnFont()
{
    wxFontData choices;
    choices.EnableEffects(true);
    wxFontDialog dialog(this, choices);
    if (dialog.ShowModal() != wxID_OK || !dialog.GetFontData().GetChosenFont().IsOk())
        return;
    m_TextView->SelectAll();
    m_TextView->ApplyFont(dialog.GetFontData().GetChosenFont());
}

void CMainFrame::OnShowDrives()
{
    m_BrowseView->ListDrives();
}

void CMainFrame::OnOtherPane()
{
    if (m_TextView->HasFocus())
        m_BrowseView->SetFocus();
    else
        m_TextView->SetFocus();
}

void CMainFrame::OnAbout()
{
    CAboutDlg(this, GetIcon()).ShowModal();
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    if (event.CanVeto() && (!IsEnabled() || !MayDiscardText()))
    {
        event.Veto();
        return;
    }
    SaveProfile();
    Destroy();
}

bool CMainFrame::MayDiscardText() const
{
    return !m_TextView->IsModified() || TellUser(Texts::DISCARD_CHANGES, Os::eButtons::YesNo) == Os::eAnswer::Yes;
}

void CMainFrame::SaveProfile() const
try
{
    cProfile{m_Splitter->GetSashPosition(), m_TextView->GetFontDescription()}.Save();
}
catch (const std::exception& error)
{
    TellUser(error.what());
}

void CMainFrame::SetDocumentTitle(std::string_view title)
{
    SetTitle(ToWx(title) + " - " + Texts::TITLE);
}
