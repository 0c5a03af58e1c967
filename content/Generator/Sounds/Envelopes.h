#pragma once

#include "content/Generator/Ramps.h"

/// Dies away from 1, to about a third in each `life`. A cheap likeness of the exponential.
constexpr float Decay(float time, float life)
{
    const float base = 1 / (1 + time / (8 * life));
    return Square(Square(Square(base)));
}

/// Rises over `attack`, and falls over `release` once `held` has passed.
constexpr float Swell(float time, float attack, float held, float release)
{
    return SmoothStep(0, attack, time) * Square(LinearStep(held + release, held, time));
}

/// Leaves `from` quickly and settles at `to`.
constexpr float Glide(float time, float from, float to, float life)
{
    return Lerp(to, from, Decay(time, life));
}
