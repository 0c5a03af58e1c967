#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace Testing
{
/// The text written `count` times in a row, for inputs that are long, deep or many.
std::string Repeated(std::string_view text, int count);

/// The bytes of the values as they lie in memory, one after another, as a file or packet made by hand holds them.
template <class... Values>
    requires(std::is_trivially_copyable_v<Values> && ...)
std::string Packed(const Values&... values)
{
    return (std::string() + ... + std::string(reinterpret_cast<const char*>(&values), sizeof values));
}
} // namespace Testing
