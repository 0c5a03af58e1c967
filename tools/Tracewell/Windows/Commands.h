#pragma once

class wxFrame;

/// Gives the frame its icon, menu and tool bar.
void AddCommands(wxFrame& frame);
