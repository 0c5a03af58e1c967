#pragma once

#include "COMMON/Platform/Audio/PcmFormat.h"

#include <array>

/// A second-order filter for both sides, at the mixer's rate. It passes everything until it is shaped.
class cBiquad
{
public:
    void SetLowPass(float cutoffHertz);
    void SetBandPass(float centerHertz, float widthHertz);
    void SetPeak(float centerHertz, float widthOctaves, float decibels);

    cStereoSample Filter(cStereoSample sample);

private:
    using tCoefficients = std::array<float, 3>;
    using tMemory = std::array<float, 2>;

    void SetCoefficients(const tCoefficients& forward, const tCoefficients& back);
    float FilterSide(float sample, tMemory& memory) const;

    tCoefficients m_Forward{1, 0, 0};
    tCoefficients m_Back{1, 0, 0};
    tMemory m_Left{};
    tMemory m_Right{};
};
