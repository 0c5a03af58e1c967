#pragma once

#include "tools/Paramscope/ParamscopeDoc.h"

#include <optional>
#include <wx/frame.h>

class CBrowseView;
class CExplorerView;
class wxSplitterWindow;
struct cListEntry;

/// The explorer's window: the folder pane beside the text pane, and the commands that join them.
class CMainFrame : public wxFrame
{
public:
    CMainFrame();

    /// Shows a binary parameter file and lists its folder. Any other file is refused with a message.
    void OpenFile(const std::filesystem::path& file);

private:
    void CreatePanes();
    void CreateIndicators();
    void BindCommands();
    void BindBarSwitch(int id, wxWindow* bar);

    void OnNew();
    void OnOpen();
    void OnSave();
    void OnSaveAs();
    void OnPrint();
    void OnExit() { Close(); }
    void OnFont();
    void OnShowDrives();
    void OnOtherPane();
    void OnAbout();
    void OnClose(wxCloseEvent& event);
    void OnEntryChosen(const cListEntry& entry);

    void ShowFile(const std::filesystem::path& file);
    void StartCompile();
    std::optional<std::filesystem::path> AskForExistingFile(const wxString& title, long style);
    bool MayDiscardText() const;
    void SaveProfile() const;
    void SetDocumentTitle(std::string_view title);
    void UpdateIndicators();

    CParamscopeDoc m_Document;
    wxSplitterWindow* m_Splitter = nullptr;
    CBrowseView* m_BrowseView = nullptr;
    CExplorerView* m_TextView = nullptr;
};
