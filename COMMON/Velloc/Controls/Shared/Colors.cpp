#include "COMMON/Velloc/Controls/Shared/Colors.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Math/InfItemReaders.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

argb ReadColor(const cIASection& block, std::string_view key, argb fallback)
{
    const cIAItem* item = block.GetItem(key);
    return item ? InfItemToArgb(*item) : fallback;
}

argb ApplyOpacity(argb color, float opacity)
{
    return color.WithAlpha(FloatToInt<uint8_t>(color.Alpha() * opacity));
}
