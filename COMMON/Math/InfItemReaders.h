#pragma once

#include "COMMON/Math/Frgba.h"
#include "COMMON/Math/Vec4.h"

#include <string_view>

class cIAItem;
class cIASection;

// The first numbers of a parameter file's item, as one value. Numbers that the item lacks count as 0.

tVec2<float> InfItemToVec2(const cIAItem& item);
tVec3<float> InfItemToVec3(const cIAItem& item);
tVec4 InfItemToVec4(const cIAItem& item);

/// The item of that key, or zero if the section has none.
tVec2<float> ReadVec2(const cIASection& section, std::string_view key);

/// Red, green, blue and alpha, 0 to 255, without their fractions. Any other count than four goes to the error log.
argb InfItemToArgb(const cIAItem& item);
frgba InfItemToFrgba(const cIAItem& item);
