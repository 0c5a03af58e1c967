#pragma once

#include <string>
#include <vector>

namespace Testing
{
/// Copies the built content into the test's program directory, and returns the names of its files in order.
std::vector<std::string> CopyContent();

/// Whether the program directory holds the picture of that name, as the image loader finds it: a ".tga" name is also
/// met by a ".dds" file of the same stem.
bool HasPicture(const std::string& name);
} // namespace Testing
