#pragma once

#include "COMMON/Math/Frgba.h"

/// An opaque colour written as 0xRRGGBB.
constexpr frgba Rgb(uint32_t packed)
{
    return frgba(argb(0xFF000000 | packed));
}

constexpr frgba WithAlpha(const frgba& color, float alpha)
{
    return {color.r, color.g, color.b, alpha};
}

/// Darker below 1 and brighter above it; alpha stays.
constexpr frgba Brightened(const frgba& color, float factor)
{
    return WithAlpha(color * factor, color.a);
}

constexpr frgba Grey(float level)
{
    return {level, level, level, 1};
}

/// The colours that all of the content shares: cold blues and teals, set off by a little amber.
namespace Palette
{
// Space, and the interface's surfaces
inline constexpr frgba Void = Rgb(0x04060D);
inline constexpr frgba Night = Rgb(0x0A1424);
inline constexpr frgba Navy = Rgb(0x142A45);
inline constexpr frgba Ocean = Rgb(0x1C4F7C);
inline constexpr frgba Teal = Rgb(0x1F8A99);
inline constexpr frgba Violet = Rgb(0x5B3F94);
inline constexpr frgba Rose = Rgb(0xB5487A);

// Hulls
inline constexpr frgba Gunmetal = Rgb(0x2B333F);
inline constexpr frgba Slate = Rgb(0x53657A);
inline constexpr frgba Steel = Rgb(0x92A3B5);
inline constexpr frgba Ivory = Rgb(0xE3E1D6);

// Ground
inline constexpr frgba Moss = Rgb(0x4A7A43);
inline constexpr frgba Sand = Rgb(0xD2AC72);
inline constexpr frgba Rust = Rgb(0x96492B);

// What shines
inline constexpr frgba Cyan = Rgb(0x4FD6FF);
inline constexpr frgba Ice = Rgb(0xD5F2FF);
inline constexpr frgba Mint = Rgb(0x62F0B0);
inline constexpr frgba Sunlight = Rgb(0xFFF1D2);
inline constexpr frgba Amber = Rgb(0xFFB43C);
inline constexpr frgba Ember = Rgb(0xFF6626);
inline constexpr frgba Crimson = Rgb(0xE5343F);
} // namespace Palette
