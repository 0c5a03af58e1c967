#pragma once

#include "tools/Quillmere/Editor/Editor.h"
#include "tools/Quillmere/Windows/Dialogs/SearchDlg.h"

#include <wx/frame.h>

class CParameterDlg;
class cEditorPanes;

/// The editor's main window: menus, toolbar and status bar around the panes, and the dialogs that commands open.
class CQuillmereDlg : public wxFrame, private cEditorView
{
public:
    CQuillmereDlg();
    ~CQuillmereDlg() override;

    /// Reads the definitions, and the document if one is named.
    void Start(const CString& startDocument);

private:
    using cAction = std::function<void()>;

    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();

    /// A new identifier, whose menu item or tool runs the action.
    int MakeCommand(cAction action);

    void OnCharHook(wxKeyEvent& event);
    void OnTreeKeyDown(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnSearch();
    void OnHelp();
    void OnAbout();
    void ShowLockKeys();
    void DoGiveHelp(const wxString& prompt, bool show) override;

    void ShowWorkspace() override;
    Os::eAnswer ShowMessage(const Os::cMessageBoxRequest& request) override;
    std::optional<CString> ChooseFile(const cFileRequest& request) override;
    std::optional<cNewElement> AskNewElement(const std::vector<CString>& offeredTypes) override;
    std::optional<CString> AskValue(const CString& name, const CString& value) override;
    std::optional<CString> AskDescription(const CString& tag, const CString& text) override;
    std::optional<cMinMax> AskValueRange(cMinMax range) override;
    std::optional<cMinMax> AskTimeRange(cMinMax range) override;
    void EditTrack(cKeyFrameEditor& editor) override;

    cEditor m_Editor{*this};
    cSearchHistory m_SearchHistory;
    std::vector<wxWindowIDRef> m_CommandIds; ///< Keeps them reserved.
    CParameterDlg* m_ParameterDialog;
    cEditorPanes* m_Panes;
};
