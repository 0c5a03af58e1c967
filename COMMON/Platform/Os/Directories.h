#pragma once

#include <filesystem>
#include <string>

/// Where things are at run time. Each call reads the environment anew.
namespace Os
{
/// The directory of the running program's file.
std::filesystem::path ExecutableDirectory();

/// Data, saves and screenshots: $BRELLOMONT_DIR, or else beside the program.
std::filesystem::path ProgramDirectory();

/// The user's settings. It may not exist yet.
std::filesystem::path SettingsDirectory();

/// The user's logs. It may not exist yet.
std::filesystem::path LogDirectory();

/// Locks, sockets and shared memory, private to the user's session: below $XDG_RUNTIME_DIR, or else a folder of
/// the temporary directory named by SessionTag. Created if need be; throws if anyone but the user could enter it.
std::filesystem::path RuntimeDirectory();

/// The user's number and a mark of the session's HOME and display, for a runtime folder outside XDG_RUNTIME_DIR.
std::string SessionTag();

/// The user's login name; empty if the system knows none.
std::string LoginName();
} // namespace Os
