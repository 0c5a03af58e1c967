#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Os
{
/// Maps a name as data spells it, with either slash and in any case, to the path on disk.
///
/// Each component takes the entry that matches exactly, else the first in byte order that matches
/// ignoring case. From the first component that matches nothing the spelling is kept, so the result
/// also serves to create a file. A relative name stays relative. Any thread may call.
std::filesystem::path ResolvePath(std::string_view name);

/// Serves the relative names below `directory`, spelled as data spells it, from `folder` below RuntimeDirectory()
/// rather than from the working directory, so that what a copy of the program writes there is its user session's
/// own: copies that share one program directory keep apart, and the program directory need not be writable. A
/// name that leaves `directory` through ".." goes on where it points, as if the directory stood where it is named.
/// A second call for a directory replaces the first. Any thread may call.
void ServeFromRuntimeDirectory(std::string_view directory, std::string folder);

/// Whether ResolvePath takes the relative name below RuntimeDirectory(), for an index of the program directory,
/// which never holds what is there. Any thread may call.
bool IsServedFromRuntimeDirectory(std::string_view name);

/// Drops the cached directory listings. A listing is renewed by itself when its directory changes.
void ForgetResolvedPaths();
} // namespace Os
