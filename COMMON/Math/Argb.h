#pragma once

#include <cstdint>

/// A colour packed as 0xAARRGGBB, which is how vertex and pixel buffers hold it. Alpha 255 is opaque. Starts as 0.
struct argb
{
    uint32_t value = 0;

    constexpr argb() = default;
    constexpr argb(uint32_t packed) : value(packed) {}

    /// Only the low 8 bits of each argument count.
    constexpr argb(int alpha, int red, int green, int blue)
        : value(Low8(alpha) << 24 | Low8(red) << 16 | Low8(green) << 8 | Low8(blue))
    {
    }

    constexpr bool operator==(const argb&) const = default;

    constexpr uint8_t Alpha() const { return static_cast<uint8_t>(value >> 24); }
    constexpr uint8_t Red() const { return static_cast<uint8_t>(value >> 16); }
    constexpr uint8_t Green() const { return static_cast<uint8_t>(value >> 8); }
    constexpr uint8_t Blue() const { return static_cast<uint8_t>(value); }

    [[nodiscard]] constexpr argb WithAlpha(int alpha) const { return {alpha, Red(), Green(), Blue()}; }

private:
    static constexpr uint32_t Low8(int channel) { return static_cast<uint8_t>(channel); }
};

inline constexpr argb ArgbWhite{0xFFFFFFFF};
inline constexpr argb ArgbBlack{0xFF000000};
