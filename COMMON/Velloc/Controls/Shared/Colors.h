#pragma once

#include "COMMON/Math/Argb.h"

#include <string_view>

class cIASection;

/// The item's red, green, blue and alpha, or the fallback without the item.
argb ReadColor(const cIASection& block, std::string_view key, argb fallback = ArgbWhite);

/// With its alpha multiplied by the opacity.
argb ApplyOpacity(argb color, float opacity);
