#pragma once

#include "COMMON/Math/Scalar.h"

#include <algorithm>

constexpr float Saturate(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

/// 0 at `from`, 1 at `to`, straight between and level beyond. `from` may be the greater.
constexpr float LinearStep(float from, float to, float value)
{
    return Saturate((value - from) / (to - from));
}

/// The same, with both corners rounded.
constexpr float SmoothStep(float from, float to, float value)
{
    const float u = LinearStep(from, to, value);
    return u * u * (3 - 2 * u);
}

/// 1 at 0, and about a third at `width` to either side.
inline float Bell(float value, float width)
{
    return Exp(-Square(value / width));
}
