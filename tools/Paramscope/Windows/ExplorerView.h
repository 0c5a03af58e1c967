#pragma once

#include "tools/Paramscope/Profile.h"
#include "tools/Paramscope/UndoHistory.h"

#include <wx/textctrl.h>

/// The text pane, where a parameter file is shown and edited.
class CExplorerView : public wxTextCtrl
{
public:
    CExplorerView(wxWindow* parent, cFontDescription font);

    /// Both leave the text unmodified, with nothing to undo.
    void ShowText(const CString& text);
    void ClearTextView() { ShowText({}); }

    /// The text as the parser takes it, with the caret put back to its start.
    /// Nothing, after a message, if it holds a character that a file cannot.
    std::optional<CString> LoadEditText();

    /// Counted from 0, as in the parser's errors.
    int GetCaretLine() const;

    /// To the start of that line, or of the last if there are fewer, and into view.
    void MoveCaretToLine(int line);

    void ApplyFont(const wxFont& font);
    const cFontDescription& GetFontDescription() const { return m_Font; }

    /// Asks for a printer, and prints the whole text.
    void Print(const wxString& title);

    /// The control has no undo of its own on this platform.
    bool CanUndo() const override { return m_History.CanUndo(); }
    void Undo() override;

private:
    void NoteEdit();

    cFontDescription m_Font;
    cUndoHistory m_History;
    bool m_EditPending = false;
};
