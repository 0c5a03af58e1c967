#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// The game's folders, found as the game finds them: a name matches in any case.

/// The entry of that name in the folder, the exact spelling first; nothing when there is none.
std::optional<std::filesystem::path> FindEntry(const std::filesystem::path& folder, std::string_view name);

/// The nearest folder, from `folder` up, that holds game_inf: the program directory of what lies below it.
std::optional<std::filesystem::path> FindProgramDirectory(std::filesystem::path folder);

/// The game's folder of types in the program directory above the script; nothing outside one.
std::optional<std::filesystem::path> FindTypeFolder(const std::filesystem::path& script);
