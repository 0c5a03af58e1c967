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

uint32_t BitsAt(const cNoiseField& field, const cCorner& corner)
{
    const auto wrap = [period = field.m_Period](int index) {
        return static_cast<uint32_t>(period == 0 ? index : (index % period + period) % period);
    };
    return Scramble(wrap(corner.x) * 0x8DA6B343u + wrap(corner.y) * 0xD8163841u + wrap(corner.z) * 0xCB1AB31Fu +
                    field.m_Seed * 0x9E3779B9u);
}

/// Somewhere in the unit cube.
cPoint PointFromBits(uint32_t bits)
{
    return cPoint(tVec3<uint32_t>(bits & 1023, bits >> 10 & 1023, bits >> 20 & 1023)) * (1.0f / 1023);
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
    const auto slope = [&](const cCorner& step) {
        return Dot(PointFromBits(BitsAt(*this, base + step)) - Vec3One * 0.5f, inside - cPoint(step));
    };
    const auto edge = [&](int y, int z) { return Lerp(slope({0, y, z}), slope({1, y, z}), u.x); };
    const auto face = [&](int z) { return Lerp(edge(0, z), edge(1, z), u.y); };
    return std::clamp(Lerp(face(0), face(1), u.z) * SPREAD, -1.0f, 1.0f);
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
    for (int i = 0; i < 27; ++i)
    {
        const cCorner corner = base + cCorner(i % 3 - 1, i / 3 % 3 - 1, i / 9 - 1);
        const uint32_t bits = BitsAt(*this, corner);
        const float distance = DistanceSq(point, cPoint(corner) + PointFromBits(bits));
        if (distance < squared.m_Nearest)
            squared = {distance, squared.m_Nearest, bits};
        else
            squared.m_Second = std::min(squared.m_Second, distance);
    }
    return {std::sqrt(squared.m_Nearest), std::sqrt(squared.m_Second), squared.m_Bits};
}
