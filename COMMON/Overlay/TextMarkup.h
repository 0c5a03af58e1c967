#pragma once

#include "COMMON/Overlay/TextStyle.h"

#include <optional>
#include <string_view>

// Reading the escapes of a text, each of which runs from one '#' to the next. The functions that take an escape's
// argument, which is what follows its letter, give nothing for one that is malformed.

/// Takes an escape off the front of the text, and gives what stands between its marks. A mark that is never closed
/// begins none.
std::optional<std::string_view> TakeEscape(std::string_view& text);

/// Decimal, with any blanks and a sign before it.
std::optional<int> ParseMarkupNumber(std::string_view argument);

/// Four numbers, or a name, which keeps the alpha of the present colour.
std::optional<argb> ParseMarkupColor(std::string_view argument, argb present);

std::optional<eTextAlignment> ParseMarkupAlignment(std::string_view argument);
