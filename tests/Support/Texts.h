#pragma once

#include <string>
#include <string_view>

namespace Testing
{
/// The text written `count` times in a row, for inputs that are long, deep or many.
std::string Repeated(std::string_view text, int count);
} // namespace Testing
