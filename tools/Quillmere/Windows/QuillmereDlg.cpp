#include "tools/Quillmere/Windows/QuillmereDlg.h"

#include "tools/Common/ToolPictures.h"
#include "tools/Common/WxStrings.h"
#include "tools/Quillmere/Windows/Curves/KeyFrameDlg.h"
#include "tools/Quillmere/Windows/Dialogs/FileChooser.h"
#include "tools/Quillmere/Windows/Dialogs/HelpDlg.h"
#include "tools/Quillmere/Windows/Dialogs/MinMaxDlg.h"
#include "tools/Quillmere/Windows/Dialogs/NewElementDlg.h"
#include "tools/Quillmere/Windows/Dialogs/ParameterDlg.h"
#include "tools/Quillmere/Windows/Dialogs/ValueDlg.h"
#include "tools/Quillmere/Windows/EditorPanes.h"
#include "tools/Quillmere/Windows/Pictures.h"

#include <map>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

namespace
{
const wxSize RESTORED_SIZE(1100, 700);
const wxSize SMALLEST_SIZE(480, 300);
constexpr int ICON_SIZE = 64;

constexpr int PATH_PANE = 0;
constexpr int LOCK_PANE_WIDTH = 50;
constexpr std::pair<wxKeyCode, const char*> LOCK_KEYS[] = {
    {WXK_CAPITAL, "CAP"}, {WXK_NUMLOCK, "NUM"}, {WXK_SCROLL, "SCRL"}};

constexpr const char* NEW_PROMPT = "New scheme";
constexpr const char* OPEN_PROMPT = "Open existing scheme";
constexpr const char* SAVE_PROMPT = "Store scheme tree";
} // namespace

CQuillmereDlg::CQuillmereDlg()
    : wxFrame(nullptr, wxID_ANY, PROGRAM_NAME),
      m_ParameterDialog(new CParameterDlg(this, m_Editor.m_Workspace, *this)),
      m_Panes(new cEditorPanes(this, m_Editor, [this] { m_ParameterDialog->ShowInspected(); }))
{
    SetIcon(MakeToolPicture(Pictures::QUILL, ICON_SIZE).GetIconFor(this));
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    SetMinSize(FromDIP(SMALLEST_SIZE));
    SetSize(FromDIP(RESTORED_SIZE));

    m_Panes->GetScriptPane().Bind(wxEVT_KEY_DOWN, &CQuillmereDlg::OnTreeKeyDown, this);
    m_Panes->Bind(wxEVT_CHAR_HOOK, &CQuillmereDlg::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CQuillmereDlg::OnClose, this);
}

CQuillmereDlg::~CQuillmereDlg()
{
    // They refer to the editor, and the base class would destroy them only after it.
    m_Panes->Destroy();
}

void CQuillmereDlg::Start(const CString& startDocument)
{
    m_Editor.Run([&] { m_Editor.m_Files.Start(startDocument); });
}

int CQuillmereDlg::MakeCommand(cAction action)
{
    const int id = m_CommandIds.emplace_back(NewControlId()).GetValue();
    const auto handler = [this, action = std::move(action)](wxCommandEvent&) {
        m_Panes->CancelDrag();
        m_Editor.Run(action);
    };
    Bind(wxEVT_MENU, handler, id);
    return id;
}

void CQuillmereDlg::BuildMenus()
{
    cFileCommands& files = m_Editor.m_Files;
    auto* file = new wxMenu;
    file->Append(MakeCommand([&] { files.OnFileNew(); }), "&New", NEW_PROMPT);
    file->Append(MakeCommand([&] { files.OnFileOpen(); }), "&Open", OPEN_PROMPT);
    file->Append(MakeCommand([&] { files.OnFileSave(); }), "&Save\tCtrl+S", SAVE_PROMPT);
    file->Append(MakeCommand([&] { files.OnFileSaveAs(); }), "Save &as");
    file->AppendSeparator();
    file->Append(MakeCommand([&] { files.OnSchemeOpen(); }), "Open S&cheme file");
    file->AppendSeparator();
    file->Append(MakeCommand([this] { Close(); }), "&Exit");

    auto* help = new wxMenu;
    help->Append(MakeCommand([this] { OnHelp(); }), "&Help\tF1");
    help->Append(MakeCommand([this] { OnAbout(); }), "&About Quillmere...");

    auto* bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(help, "&Help");
    SetMenuBar(bar);
}

