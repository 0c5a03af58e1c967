#pragma once

#include "game/Effects/Parameters/VarSection.h"

/// A pulse that a kind adds to its colours. As a member of its definition, it declares the tracks `VibrantColorOffset`
/// and `VibrantColorAmplitude` in its place.
struct cColorVibration
{
    explicit cColorVibration(Effect::cVarSection& tracks);

    /// For a kind that has declared the two itself.
    cColorVibration(const Effect::cVarKeyFloat& offset, const Effect::cVarKeyARGB& amplitude)
        : m_Offset(offset), m_Amplitude(amplitude)
    {
    }

    /// The amplitude times the sine of the offset, which is in degrees.
    frgba Sample(float t) const;

    const Effect::cVarKeyFloat& m_Offset;
    const Effect::cVarKeyARGB& m_Amplitude;
};

/// Every channel limited to 0 to 1. Packing with ToArgb does so by itself.
frgba Saturate(const frgba& color);
