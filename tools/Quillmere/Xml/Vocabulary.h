#pragma once

#include <string_view>

/// The attributes in which a saved document remembers how its tree looked. "1" is true.
constexpr std::string_view EXPANDED_ATTRIBUTE = "QuillmereExpanded";
constexpr std::string_view SELECTED_ATTRIBUTE = "QuillmereSelected";

constexpr std::string_view LIFETIME_ATTRIBUTE = "Lifetime";
constexpr std::string_view REM_ATTRIBUTE = "Rem";
constexpr std::string_view VALUE_ATTRIBUTE = "Value";
constexpr std::string_view TYPE_ATTRIBUTE = "Type";
