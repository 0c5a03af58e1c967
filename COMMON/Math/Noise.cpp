#include "COMMON/Math/Noise.h"

#include "COMMON/Math/Scalar.h"

#include <array>

namespace
{
enum class eInterpolation
{
    Linear,
    Cosine,
    Cubic
};

/// What one step along each axis adds to the number of a lattice point. The numbers wrap round.
constexpr std::array<uint32_t, 4> AxisStrides{1, 59, 3469, 205391};

float LatticeValue(uint32_t n)
{
    constexpr float HalfRange = 1 << 30;

    n ^= n << 13;
    const uint32_t hash = (n * (n * n * 15731 + 789221) + 1376312589) & 0x7FFFFFFF;
    return 1 - static_cast<float>(hash) / HalfRange;
}

uint32_t LatticeOffset(int32_t coordinate, size_t axis)
{
    return static_cast<uint32_t>(coordinate) * AxisStrides[axis];
}

/// Interpolates along the first `Axes` axes, x innermost, in the cell whose lowest corner has the number `corner`.
template <eInterpolation Kind, size_t Axes> float Interpolate(uint32_t corner, const float* weights)
{
    if constexpr (Axes == 0)
        return LatticeValue(corner);
    else
    {
        const auto at = [&](int32_t step) {
            return Interpolate<Kind, Axes - 1>(corner + LatticeOffset(step, Axes - 1), weights);
        };
        if constexpr (Kind == eInterpolation::Cubic)
            return cNoise::CubicInterpolate(at(-1), at(0), at(1), at(2), weights[Axes - 1]);
        else
            return Lerp(at(0), at(1), weights[Axes - 1]);
    }
}

template <eInterpolation Kind, size_t Axes> float Octave(const std::array<float, Axes>& point)
{
    uint32_t corner = 0;
    std::array<float, Axes> weights{};
    for (size_t axis = 0; axis < Axes; ++axis)
    {
        const float whole = std::trunc(point[axis]);
        const int32_t stepDown = point[axis] < 0 ? 1 : 0;
        corner += LatticeOffset(FloatToInt(whole), axis) - LatticeOffset(stepDown, axis);

        const float fraction = point[axis] - whole + static_cast<float>(stepDown);
        weights[axis] = Kind == eInterpolation::Cosine ? (1 - Cos(fraction * Pi)) * 0.5f : fraction;
    }
    return Interpolate<Kind, Axes>(corner, weights.data());
}

template <eInterpolation Kind, size_t Axes> float SumOctaves(const cNoise& noise, std::array<float, Axes> point)
{
    float total = 0;
    float amplitude = 1;
    for (int32_t octave = 0; octave < noise.octaves; ++octave)
    {
        total += amplitude * Octave<Kind>(point);
        amplitude *= noise.persistence;
        for (float& coordinate : point)
            coordinate *= 2;
    }
    return total;
}
} // namespace

float cNoise::Linear1(float x) const
{
    return SumOctaves<eInterpolation::Linear>(*this, std::array{x});
}

float cNoise::Linear2(const tVec2<float>& p) const
{
    return SumOctaves<eInterpolation::Linear>(*this, std::array{p.x, p.y});
}

float cNoise::Linear3(const tVec3<float>& p) const
{
    return SumOctaves<eInterpolation::Linear>(*this, std::array{p.x, p.y, p.z});
}

float cNoise::Linear4(const tVec4& p) const
{
    return SumOctaves<eInterpolation::Linear>(*this, std::array{p.x, p.y, p.z, p.w});
}

float cNoise::Cosine1(float x) const
{
    return SumOctaves<eInterpolation::Cosine>(*this, std::array{x});
}

float cNoise::Cosine2(const tVec2<float>& p) const
{
    return SumOctaves<eInterpolation::Cosine>(*this, std::array{p.x, p.y});
}

float cNoise::Cosine3(const tVec3<float>& p) const
{
    return SumOctaves<eInterpolation::Cosine>(*this, std::array{p.x, p.y, p.z});
}

float cNoise::Cosine4(const tVec4& p) const
{
    return SumOctaves<eInterpolation::Cosine>(*this, std::array{p.x, p.y, p.z, p.w});
}

float cNoise::Cubic1(float x) const
{
    return SumOctaves<eInterpolation::Cubic>(*this, std::array{x});
}

float cNoise::Cubic2(const tVec2<float>& p) const
{
    return SumOctaves<eInterpolation::Cubic>(*this, std::array{p.x, p.y});
}

float cNoise::Cubic3(const tVec3<float>& p) const
{
    return SumOctaves<eInterpolation::Cubic>(*this, std::array{p.x, p.y, p.z});
}

float cNoise::Cubic4(const tVec4& p) const
{
    return SumOctaves<eInterpolation::Cubic>(*this, std::array{p.x, p.y, p.z, p.w});
}

float cNoise::CubicOctave3(const tVec3<float>& p)
{
    return Octave<eInterpolation::Cubic>(std::array{p.x, p.y, p.z});
}

float cNoise::CubicOctave4(const tVec4& p)
{
    return Octave<eInterpolation::Cubic>(std::array{p.x, p.y, p.z, p.w});
}

float cNoise::Hash1(int32_t n)
{
    return Hash4(n, 0, 0, 0);
}

float cNoise::Hash2(int32_t x, int32_t y)
{
    return Hash4(x, y, 0, 0);
}

float cNoise::Hash3(int32_t x, int32_t y, int32_t z)
{
    return Hash4(x, y, z, 0);
}

float cNoise::Hash4(int32_t x, int32_t y, int32_t z, int32_t w)
{
    return LatticeValue(LatticeOffset(x, 0) + LatticeOffset(y, 1) + LatticeOffset(z, 2) + LatticeOffset(w, 3));
}

float cNoise::CubicInterpolate(float h0, float h1, float h2, float h3, float t)
{
    const float cubic = (h3 - h2) - (h0 - h1);
    const float quadratic = (h0 - h1) - cubic;
    return ((cubic * t + quadratic) * t + (h2 - h0)) * t + h1;
}
