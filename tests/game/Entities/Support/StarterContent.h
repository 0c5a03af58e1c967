#pragma once

#include <filesystem>

namespace Testing
{
/// The built starter content as the sandbox's program directory: game_inf copied, so that a level may write its
/// caches beside it, the other folders linked, but for the save and screenshot folders that a game played from dist
/// writes.
void UseStarterContent();
/// The same from another build's programs and content, for a build that makes none of its own.
void UseStarterContent(const std::filesystem::path& dist);
} // namespace Testing
