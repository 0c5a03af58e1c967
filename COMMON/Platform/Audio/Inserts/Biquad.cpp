#include "COMMON/Platform/Audio/Inserts/Biquad.h"

#include "COMMON/Platform/Audio/Gain.h"
#include "COMMON/Platform/Audio/Inserts/DelayLine.h"
#include "COMMON/Platform/Audio/Mixer.h"

#include <numbers>

namespace
{

float ToRadiansPerSample(float hertz)
{
    return 2 * std::numbers::pi_v<float> * hertz / cMixer::FORMAT.m_SampleRate;
}

} // namespace

void cBiquad::SetLowPass(float cutoffHertz)
{
    const float angle = ToRadiansPerSample(cutoffHertz);
    const float damping = std::sin(angle) / std::numbers::sqrt2_v<float>;
    const float weight = (1 - std::cos(angle)) / 2;
    SetCoefficients({weight, 2 * weight, weight}, {1 + damping, -2 * std::cos(angle), 1 - damping});
}

void cBiquad::SetBandPass(float centerHertz, float widthHertz)
{
    const float angle = ToRadiansPerSample(centerHertz);
    const float damping = std::sin(angle) * widthHertz / (2 * centerHertz);
    SetCoefficients({damping, 0, -damping}, {1 + damping, -2 * std::cos(angle), 1 - damping});
}

void cBiquad::SetPeak(float centerHertz, float widthOctaves, float decibels)
{
    const float angle = ToRadiansPerSample(centerHertz);
    const float sine = std::sin(angle);
    const float damping = sine * std::sinh(std::numbers::ln2_v<float> / 2 * widthOctaves * angle / sine);
    const float lift = DecibelsToGain(decibels / 2);
    const float middle = -2 * std::cos(angle);
    SetCoefficients({1 + damping * lift, middle, 1 - damping * lift}, {1 + damping / lift, middle, 1 - damping / lift});
}

cStereoSample cBiquad::Filter(cStereoSample sample)
{
    return {FilterSide(sample.m_Left, m_Left), FilterSide(sample.m_Right, m_Right)};
}

void cBiquad::SetCoefficients(const tCoefficients& forward, const tCoefficients& back)
{
    for (size_t i = 0; i < forward.size(); ++i)
    {
        m_Forward[i] = forward[i] / back[0];
        m_Back[i] = back[i] / back[0];
    }
}

float cBiquad::FilterSide(float sample, tMemory& memory) const
{
    const float out = FlushToZero(m_Forward[0] * sample + memory[0]);
    memory[0] = m_Forward[1] * sample - m_Back[1] * out + memory[1];
    memory[1] = m_Forward[2] * sample - m_Back[2] * out;
    return out;
}
