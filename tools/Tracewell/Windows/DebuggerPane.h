#pragma once

#include <initializer_list>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

class wxGrid;
class wxTextCtrl;

/// What the frame's three panes share: how their controls are made and spaced.
class cDebuggerPane : public wxScrolledWindow
{
protected:
    cDebuggerPane(wxWindow* parent, int id, const wxSize& size);

    static wxSizerFlags Bordered(int proportion = 0);
    static void AddLabel(wxSizer& sizer, wxWindow* parent, const wxString& text);
    static wxTextCtrl* MakeTextBox(wxWindow* parent, int id, int width, long style = 0);

    /// Without rows. The columns share the grid's width.
    static wxGrid* MakeGrid(wxWindow* parent, int id, const wxSize& size, std::initializer_list<const char*> columns);
    static void DeleteAllRows(wxGrid& grid);
};
