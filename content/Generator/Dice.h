#pragma once

#include "COMMON/Math/Scalar.h"
#include "COMMON/Math/Vec3.h"

#include <cstdint>

/// Stirs the bits of a number, so that neighbours give unrelated results.
constexpr uint32_t Scramble(uint32_t bits)
{
    bits = (bits ^ bits >> 16) * 0x7FEB352Du;
    bits = (bits ^ bits >> 15) * 0x846CA68Bu;
    return bits ^ bits >> 16;
}

/// From 0 up to, but not including, 1.
constexpr float BitsToFraction(uint32_t bits)
{
    return static_cast<float>(bits >> 8) / (1 << 24);
}

/// Chance that depends on the seed alone. Compilers order a call's arguments differently, so draw once a statement, or
/// inside braces.
class cDice
{
public:
    explicit cDice(uint32_t seed) : m_State(Scramble(seed)) {}

    uint32_t Bits() { return Scramble(m_State += 0x9E3779B9u); }
    float Fraction() { return BitsToFraction(Bits()); }
    float Between(float low, float high) { return Lerp(low, high, Fraction()); }
    int Below(int count) { return static_cast<int>(Bits() % static_cast<uint32_t>(count)); }
    bool Chance(float probability) { return Fraction() < probability; }

    /// A unit vector; all are equally likely.
    tVec3<float> Direction()
    {
        const float z = Between(-1, 1);
        const float angle = Between(0, TwoPi);
        return {tVec2<float>(Cos(angle), Sin(angle)) * std::sqrt(1 - z * z), z};
    }

private:
    uint32_t m_State;
};
