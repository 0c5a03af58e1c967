#include "tools/Quillmere/Windows/ListPane.h"

#include "tools/Common/WxStrings.h"

#include <numeric>

cListPane::cListPane(wxWindow* parent, std::initializer_list<const char*> headings)
    : wxListView(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_THEME)
{
    for (const char* heading : headings)
        AppendColumn(heading);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        ShareWidth();
        event.Skip();
    });
}

void cListPane::ShareWidth()
{
    // Names and values are often long, and a type is one short word.
    constexpr int SHARES[] = {2, 2, 1};
    const int total = std::accumulate(SHARES, SHARES + GetColumnCount(), 0);
    for (int column = 0; column < GetColumnCount(); ++column)
        SetColumnWidth(column, GetClientSize().x * SHARES[column] / total);
}

void cListPane::ShowRows(std::vector<cListRow> rows)
{
    if (rows == m_Rows)
        return;
    const std::optional<cListRow> selected = GetSelectedRow();
    m_Rows = std::move(rows);
    DeleteAllItems();
    for (const cListRow& row : m_Rows)
    {
        const long index = InsertItem(GetItemCount(), ToWx(row.m_Name));
        const CString* cells[] = {&row.m_Name, &row.m_Value, &row.m_Type};
        for (int column = 1; column < GetColumnCount(); ++column)
            SetItem(index, column, ToWx(*cells[column]));
        if (selected && selected->m_Element == row.m_Element && selected->m_Name == row.m_Name)
        {
            Select(index);
            Focus(index);
        }
    }
}

std::optional<cListRow> cListPane::GetSelectedRow() const
{
    const long index = GetFirstSelected();
    return index >= 0 ? std::optional(m_Rows[index]) : std::nullopt;
}
