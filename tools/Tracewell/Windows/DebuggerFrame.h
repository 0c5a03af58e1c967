#pragma once

#include "tools/Tracewell/Debugger.h"
#include "tools/Tracewell/DebuggerView.h"
#include "tools/Tracewell/GameLink.h"

#include <wx/frame.h>
#include <wx/timer.h>

class cOverviewPane;
class cTreePane;
class cVariablePane;
class wxGridEvent;

/// The debugger's one window. It shows what a cDebugger knows, and passes the user's wishes on to it.
class cDebuggerFrame : public wxFrame, private cDebuggerView
{
public:
    explicit cDebuggerFrame(cGameLink link);

private:
    void ShowNode(cElementNode& node) override;
    void ShowNodeDeleted(const cElementNode& node) override;
    void HideNode(const cElementNode& node) override;
    void ShowVariable(size_t row, const cVariableEntry& variable) override;
    void HideVariables() override;
    void ShowBreak(const cElementNode& node) override;
    void ShowBreakEnded() override;
    void ShowLinkLost(const char* reason) override;

    void CreatePanes();
    void BindEvents();

    /// Pointing at a tool or a menu must not wipe the news of a break from the status bar.
    void DoGiveHelp(const wxString&, bool) override {}

    void OnContinue(wxCommandEvent&);
    void OnScriptEnd(wxCommandEvent&);
    void OnStartGame(wxCommandEvent&);
    void OnSearch(wxCommandEvent&);
    void OnAbout(wxCommandEvent&);
    void OnQuit(wxCommandEvent&);
    void OnClose(wxCloseEvent&);
    void OnTreeSelect();
    void OnToggleBreakpoint(wxCommandEvent& event);
    void OnVariableEdited(wxGridEvent& event);

    cGameLink m_Link;
    cDebugger m_Debugger;
    wxTimer m_PollTimer;
    cTreePane* m_TreePane = nullptr;
    cVariablePane* m_VariablePane = nullptr;
    cOverviewPane* m_OverviewPane = nullptr;
};
