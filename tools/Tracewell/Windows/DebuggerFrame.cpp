#include "tools/Tracewell/Windows/DebuggerFrame.h"

#include "tools/Common/CodePage.h"
#include "tools/Common/WxStrings.h"
#include "tools/Tracewell/Windows/Commands.h"
#include "tools/Tracewell/Windows/Identifiers.h"
#include "tools/Tracewell/Windows/OverviewPane.h"
#include "tools/Tracewell/Windows/ReportError.h"
#include "tools/Tracewell/Windows/StartGame.h"
#include "tools/Tracewell/Windows/TreePane.h"
#include "tools/Tracewell/Windows/VariablePane.h"

#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/splitter.h>

namespace
{
constexpr const char* SCRIPT_TEXT = "Script Debugger";
// A script that runs already is shown within a second of game time.
constexpr const char* NO_SCRIPT_TEXT = "No mission script is running: start a level that has one.";

/// Below "Scripts", which has no snapshot of its own.
bool IsScript(const cElementNode& node)
{
    return node.m_Parent && !node.m_Parent->m_Snapshot;
}

constexpr int POLL_MILLISECONDS = 10;

/// The game's texts are in code page 1252. Nothing if the text holds a character that it lacks.
std::optional<CString> ToGameText(const wxString& text)
{
    CString bytes = ToCodePage(text);
    if (bytes.View().size() < text.length())
        return std::nullopt;
    return bytes;
}
constexpr int FIRST_SASH_POSITION = 100;

/// Shares out whatever room the user adds to the window.
class cDebuggerSplitter : public wxSplitterWindow
{
public:
    cDebuggerSplitter(wxWindow* parent, int id, const wxSize& size)
        : wxSplitterWindow(parent, id, wxDefaultPosition, size, wxSP_3D | wxSP_LIVE_UPDATE | wxCLIP_CHILDREN)
    {
        SetMinSize(wxDefaultSize);
        SetMinimumPaneSize(MIN_PANE_SIZE);
        Bind(wxEVT_PAINT, &cDebuggerSplitter::OnFirstPaint, this);
    }

private:
    /// Until it is shown, a window passes through sizes that would move the sash.
    void OnFirstPaint(wxPaintEvent& event)
    {
        Unbind(wxEVT_PAINT, &cDebuggerSplitter::OnFirstPaint, this);
        CallAfter([this] {
            SetSashPosition(FIRST_SASH_POSITION);
            SetSashGravity(FIRST_PANE_SHARE);
        });
        event.Skip();
    }

    static constexpr int MIN_PANE_SIZE = 30;
    static constexpr double FIRST_PANE_SHARE = 0.5;
};
} // namespace

cDebuggerFrame::cDebuggerFrame(cGameLink link)
    : wxFrame(nullptr, ID_FRAME, ToWx(SCRIPT_DEBUGGER_TITLE), wxPoint(20, 20), wxSize(400, 550)),
      m_Link(std::move(link)),
      m_Debugger(*this),
      m_PollTimer(this)
{
    AddCommands(*this);
    CreateStatusBar();
    SetStatusText(wxString("Welcome to Tracewell. ") + NO_SCRIPT_TEXT);
    CreatePanes();
    m_Debugger.Reset();
    BindEvents();

    // A timer, not a watch on the link: a held game asks without pause, and would leave no time to paint.
    m_PollTimer.Start(POLL_MILLISECONDS);
}

void cDebuggerFrame::CreatePanes()
{
    auto* outer = new cDebuggerSplitter(this, ID_OUTER_SPLITTER, GetClientSize());
    auto* inner = new cDebuggerSplitter(outer, ID_INNER_SPLITTER, GetClientSize());
    m_TreePane = new cTreePane(outer);
    m_VariablePane = new cVariablePane(inner);
    m_OverviewPane = new cOverviewPane(inner);
    outer->SplitVertically(m_TreePane, inner, FIRST_SASH_POSITION);
    inner->SplitHorizontally(m_VariablePane, m_OverviewPane, FIRST_SASH_POSITION);
}

void cDebuggerFrame::BindEvents()
{
    Bind(wxEVT_MENU, &cDebuggerFrame::OnContinue, this, ID_CONTINUE);
    Bind(wxEVT_MENU, &cDebuggerFrame::OnScriptEnd, this, ID_RESET);
    Bind(wxEVT_MENU, &cDebuggerFrame::OnStartGame, this, ID_START_GAME);
    Bind(wxEVT_MENU, &cDebuggerFrame::OnSearch, this, ID_SEARCH);
    Bind(wxEVT_MENU, &cDebuggerFrame::OnAbout, this, ID_ABOUT);
    Bind(wxEVT_MENU, &cDebuggerFrame::OnQuit, this, ID_QUIT);
    Bind(wxEVT_CLOSE_WINDOW, &cDebuggerFrame::OnClose, this);
    Bind(wxEVT_CHECKBOX, &cDebuggerFrame::OnToggleBreakpoint, this, ID_BREAKPOINT);
    Bind(wxEVT_GRID_CELL_CHANGED, &cDebuggerFrame::OnVariableEdited, this, ID_VARIABLE_GRID);
    Bind(
        wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { OnTreeSelect(); }, ID_ELEMENT_TREE);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_Link.Poll(m_Debugger); });
}

