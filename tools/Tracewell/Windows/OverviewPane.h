#pragma once

#include "tools/Tracewell/Windows/DebuggerPane.h"

class cElementSnapshot;
class wxCheckBox;

/// The lower right pane, whose one page shows the selected element.
class cOverviewPane : public cDebuggerPane
{
public:
    explicit cOverviewPane(wxWindow* parent);

    /// Null empties the page.
    void ShowElement(const cElementSnapshot* element);

private:
    wxSizer* MakeFields(wxWindow* page);
    void ShowParameters(const cElementSnapshot* element);

    wxTextCtrl* m_Data = nullptr;
    wxTextCtrl* m_Path = nullptr;
    wxTextCtrl* m_LifeTime = nullptr;
    wxCheckBox* m_NotDeleted = nullptr;
    wxCheckBox* m_Breakpoint = nullptr;
    wxGrid* m_Grid = nullptr;
};
