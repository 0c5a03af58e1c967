#include "COMMON/Math/TextForms.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Datatypes/StringTokenizer.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"

#include <array>

namespace
{
template <size_t Count, class Number>
std::array<Number, Count> ReadNumbers(const CString& text, Number (*parse)(std::string_view), const char* complaint)
{
    cStringTokenizer tokenizer(text, ",");
    std::array<Number, Count> numbers{};
    for (Number& number : numbers)
    {
        CString field;
        if (!tokenizer.NextToken(field))
            throw cException(complaint + text);
        number = parse(field);
    }
    return numbers;
}

/// Only the lowest 8 bits of the number count, however large it is: 256 is 0, and -1 is 255.
int ReadChannel(std::string_view text)
{
    constexpr int64_t CHANNEL_MASK = 0xFF;
    return static_cast<int>(StringToInt64(text) & CHANNEL_MASK);
}

CString WriteNumbers(std::initializer_list<float> numbers)
{
    CString text;
    for (const float number : numbers)
    {
        if (!text.IsEmpty())
            text += ',';
        text += StringTrimZeros(CStringFormat("%.7f", number));
    }
    return text;
}
} // namespace

tVec2<float> ReadVec2(const CString& text)
{
    const auto [x, y] = ReadNumbers<2>(text, StringToFloat, "Cannot read vec2 value: ");
    return {x, y};
}

CString WriteVec2(const tVec2<float>& v)
{
    return WriteNumbers({v.x, v.y});
}

tVec3<float> ReadVec3(const CString& text)
{
    const auto [x, y, z] = ReadNumbers<3>(text, StringToFloat, "Cannot read vec3 value: ");
    return {x, y, z};
}

CString WriteVec3(const tVec3<float>& v)
{
    return WriteNumbers({v.x, v.y, v.z});
}

quat ReadQuat(const CString& text)
{
    const auto [x, y, z, degrees] = ReadNumbers<4>(text, StringToFloat, "Cannot read quat value: ");
    return QuatFromAxAng({x, y, z}, DegToRad(degrees));
}

CString WriteQuat(const quat& q)
{
    const auto [x, y, z, radians] = AxAngFromQuat(q);
    return WriteNumbers({x, y, z, RadToDeg(radians)});
}

argb ReadArgb(const CString& text)
{
    const auto [red, green, blue, alpha] = ReadNumbers<4>(text, ReadChannel, "Cannot read argb value: ");
    return {alpha, red, green, blue};
}

CString WriteArgb(argb color)
{
    return CStringFormat("%d,%d,%d,%d", color.Red(), color.Green(), color.Blue(), color.Alpha());
}