void cDebuggerFrame::ShowNode(cElementNode& node)
{
    m_TreePane->Add(node);
    if (IsScript(node))
        SetStatusText(SCRIPT_TEXT);
}

void cDebuggerFrame::ShowNodeDeleted(const cElementNode& node)
{
    m_TreePane->MarkDeleted(node);
    if (m_TreePane->GetSelected() == &node)
        OnTreeSelect();
}

void cDebuggerFrame::HideNode(const cElementNode& node)
{
    if (m_TreePane->GetSelected() == &node)
        m_OverviewPane->ShowElement(nullptr);
    m_TreePane->Remove(node);
    if (IsScript(node) && node.m_Parent->m_Children.size() == 1)
        SetStatusText(NO_SCRIPT_TEXT);
}

void cDebuggerFrame::ShowVariable(size_t row, const cVariableEntry& variable)
{
    m_VariablePane->ShowVariable(static_cast<int>(row), variable);
}

void cDebuggerFrame::HideVariables()
{
    m_VariablePane->Clear();
}

void cDebuggerFrame::ShowBreak(const cElementNode& node)
{
    Iconize(false);
    Raise();
    SetStatusText("Break!!!!");
    m_TreePane->MarkBreak(node);
}

void cDebuggerFrame::ShowBreakEnded()
{
    m_TreePane->UnmarkBreak();
    SetStatusText(SCRIPT_TEXT);
}

void cDebuggerFrame::ShowLinkLost(const char* reason)
{
    SetStatusText(reason);
}

void cDebuggerFrame::OnContinue(wxCommandEvent&)
{
    m_VariablePane->FinishEditing();
    m_Debugger.Continue();
}

void cDebuggerFrame::OnScriptEnd(wxCommandEvent&)
{
    m_Debugger.Reset();
}

void cDebuggerFrame::OnStartGame(wxCommandEvent&)
{
    const wxString command = m_VariablePane->GetGamePath();
    if (!StartGame(command))
        ReportError(CStringFormat("Execution of command '%s' failed.", FromWx(command)));
}

void cDebuggerFrame::OnSearch(wxCommandEvent&)
{
    // A character that the game's texts cannot hold is found nowhere.
    const std::optional<CString> pattern = ToGameText(m_TreePane->GetSearchText());
    const cElementNode* node = pattern ? m_Debugger.GetTree().SearchNode(*pattern, m_TreePane->GetSelected()) : nullptr;
    if (node)
        m_TreePane->Select(*node);
}

void cDebuggerFrame::OnAbout(wxCommandEvent&)
{
    wxMessageDialog(this, "Tracewell 1.0\nThe script debugger of Brellomont", "About Gleanfold",
                    wxOK | wxICON_INFORMATION)
        .ShowModal();
}

void cDebuggerFrame::OnQuit(wxCommandEvent&)
{
    Close(true);
}

void cDebuggerFrame::OnClose(wxCloseEvent&)
{
    m_PollTimer.Stop();
    m_Debugger.Reset();
    Destroy();
}

void cDebuggerFrame::OnTreeSelect()
{
    const cElementNode* node = m_TreePane->GetSelected();
    m_OverviewPane->ShowElement(node && node->m_Snapshot ? &*node->m_Snapshot : nullptr);
}

void cDebuggerFrame::OnToggleBreakpoint(wxCommandEvent& event)
{
    cElementNode* node = m_TreePane->GetSelected();
    if (node && node->m_Snapshot)
        node->m_Snapshot->SetBreakpoint(event.IsChecked());
}

void cDebuggerFrame::OnVariableEdited(wxGridEvent& event)
{
    const int row = event.GetRow();
    const std::optional<CString> value = ToGameText(m_VariablePane->GetCell(row, event.GetCol()));
    if (!value)
    {
        // Cut short, it could be another valid expression.
        m_VariablePane->ShowVariable(row, m_Debugger.GetVariables()[row]);
        CallAfter([] { ReportError("The value holds a character that the game's texts cannot hold."); });
    }
    else if (!m_Debugger.EditVariable(row, *value))
    {
        CallAfter([] { ReportError("The value is too long to be handed to the game."); });
    }
}
