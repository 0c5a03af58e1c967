#include "COMMON/Math/InfItemReaders.h"

#include "COMMON/Math/Scalar.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/Logs.h"

namespace
{
tVec4 ColorChannels(const cIAItem& item)
{
    if (item.GetValueCount() != 4)
        LogAssertion("Not enough color parameters in Inf File!", item);
    return InfItemToVec4(item);
}
} // namespace

tVec2<float> InfItemToVec2(const cIAItem& item)
{
    return {item.GetFloat(0), item.GetFloat(1)};
}

tVec3<float> InfItemToVec3(const cIAItem& item)
{
    return {InfItemToVec2(item), item.GetFloat(2)};
}

tVec4 InfItemToVec4(const cIAItem& item)
{
    return {InfItemToVec3(item), item.GetFloat(3)};
}

argb InfItemToArgb(const cIAItem& item)
{
    const auto [red, green, blue, alpha] = ColorChannels(item);
    return {FloatToInt(alpha), FloatToInt(red), FloatToInt(green), FloatToInt(blue)};
}

frgba InfItemToFrgba(const cIAItem& item)
{
    const auto [red, green, blue, alpha] = ColorChannels(item);
    return frgba::FromBytes(std::trunc(red), std::trunc(green), std::trunc(blue), std::trunc(alpha));
}

tVec2<float> ReadVec2(const cIASection& section, std::string_view key)
{
    const cIAItem* item = section.GetItem(key);
    return item ? InfItemToVec2(*item) : Vec2Zero;
}
