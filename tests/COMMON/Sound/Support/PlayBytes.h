#pragma once

#include <string>
#include <string_view>

namespace Testing
{
/// Writes the bytes to a file of that name and plays the beginning of it in each way that an effect can.
void PlayBytes(const std::string& fileName, std::string_view bytes);
} // namespace Testing
