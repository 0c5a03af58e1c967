#pragma once

#include "COMMON/Math/Argb.h"
#include "COMMON/Math/Vec4.h"

/// A colour of four floats, each 0 to 1 by convention. Starts as all zeros.
struct frgba
{
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr frgba() = default;
    constexpr frgba(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    constexpr explicit frgba(argb packed)
        : frgba(FromBytes(packed.Red(), packed.Green(), packed.Blue(), packed.Alpha()))
    {
    }

    /// Colour tracks hold red, green, blue and alpha in x, y, z and w.
    constexpr explicit frgba(const tVec4& channels) : frgba(channels.x, channels.y, channels.z, channels.w) {}
    constexpr tVec4 ToVec4() const { return {r, g, b, a}; }

    /// From channels on the scale of 0 to 255. They may lie outside it.
    static constexpr frgba FromBytes(float red, float green, float blue, float alpha)
    {
        return frgba(red, green, blue, alpha) * (1.0f / 255);
    }

    /// Limits every channel to 0 to 1, multiplies it by 255 and drops the fraction.
    argb ToArgb() const;

    /// Red, green and blue multiplied by alpha.
    [[nodiscard]] constexpr frgba Premultiplied() const { return {r * a, g * a, b * a, a}; }

    constexpr bool operator==(const frgba&) const = default;

    constexpr frgba operator+(const frgba& other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr frgba operator-(const frgba& other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    constexpr frgba operator*(const frgba& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr frgba operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
};

inline constexpr frgba FrgbaWhite{1, 1, 1, 1};
inline constexpr frgba FrgbaZero{0, 0, 0, 0};