void CQuillmereDlg::BuildToolBar()
{
    struct cTool
    {
        const char* m_Picture;
        const char* m_Prompt;
        cAction m_Action;
    };

    cFileCommands& files = m_Editor.m_Files;
    const std::vector<cTool> groups[] = {
        {{Pictures::REFRESH, "Read the definitions again", [&] { files.OnSchemeRefresh(); }}},
        {{Pictures::NEW, NEW_PROMPT, [&] { files.OnFileNew(); }},
         {Pictures::OPEN, OPEN_PROMPT, [&] { files.OnFileOpen(); }}},
        {{Pictures::SAVE, SAVE_PROMPT, [&] { files.OnFileSave(); }}},
        {{Pictures::REMOVE, "Delete selected element", [this] { m_Editor.m_Elements.OnDeleteNode(); }},
         {Pictures::INSERT, "Insert new element", [this] { m_Editor.m_Elements.OnCreateNode(); }}},
        {{Pictures::EXPORT, "Export file to INF format", [&] { files.OnExportInf(); }},
         {Pictures::DOCUMENT, "Write the documentation file", [&] { files.OnMakeDocumentation(); }},
         {Pictures::IMPORT, "Import an INF file", [&] { files.OnImportInf(); }}},
        {{Pictures::CHECK, "Check the syntax", [this] { m_Editor.m_SyntaxCheck.OnSyntaxCheck(); }}},
        {{Pictures::RELOAD, "Brellomont Effectreload", [&] { files.OnRunInGame(); }}}};

    wxToolBar* bar = CreateToolBar();
    for (const std::vector<cTool>& group : groups)
    {
        if (bar->GetToolsCount() > 0)
            bar->AddSeparator();
        for (const cTool& tool : group)
            bar->AddTool(MakeCommand(tool.m_Action), {}, MakeToolPicture(tool.m_Picture), tool.m_Prompt);
    }
    bar->Realize();
}

void CQuillmereDlg::BuildStatusBar()
{
    const int lockWidth = FromDIP(LOCK_PANE_WIDTH);
    const int widths[] = {-1, lockWidth, lockWidth, lockWidth};
    CreateStatusBar(std::ssize(widths))->SetStatusWidths(std::ssize(widths), widths);
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        ShowLockKeys();
        event.Skip();
    });
}

void CQuillmereDlg::ShowLockKeys()
{
    int pane = PATH_PANE;
    for (const auto& [key, text] : LOCK_KEYS)
        SetStatusText(wxGetKeyState(key) ? text : "", ++pane);
}

void CQuillmereDlg::DoGiveHelp(const wxString& prompt, bool show)
{
    // The base class would bring back the path from before the command, which New has just given up.
    SetStatusText(show && !prompt.empty() ? prompt : ToWx(m_Editor.m_Workspace.m_Path), PATH_PANE);
}

void CQuillmereDlg::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_ESCAPE)
        event.Skip();
    else if (!m_Panes->CancelDrag())
        Close();
}

