#pragma once

#include "COMMON/Math/Scalar.h"
#include "content/Generator/Sounds/Clip.h"

/// A two-pole filter for one stream of samples. Its frequency may change with every sample.
class cFilter
{
public:
    /// The resonance at which there is no peak.
    static constexpr float FLAT = 0.707f;

    float LowPass(float sample, float hertz, float resonance = FLAT) { return Step(sample, hertz, resonance).m_Low; }
    float BandPass(float sample, float hertz, float resonance = FLAT) { return Step(sample, hertz, resonance).m_Band; }
    float HighPass(float sample, float hertz, float resonance = FLAT) { return Step(sample, hertz, resonance).m_High; }

private:
    struct cBands
    {
        float m_Low, m_Band, m_High;
    };

    /// Two trapezoidal integrators in a loop.
    cBands Step(float sample, float hertz, float resonance)
    {
        const float angle = Pi * CLIP_STEP * hertz;
        const float gain = angle + angle * angle * angle / 3; // The tangent, nearly.
        const float damping = 1 / resonance;

        const float high = (sample - (damping + gain) * m_Band - m_Low) / (1 + gain * (damping + gain));
        const float band = m_Band + gain * high;
        const float low = m_Low + gain * band;
        m_Band = band + gain * high;
        m_Low = low + gain * band;
        return {low, band * damping, high};
    }

    float m_Band = 0;
    float m_Low = 0;
};
