#pragma once

#include <wx/app.h>

/// The script debugger. One runs at a time, as the game can talk to only one.
class cDebuggerApp : public wxApp
{
public:
    bool OnInit() override;
};
