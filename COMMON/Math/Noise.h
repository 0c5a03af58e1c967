#pragma once

#include "COMMON/Math/Vec4.h"

#include <cstdint>

/// Fractal value noise in one to four dimensions: a smooth function of the coordinates alone, with no state or seed.
/// Every point of the integer lattice has a hashed value, the values between are interpolated, and each further octave
/// adds the same at twice the frequency. The sum is not scaled back to -1 to 1.
struct cNoise
{
    int32_t octaves = 0;   ///< None or fewer give 0.
    float persistence = 0; ///< The factor on the amplitude from one octave to the next.

    float Linear1(float x) const;
    float Linear2(const tVec2<float>& p) const;
    float Linear3(const tVec3<float>& p) const;
    float Linear4(const tVec4& p) const;

    /// Level at the lattice points.
    float Cosine1(float x) const;
    float Cosine2(const tVec2<float>& p) const;
    float Cosine3(const tVec3<float>& p) const;
    float Cosine4(const tVec4& p) const;

    /// The smoothest and the dearest: it reads four lattice values along each axis, not two.
    float Cubic1(float x) const;
    float Cubic2(const tVec2<float>& p) const;
    float Cubic3(const tVec3<float>& p) const;
    float Cubic4(const tVec4& p) const;

    static float CubicOctave3(const tVec3<float>& p);
    static float CubicOctave4(const tVec4& p);

    /// The value of a lattice point, -1 to 1.
    static float Hash1(int32_t n);
    static float Hash2(int32_t x, int32_t y);
    static float Hash3(int32_t x, int32_t y, int32_t z);
    static float Hash4(int32_t x, int32_t y, int32_t z, int32_t w);

    /// The cubic that is `h1` at 0 and `h2` at 1.
    static float CubicInterpolate(float h0, float h1, float h2, float h3, float t);
};
