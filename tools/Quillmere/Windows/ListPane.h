#pragma once

#include "tools/Quillmere/Editor/ListRows.h"

#include <optional>
#include <wx/listctrl.h>

/// A list of parameters or attributes. Its columns are the first two, or all three, of name, value and type.
class cListPane : public wxListView
{
public:
    cListPane(wxWindow* parent, std::initializer_list<const char*> headings);

    /// The selected row stays selected if it is still there.
    void ShowRows(std::vector<cListRow> rows);

    std::optional<cListRow> GetSelectedRow() const;

private:
    void ShareWidth();

    std::vector<cListRow> m_Rows;
};
