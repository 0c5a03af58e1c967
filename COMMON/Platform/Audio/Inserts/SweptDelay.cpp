#include "COMMON/Platform/Audio/Inserts/SweptDelay.h"

#include <numbers>

namespace
{

/// Swings between -1 and 1 once a turn.
float Oscillate(int waveform, double turns)
{
    if (waveform == cSweptDelayParameters::WAVEFORM_SINE)
        return static_cast<float>(std::sin(2 * std::numbers::pi * turns));
    return static_cast<float>(1 - 4 * std::abs(turns - std::floor(turns) - 0.5));
}

} // namespace

void cSweptDelay::Configure(const cInsertParameters& parameters)
{
    m_Parameters = m_Kind == INSERT_CHORUS ? parameters.m_Chorus : parameters.m_Flanger;
}

void cSweptDelay::Process(std::span<cStereoSample> samples)
{
    const double rightLead = (m_Parameters.m_Phase - cSweptDelayParameters::PHASE_ZERO) / 4.0;
    for (cStereoSample& sample : samples)
    {
        sample = {ProcessSide(sample.m_Left, m_Left, m_Turns),
                  ProcessSide(sample.m_Right, m_Right, m_Turns + rightLead)};
        m_Turns = std::fmod(m_Turns + m_Parameters.m_Frequency / SAMPLE_RATE, 1.0);
    }
}

float cSweptDelay::ProcessSide(float sample, cDelayLine& line, double turns) const
{
    const float swing = Oscillate(m_Parameters.m_Waveform, turns) * m_Parameters.m_Depth / 100;
    const float delayed = line.Read(m_Parameters.m_Delay * SAMPLES_PER_MILLISECOND * (1 + swing));
    line.Push(sample + delayed * m_Parameters.m_Feedback / 100);
    return std::lerp(sample, delayed, m_Parameters.m_WetDryMix / 100);
}
