#pragma once

#include <filesystem>

namespace Testing
{
std::filesystem::path SourceDirectory();

/// build/<preset>; the programs of tests/<folder>/Programs are in its "tests".
std::filesystem::path BuildDirectory();

/// The built programs and content.
std::filesystem::path DistDirectory();

/// Where tests leave pictures for a person to look at. Created when asked for.
std::filesystem::path PictureDirectory();
} // namespace Testing
