#pragma once

#include <wx/string.h>

/// Starts a program in its own folder, without a shell, and does not wait for it. The text is the path of a
/// program, or else a command line, split by SplitCommandWords. False if there is no such program.
bool StartGame(const wxString& text);
