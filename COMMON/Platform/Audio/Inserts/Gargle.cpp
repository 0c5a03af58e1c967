#include "COMMON/Platform/Audio/Inserts/Gargle.h"

#include <cmath>

void cGargle::Configure(const cInsertParameters& parameters)
{
    m_Parameters = parameters.m_Gargle;
}

void cGargle::Process(std::span<cStereoSample> samples)
{
    for (cStereoSample& sample : samples)
    {
        const float gain = GetGain();
        sample = {sample.m_Left * gain, sample.m_Right * gain};
        m_Turns = std::fmod(m_Turns + static_cast<double>(m_Parameters.m_RateHz) / SAMPLE_RATE, 1.0);
    }
}

float cGargle::GetGain() const
{
    if (m_Parameters.m_WaveShape == cGargleParameters::SHAPE_SQUARE)
        return m_Turns < 0.5 ? 1 : 0;
    return static_cast<float>(1 - 2 * std::abs(m_Turns - 0.5));
}
