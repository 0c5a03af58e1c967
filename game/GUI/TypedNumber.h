#pragma once

#include "COMMON/Nomfc/CString.h"

#include <string_view>

/// Why a number field does not take what was typed into it, as the words that follow the typed text in quotes:
/// "\"12abc\" is not a number". Empty when the whole text reads as a number.
CString WhyNotANumber(std::string_view text);
