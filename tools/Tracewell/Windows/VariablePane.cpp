#include "tools/Tracewell/Windows/VariablePane.h"

#include "COMMON/Platform/Os/Directories.h"
#include "tools/Common/CodePage.h"
#include "tools/Common/WxStrings.h"
#include "tools/Tracewell/VariableList.h"
#include "tools/Tracewell/Windows/Identifiers.h"

#include <wx/grid.h>
#include <wx/textctrl.h>

cVariablePane::cVariablePane(wxWindow* parent)
    : cDebuggerPane(parent, ID_VARIABLE_PANE, wxSize(600, 600)),
      m_PathBox(MakeTextBox(this, ID_GAME_PATH, 220)),
      m_Grid(MakeGrid(this, ID_VARIABLE_GRID, wxSize(330, 250), {"Name", "Value", "MaxValue"}))
{
    m_PathBox->ChangeValue(ToWx((Os::ExecutableDirectory() / "Brellomont").native()));

    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    AddLabel(*pathRow, this, "Brellomont path:");
    pathRow->Add(m_PathBox, Bordered(1));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(pathRow, wxSizerFlags().Expand());
    column->Add(m_Grid, Bordered(1).Expand());
    SetSizer(column);
}

wxString cVariablePane::GetGamePath() const
{
    return m_PathBox->GetValue();
}

void cVariablePane::ShowVariable(int row, const cVariableEntry& variable)
{
    const wxGridUpdateLocker oneRepaint(m_Grid);
    if (row == m_Grid->GetNumberRows())
        m_Grid->AppendRows();
    int column = 0;
    for (const CString& text : {variable.m_Name, variable.m_Value, variable.m_Maximum})
        m_Grid->SetCellValue(row, column++, FromCodePage(text));
}

void cVariablePane::Clear()
{
    // An open editor would otherwise report its text for a variable that is no more.
    const wxEventBlocker noEdits(m_Grid, wxEVT_GRID_CELL_CHANGED);
    FinishEditing();
    DeleteAllRows(*m_Grid);
}

wxString cVariablePane::GetCell(int row, int column) const
{
    return m_Grid->GetCellValue(row, column);
}

void cVariablePane::FinishEditing()
{
    m_Grid->DisableCellEditControl();
}
