#include "tools/Tracewell/Windows/OverviewPane.h"

#include "tools/Common/CodePage.h"
#include "tools/Common/WxStrings.h"
#include "tools/Tracewell/ElementSnapshot.h"
#include "tools/Tracewell/Windows/Identifiers.h"

#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

namespace
{
constexpr int SCROLL_UNIT = 20;
}

cOverviewPane::cOverviewPane(wxWindow* parent) : cDebuggerPane(parent, ID_OVERVIEW_PANE, wxSize(600, 600))
{
    auto* notebook = new wxNotebook(this, ID_NOTEBOOK);
    auto* page = new wxPanel(notebook);
    auto* contents = new wxBoxSizer(wxVERTICAL);
    contents->Add(MakeFields(page), wxSizerFlags().Expand());
    m_Grid = MakeGrid(page, ID_ELEMENT_GRID, wxSize(410, 260), {"Name", "Value"});
    m_Grid->EnableEditing(false);
    contents->Add(m_Grid, Bordered(1).Expand());
    page->SetSizer(contents);
    notebook->AddPage(page, "Overview");

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(notebook, Bordered(1).Expand());
    SetSizer(column);
    SetScrollRate(SCROLL_UNIT, SCROLL_UNIT);
}

wxSizer* cOverviewPane::MakeFields(wxWindow* page)
{
    m_Data = MakeTextBox(page, ID_DATA, 310, wxTE_READONLY);
    m_Path = MakeTextBox(page, ID_PATH, 308, wxTE_READONLY);
    m_LifeTime = MakeTextBox(page, ID_LIFE_TIME, 30, wxTE_READONLY);
    m_NotDeleted = new wxCheckBox(page, ID_NOT_DELETED, {});
    m_NotDeleted->Disable();
    m_Breakpoint = new wxCheckBox(page, ID_BREAKPOINT, {});

    const std::pair<const char*, wxWindow*> rows[] = {
        {"Data", m_Data},
        {"Path", m_Path},
        {"Life Time (Counter)", m_LifeTime},
        {"not Deleted", m_NotDeleted},
        {"Breakpoint", m_Breakpoint},
    };
    auto* fields = new wxFlexGridSizer(2);
    fields->AddGrowableCol(1);
    for (const auto& [label, control] : rows)
    {
        AddLabel(*fields, page, label);
        fields->Add(control, Bordered().Expand());
    }
    return fields;
}

void cOverviewPane::ShowElement(const cElementSnapshot* element)
{
    const ScriptDebugBlock record = element ? element->GetRecord() : ScriptDebugBlock();
    m_Data->ChangeValue(FromCodePage(record.elementText.Get()));
    m_Path->ChangeValue(FromCodePage(record.fileName.Get()));
    m_LifeTime->ChangeValue(element ? ToWx(CStringFormat("%2lu", static_cast<uint32_t>(record.lifeTime))) : wxString());
    m_NotDeleted->SetValue(record.notDeleted != 0);
    m_Breakpoint->SetValue(record.breakpoint != 0);
    ShowParameters(element);
}

void cOverviewPane::ShowParameters(const cElementSnapshot* element)
{
    const wxGridUpdateLocker oneRepaint(m_Grid);
    DeleteAllRows(*m_Grid);
    if (!element)
        return;

    for (const cElementSnapshot::cParameter& parameter : element->GetParameters())
    {
        const int row = m_Grid->GetNumberRows();
        m_Grid->AppendRows();
        m_Grid->SetCellValue(row, 0, FromCodePage(parameter.m_Name));
        m_Grid->SetCellValue(row, 1, FromCodePage(parameter.m_Value));
    }
}