void CQuillmereDlg::OnTreeKeyDown(wxKeyEvent& event)
{
    cElementCommands& elements = m_Editor.m_Elements;
    cTrackCommands& tracks = m_Editor.m_Tracks;
    const std::map<int, cAction> keys = {{WXK_SPACE, [this] { m_Editor.m_Files.OnRunInGame(); }},
                                         {WXK_INSERT, [&] { elements.OnCreateNode(); }},
                                         {WXK_DELETE, [&] { elements.OnDeleteNode(); }},
                                         {'C', [&] { elements.CopyNodeToEnd(); }},
                                         {WXK_F3, [this] { OnSearch(); }},
                                         {WXK_F4, [&] { tracks.OnKeyFrameEditor(); }},
                                         {WXK_F5, [&] { tracks.OnKeyScale(); }},
                                         {WXK_F6, [&] { tracks.OnTimeScale(); }},
                                         {WXK_F7, [&] { elements.MoveElement(false); }},
                                         {WXK_F8, [&] { elements.MoveElement(true); }},
                                         {WXK_F11, [&] { elements.ToggleLifetime(); }},
                                         {WXK_F12, [&] { elements.ToggleRem(); }}};
    const auto key = keys.find(event.GetKeyCode());
    if (key == keys.end() || event.HasModifiers())
        return event.Skip();
    m_Panes->CancelDrag();
    m_Editor.Run(key->second);
}

void CQuillmereDlg::OnClose(wxCloseEvent& event)
{
    if (m_Editor.CanExit() || !event.CanVeto())
        Destroy();
    else
        event.Veto();
}

void CQuillmereDlg::OnSearch()
{
    cWorkspace& workspace = m_Editor.m_Workspace;
    if (!workspace.HasDocument())
        return;
    workspace.Inspect(workspace.m_ScriptTree);
    CSearchDlg(this, workspace.m_ScriptTree, *this, m_SearchHistory).ShowModal();
}

void CQuillmereDlg::OnHelp()
{
    CHelpDlg(this).ShowModal();
}

void CQuillmereDlg::OnAbout()
{
    wxDialog box(this, wxID_ANY, "About Quillmere");
    const wxSizerFlags flags = wxSizerFlags().CenterVertical().DoubleBorder();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(&box, wxID_ANY, MakeToolPicture(Pictures::QUILL, ICON_SIZE)), flags);
    row->Add(new wxStaticText(&box, wxID_ANY, "Quillmere Version 1.0"), flags);
    row->Add(box.CreateStdDialogButtonSizer(wxOK), flags);
    box.SetSizerAndFit(row);
    box.CentreOnParent();
    box.ShowModal();
}

void CQuillmereDlg::ShowWorkspace()
{
    m_Panes->ShowWorkspace();
    SetStatusText(ToWx(m_Editor.m_Workspace.m_Path), PATH_PANE);
}

Os::eAnswer CQuillmereDlg::ShowMessage(const Os::cMessageBoxRequest& request)
{
    return Os::ShowMessageBox(request);
}

std::optional<CString> CQuillmereDlg::ChooseFile(const cFileRequest& request)
{
    return ShowFileChooser(this, request);
}

std::optional<cNewElement> CQuillmereDlg::AskNewElement(const std::vector<CString>& offeredTypes)
{
    return CNewElementDlg(this, offeredTypes).Ask();
}

std::optional<CString> CQuillmereDlg::AskValue(const CString& name, const CString& value)
{
    return CValueDlg(this, CValueDlg::eKind::Parameter, name, value).Ask();
}

std::optional<CString> CQuillmereDlg::AskDescription(const CString& tag, const CString& text)
{
    return CValueDlg(this, CValueDlg::eKind::Description, tag, text).Ask();
}

std::optional<cMinMax> CQuillmereDlg::AskValueRange(cMinMax range)
{
    return CMinMaxDlg(this, "Change Min-Max", range).Ask();
}

std::optional<cMinMax> CQuillmereDlg::AskTimeRange(cMinMax range)
{
    return CMinMaxDlg(this, "Change Min-Max Time", range).Ask();
}

void CQuillmereDlg::EditTrack(cKeyFrameEditor& editor)
{
    CKeyFrameDlg(this, editor).ShowModal();
}
