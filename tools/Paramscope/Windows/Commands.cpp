#include "tools/Paramscope/Windows/Commands.h"

#include <span>
#include <wx/accel.h>
#include <wx/artprov.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

namespace
{
struct cMenuEntry
{
    int m_Id = wxID_SEPARATOR;
    const char* m_Label = "";
    const char* m_Prompt = "";
    wxItemKind m_Kind = wxITEM_NORMAL;
};

constexpr cMenuEntry FILE_MENU[] = {
    {wxID_NEW, "&New\tCtrl+N", "Begin an empty text."},
    {wxID_OPEN, "&Open...\tCtrl+O", "Open a binary parameter file."},
    {wxID_SAVE, "&Save\tCtrl+S", "Compile the text into the current file."},
    {wxID_SAVEAS, "Save &As...", "Compile the text into another existing file."},
    {},
    {wxID_PRINT, "&Print...\tCtrl+P", "Print the text."},
    {},
    {wxID_EXIT, "E&xit", "Leave the program."},
};

constexpr cMenuEntry EDIT_MENU[] = {
    {wxID_UNDO, "&Undo\tCtrl+Z", "Take back the last edit."},
    {},
    {wxID_CUT, "Cu&t\tCtrl+X", "Move the selection to the clipboard."},
    {wxID_COPY, "&Copy\tCtrl+C", "Copy the selection to the clipboard."},
    {wxID_PASTE, "&Paste\tCtrl+V", "Insert the text of the clipboard."},
};

constexpr cMenuEntry VIEW_MENU[] = {
    {ID_FONT, "Font...", "Change the font in the edit view."},
    {},
    {ID_TOOL_BAR, "&Toolbar", "Show or hide the tool bar.", wxITEM_CHECK},
    {ID_STATUS_BAR, "&Status Bar", "Show or hide the status bar.", wxITEM_CHECK},
};

constexpr cMenuEntry HELP_MENU[] = {{wxID_ABOUT, "&About Paramscope...", "Show the program's version."}};

/// A tool that repeats a menu entry.
struct cTool
{
    int m_Id = wxID_SEPARATOR;
    const char* m_Picture = "";
};

constexpr cTool TOOLS[] = {
    {wxID_NEW, wxART_NEW},           {wxID_OPEN, wxART_FILE_OPEN},
    {wxID_SAVE, wxART_FILE_SAVE},    {},
    {wxID_CUT, wxART_CUT},           {wxID_COPY, wxART_COPY},
    {wxID_PASTE, wxART_PASTE},       {},
    {wxID_PRINT, wxART_PRINT},       {},
    {wxID_ABOUT, wxART_INFORMATION},
};

wxMenu* MakeMenu(std::span<const cMenuEntry> entries)
{
    auto* menu = new wxMenu;
    for (const cMenuEntry& entry : entries)
        menu->Append(entry.m_Id, entry.m_Label, entry.m_Prompt, entry.m_Kind);
    return menu;
}

void AddMenus(wxFrame& frame)
{
    auto* bar = new wxMenuBar;
    bar->Append(MakeMenu(FILE_MENU), "&File");
    bar->Append(MakeMenu(EDIT_MENU), "&Edit");
    bar->Append(MakeMenu(VIEW_MENU), "&View");
    bar->Append(MakeMenu(HELP_MENU), "&Help");
    frame.SetMenuBar(bar);
}

void AddTool(wxToolBar& bar, int id, const char* picture, const wxString& tip, const wxString& prompt)
{
    const wxBitmapBundle bitmap = wxArtProvider::GetBitmapBundle(picture, wxART_TOOLBAR, wxSize(16, 16));
    bar.AddTool(id, tip, bitmap, tip)->SetLongHelp(prompt);
}

void AddToolBar(wxFrame& frame)
{
    wxToolBar& bar = *frame.CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
    AddTool(bar, ID_SHOW_DRIVES, wxART_HARDDISK, "Show all logical drives", "Show all logical drives. ");
    for (const cTool& tool : TOOLS)
    {
        if (tool.m_Id == wxID_SEPARATOR)
            bar.AddSeparator();
        else if (const wxMenuItem* item = frame.GetMenuBar()->FindItem(tool.m_Id))
            AddTool(bar, tool.m_Id, tool.m_Picture, item->GetItemLabelText(), item->GetHelp());
    }
    bar.Realize();
}

/// Shift+Delete, Ctrl+Insert and Shift+Insert need no entry: the text control knows them.
void AddShortcuts(wxFrame& frame)
{
    const wxAcceleratorEntry shortcuts[] = {
        {wxACCEL_ALT, WXK_BACK, wxID_UNDO},
        {wxACCEL_NORMAL, WXK_F6, ID_OTHER_PANE},
        {wxACCEL_SHIFT, WXK_F6, ID_OTHER_PANE},
    };
    frame.SetAcceleratorTable(wxAcceleratorTable(std::size(shortcuts), shortcuts));
}
} // namespace

void AddCommands(wxFrame& frame)
{
    AddMenus(frame);
    AddToolBar(frame);
    AddShortcuts(frame);
}
