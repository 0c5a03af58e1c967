#pragma once

#include <string>
#include <vector>

namespace Testing
{
/// Copies the built content into the test's program directory, and returns the names of its files in order.
std::vector<std::string> CopyContent();
} // namespace Testing
