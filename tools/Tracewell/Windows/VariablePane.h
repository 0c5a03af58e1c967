#pragma once

#include "tools/Tracewell/Windows/DebuggerPane.h"

struct cVariableEntry;

/// The upper right pane: the game's path, and a row for each variable.
class cVariablePane : public cDebuggerPane
{
public:
    explicit cVariablePane(wxWindow* parent);

    wxString GetGamePath() const;

    void ShowVariable(int row, const cVariableEntry& variable);
    void Clear();
    wxString GetCell(int row, int column) const;

    /// Accepts what is being typed into a cell, as Enter would.
    void FinishEditing();

private:
    wxTextCtrl* m_PathBox;
    wxGrid* m_Grid;
};
