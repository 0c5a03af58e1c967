#include "tools/Tracewell/Windows/DebuggerPane.h"

#include "tools/Tracewell/Windows/Identifiers.h"

#include <algorithm>
#include <wx/grid.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
constexpr int BORDER = 5;
constexpr int ROW_LABEL_WIDTH = 20;
constexpr int MIN_COLUMN_WIDTH = 60;

void SpreadColumns(wxGrid& grid)
{
    const int width = grid.GetSize().x - ROW_LABEL_WIDTH - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &grid);
    grid.SetDefaultColSize(std::max(width / grid.GetNumberCols(), MIN_COLUMN_WIDTH));
}
} // namespace

cDebuggerPane::cDebuggerPane(wxWindow* parent, int id, const wxSize& size)
    : wxScrolledWindow(parent, id, wxDefaultPosition, size)
{
    // A splitter would take the first size for the least.
    SetMinSize(wxDefaultSize);
}

wxSizerFlags cDebuggerPane::Bordered(int proportion)
{
    return wxSizerFlags(proportion).Border(wxALL, BORDER);
}

void cDebuggerPane::AddLabel(wxSizer& sizer, wxWindow* parent, const wxString& text)
{
    const bool isInGrid = dynamic_cast<wxGridSizer*>(&sizer) != nullptr;
    const int alignment = wxALIGN_CENTRE_VERTICAL | (isInGrid ? wxALIGN_RIGHT : 0);
    sizer.Add(new wxStaticText(parent, ID_LABEL, text), Bordered().Align(alignment));
}

wxTextCtrl* cDebuggerPane::MakeTextBox(wxWindow* parent, int id, int width, long style)
{
    return new wxTextCtrl(parent, id, {}, wxDefaultPosition, wxSize(width, wxDefaultCoord), style);
}

wxGrid* cDebuggerPane::MakeGrid(wxWindow* parent, int id, const wxSize& size,
                                std::initializer_list<const char*> columns)
{
    auto* grid = new wxGrid(parent, id, wxDefaultPosition, size, wxWANTS_CHARS);
    grid->CreateGrid(0, static_cast<int>(columns.size()), wxGrid::wxGridSelectRows);
    grid->SetRowLabelSize(ROW_LABEL_WIDTH);
    int column = 0;
    for (const char* label : columns)
        grid->SetColLabelValue(column++, label);

    grid->Bind(wxEVT_SIZE, [grid](wxSizeEvent& event) {
        SpreadColumns(*grid);
        event.Skip();
    });
    return grid;
}

void cDebuggerPane::DeleteAllRows(wxGrid& grid)
{
    if (grid.GetNumberRows() > 0)
        grid.DeleteRows(0, grid.GetNumberRows());
}
