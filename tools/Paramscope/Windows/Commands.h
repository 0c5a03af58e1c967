#pragma once

#include <wx/defs.h>

class wxFrame;

/// The explorer's commands beyond the standard ones.
enum eCommand
{
    ID_SHOW_DRIVES = wxID_HIGHEST + 1,
    ID_FONT,
    ID_TOOL_BAR,
    ID_STATUS_BAR,
    ID_OTHER_PANE
};

/// Gives the frame its menus, tool bar and shortcuts.
void AddCommands(wxFrame& frame);
