#include "content/Generator/Pictures/NoiseField.h"

#include "content/Generator/Dice.h"

#include <algorithm>

namespace
{
using cPoint = tVec3<float>;
using cCorner = tVec3<int>;

/// Keeps the lattices of the octaves from meeting at the origin.
constexpr cPoint OCTAVE_SHIFT = {0.37f, 0.61f, 0.19f};

cCorner CornerBelow(const cPoint& point)
{
    const auto floor = [](float value) {
        const int whole = static_cast<int>(value);
        return whole - (value < static_cast<float>(whole));
    };
    return {floor(point.x), floor(point.y), floor(point.z)};
}

/// What a corner's place along one axis adds to its bits.
uint32_t AxisBits(const cNoiseField& field, int axis, int index)
{
    constexpr uint32_t FACTORS[] = {0x8DA6B343u, 0xD8163841u, 0xCB1AB31Fu};
    const int period = field.m_Period;
    return static_cast<uint32_t>(period == 0 ? index : (index % period + period) % period) * FACTORS[axis];
}

uint32_t SeedBits(const cNoiseField& field)
{
    return field.m_Seed * 0x9E3779B9u;
}

/// Somewhere in the unit cube.
inline cPoint PointFromBits(uint32_t bits)
{
    const auto part = [=](int shift) { return static_cast<float>(static_cast<int>(bits >> shift & 1023)); };
    return cPoint(part(0), part(10), part(20)) * (1.0f / 1023);
}

inline float Slope(uint32_t cornerBits, const cPoint& fromCorner)
{
    return Dot(PointFromBits(Scramble(cornerBits)) - Vec3One * 0.5f, fromCorner);
}

float Ease(float u)
{
    return u * u * u * (u * (u * 6 - 15) + 10);
}

float SumOctaves(cNoiseField octave, cPoint point, auto shape)
{
    float sum = 0;
    float total = 0;
    float strength = 1;
    for (int i = 0; i < octave.m_Octaves; ++i)
    {
        sum += shape(octave.Smooth(point)) * strength;
        total += strength;
        strength *= octave.m_Gain;
        point = point * 2 + OCTAVE_SHIFT;
        octave.m_Period *= 2;
        octave.m_Seed = Scramble(octave.m_Seed + 1);
    }
    return sum / total;
}
} // namespace

float cNoiseField::Smooth(const cPoint& point) const
{
    constexpr float SPREAD = 2.6f;

    const cCorner base = CornerBelow(point);
    const cPoint inside = point - cPoint(base);
    const cPoint u(Ease(inside.x), Ease(inside.y), Ease(inside.z));
    const uint32_t x[] = {AxisBits(*this, 0, base.x), AxisBits(*this, 0, base.x + 1)};
    const uint32_t y[] = {AxisBits(*this, 1, base.y), AxisBits(*this, 1, base.y + 1)};
    const uint32_t z[] = {AxisBits(*this, 2, base.z), AxisBits(*this, 2, base.z + 1)};

    // The four edges along x, in a form that the compiler works out side by side.
    constexpr float STEP_Y[] = {0, 1, 0, 1}, STEP_Z[] = {0, 0, 1, 1};
    constexpr uint32_t FAR_Y[] = {0, ~0u, 0, ~0u}, FAR_Z[] = {0, 0, ~0u, ~0u};
    float edges[4];
    for (int i = 0; i < 4; ++i)
    {
        const cPoint from = inside - cPoint(0, STEP_Y[i], STEP_Z[i]);
        const uint32_t bits = SeedBits(*this) + y[0] + z[0] + ((y[1] - y[0]) & FAR_Y[i]) + ((z[1] - z[0]) & FAR_Z[i]);
        edges[i] = Lerp(Slope(bits + x[0], from), Slope(bits + x[1], from - Vec3UnitX), u.x);
    }
    const float value = Lerp(Lerp(edges[0], edges[1], u.y), Lerp(edges[2], edges[3], u.y), u.z);
    return std::clamp(value * SPREAD, -1.0f, 1.0f);
}

float cNoiseField::Fractal(const cPoint& point) const
{
    // Octaves partly cancel each other.
    constexpr float SPREAD = 1.6f;
    return std::clamp(SumOctaves(*this, point, [](float value) { return value; }) * SPREAD, -1.0f, 1.0f);
}

float cNoiseField::Ridged(const cPoint& point) const
{
    return SumOctaves(*this, point, [](float value) { return Square(1 - std::abs(value)); });
}

cPoint cNoiseField::Warp(const cPoint& point, float amount) const
{
    cNoiseField field = *this;
    cPoint warped = point;
    for (int axis = 0; axis < 3; ++axis)
    {
        field.m_Seed = Scramble(~field.m_Seed);
        warped[axis] += field.Fractal(point) * amount;
    }
    return warped;
}

cNoiseField::cCell cNoiseField::Cells(const cPoint& point) const
{
    const cCorner base = CornerBelow(point);
    cCell squared{Vec3Max.x, Vec3Max.x, 0};
    for (int row = 0; row < 9; ++row)
    {
        const int y = base.y + row % 3 - 1, z = base.z + row / 3 - 1;
        const uint32_t rowBits = SeedBits(*this) + AxisBits(*this, 1, y) + AxisBits(*this, 2, z);
        for (int x = base.x - 1; x <= base.x + 1; ++x)
        {
            const uint32_t bits = Scramble(rowBits + AxisBits(*this, 0, x));
            const float distance = DistanceSq(point, cPoint(cCorner(x, y, z)) + PointFromBits(bits));
            squared.m_Bits = distance < squared.m_Nearest ? bits : squared.m_Bits;
            squared.m_Second = std::min(squared.m_Second, std::max(squared.m_Nearest, distance));
            squared.m_Nearest = std::min(squared.m_Nearest, distance);
        }
    }
    return {std::sqrt(squared.m_Nearest), std::sqrt(squared.m_Second), squared.m_Bits};
}
