#pragma once

#include "COMMON/Math/Vec3.h"

#include <cstdint>

/// Seeded gradient noise with features about one unit across. Unlike cNoise it shows no lattice and can be made to
/// tile. Sample it by direction to cover a sphere without a seam.
struct cNoiseField
{
    /// The two nearest of the points that are scattered one to a unit cube.
    struct cCell
    {
        float m_Nearest; ///< Distances; their difference is 0 on the border between two cells.
        float m_Second;
        uint32_t m_Bits; ///< The same throughout the nearest point's cell; a seed for a cDice.
    };

    uint32_t m_Seed = 0;
    int m_Octaves = 5;
    float m_Gain = 0.5f; ///< The strength of each octave against the one before.
    int m_Period = 0;    ///< If not 0, the field repeats after that many units along each axis.

    /// One octave: within -1 to 1, and mostly within half of that.
    float Smooth(const tVec3<float>& point) const;

    /// Clouds and continents; the same range.
    float Fractal(const tVec3<float>& point) const;

    /// Mountain chains and filaments: 0 to 1, with sharp crests.
    float Ridged(const tVec3<float>& point) const;

    /// The point, pushed about by up to `amount`. Sampling there makes another field swirl.
    tVec3<float> Warp(const tVec3<float>& point, float amount) const;

    /// Craters, cracks and plates.
    cCell Cells(const tVec3<float>& point) const;
};
