#pragma once

#include <filesystem>
#include <string_view>

namespace Os
{
/// Maps a name as data spells it, with either slash and in any case, to the path on disk.
///
/// Each component takes the entry that matches exactly, else the first in byte order that matches
/// ignoring case. From the first component that matches nothing the spelling is kept, so the result
/// also serves to create a file. A relative name stays relative. Any thread may call.
std::filesystem::path ResolvePath(std::string_view name);

/// Drops the cached directory listings. A listing is renewed by itself when its directory changes.
void ForgetResolvedPaths();
} // namespace Os
