#pragma once

#include "tools/Paramscope/Compilation.h"

#include <functional>
#include <optional>
#include <wx/dialog.h>

class wxButton;
class wxGauge;
class wxTextCtrl;

/// The compile window: runs one cCompilation and reports it line by line. Its parent is disabled until
/// the compilation has ended and the user has pressed OK; then the window destroys itself.
class CParserDlg : public wxDialog, private cCompileListener
{
public:
    /// After a fault in the text, `onError` is given its line when the window closes.
    CParserDlg(wxWindow* parent, CString text, const std::filesystem::path& file, std::function<void()> onSaved,
               std::function<void(int line)> onError);

private:
    void OnCompileLine(const CString& line) override;
    void OnCompileProgress(int percent) override;
    void OnCompileError(int line) override;
    void OnCompileFinished(bool saved) override;

    void LayOut();
    void ShowResult(bool saved);
    void ColourFirstError(const wxColour& colour);
    void CloseCompile();

    wxTextCtrl* m_Report;
    wxGauge* m_Progress;
    wxButton* m_Ok;
    wxWindow* m_FormerFocus = FindFocus();
    std::function<void()> m_OnSaved;
    std::function<void(int line)> m_OnError;
    std::optional<int> m_ErrorLine;
    std::optional<cCompilation> m_Compilation;
};
