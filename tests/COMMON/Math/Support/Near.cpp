#include "tests/COMMON/Math/Support/Near.h"

#include <algorithm>
#include <array>
#include <bit>

namespace
{
template <class T> testing::AssertionResult FloatsNear(const T& actual, const T& expected, float tolerance)
{
    using Floats = std::array<float, sizeof(T) / sizeof(float)>;
    const auto got = std::bit_cast<Floats>(actual);
    const auto wanted = std::bit_cast<Floats>(expected);
    if (std::ranges::equal(got, wanted, [=](float a, float b) { return std::abs(a - b) <= tolerance; }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(got) << " is not within " << tolerance << " of "
                                       << testing::PrintToString(wanted);
}
} // namespace

testing::AssertionResult Near(const tVec2<float>& actual, const tVec2<float>& expected, float tolerance)
{
    return FloatsNear(actual, expected, tolerance);
}

testing::AssertionResult Near(const tVec3<float>& actual, const tVec3<float>& expected, float tolerance)
{
    return FloatsNear(actual, expected, tolerance);
}

testing::AssertionResult Near(const tVec4& actual, const tVec4& expected, float tolerance)
{
    return FloatsNear(actual, expected, tolerance);
}

testing::AssertionResult Near(const quat& actual, const quat& expected, float tolerance)
{
    return FloatsNear(actual, expected, tolerance);
}

testing::AssertionResult Near(const mat4x4& actual, const mat4x4& expected, float tolerance)
{
    return FloatsNear(actual, expected, tolerance);
}
