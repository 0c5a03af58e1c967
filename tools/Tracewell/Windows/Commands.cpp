#include "tools/Tracewell/Windows/Commands.h"

#include "tools/Common/ToolPictures.h"
#include "tools/Tracewell/Windows/Identifiers.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

namespace
{
constexpr int TOOL_SIZE = 16;
constexpr int ICON_SIZE = 48;
constexpr int TOOL_MARGIN = 2;

constexpr const char* ICON = "<circle cx='12' cy='12' r='10' fill='#24344d'/>"
                             "<path d='M5 12h3l2-5 4 10 2-5h3' stroke='#ffd24a' stroke-width='2'/>";

struct cTool
{
    int m_Id = wxID_SEPARATOR;
    const char* m_Tip = "";
    const char* m_Shapes = "";
};

constexpr cTool TOOLS[] = {
    {ID_CONTINUE, "Continue after Break",
     "<path d='M4 4v16' stroke-width='3'/><path d='M10 4l11 8-11 8z' fill='#3aa655' stroke='#25753a'/>"},
    {},
    {ID_RESET, "Restores the Debugger to default status",
     "<path d='M4.5 9A8.5 8.5 0 1 1 4 14M3.5 3v6.5h6.5' stroke='#c4472f' stroke-width='2.5'/>"},
    {},
    {ID_START_GAME, "Starting Brellomont",
     "<path d='M12 1c5 4 5 11 4 16H8C7 12 7 5 12 1z' fill='#7fb2e8'/><path d='M7.5 12L3 19l5-2M16.5 12l4.5 7-5-2'/>"
     "<path d='M10 19l2 4 2-4z' fill='#f29a2e' stroke='#f29a2e'/>"},
    {},
    {ID_SORT_VARIABLES, "Sort variables", "<path d='M3 5h6M3 12h12M3 19h18' stroke-width='2.5'/>"},
    {ID_SEARCH, "", "<circle cx='10' cy='10' r='7' stroke-width='2.5'/><path d='M15 15l6 6' stroke-width='3'/>"},
    {ID_SPARE_TOOL, "", "<path d='M12 3l9 9-9 9-9-9z' stroke-width='2'/>"},
};

void AddMenu(wxFrame& frame)
{
    auto* menu = new wxMenu;
    menu->Append(ID_ABOUT, "About");
    menu->Append(ID_QUIT, "Quit");
    menu->Append(ID_INVENTION_TREE, "Invention Tree");
    auto* bar = new wxMenuBar;
    bar->Append(menu, "File");
    frame.SetMenuBar(bar);
}

void AddToolBar(wxFrame& frame)
{
    wxToolBar& bar = *frame.CreateToolBar(wxTB_HORIZONTAL | wxBORDER_NONE);
    bar.SetMargins(TOOL_MARGIN, TOOL_MARGIN);
    for (const cTool& tool : TOOLS)
    {
        if (tool.m_Id == wxID_SEPARATOR)
            bar.AddSeparator();
        else
            bar.AddTool(tool.m_Id, tool.m_Tip, MakeToolPicture(tool.m_Shapes, TOOL_SIZE), tool.m_Tip);
    }
    bar.Realize();
}
} // namespace

void AddCommands(wxFrame& frame)
{
    frame.SetIcon(MakeToolPicture(ICON, ICON_SIZE).GetIconFor(&frame));
    AddMenu(frame);
    AddToolBar(frame);
}
