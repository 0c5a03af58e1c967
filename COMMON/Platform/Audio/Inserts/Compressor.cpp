#include "COMMON/Platform/Audio/Inserts/Compressor.h"

#include "COMMON/Platform/Audio/Gain.h"

void cCompressor::Configure(const cInsertParameters& parameters)
{
    m_Parameters = parameters.m_Compressor;
    m_AttackRate = 1 - std::exp(-1 / (m_Parameters.m_Attack * SAMPLES_PER_MILLISECOND));
    m_ReleaseRate = 1 - std::exp(-1 / (m_Parameters.m_Release * SAMPLES_PER_MILLISECOND));
}

void cCompressor::Process(std::span<cStereoSample> samples)
{
    const float delay = 1 + std::round(m_Parameters.m_Predelay * SAMPLES_PER_MILLISECOND);
    for (cStereoSample& sample : samples)
    {
        const float peak = std::max(std::abs(sample.m_Left), std::abs(sample.m_Right));
        m_Envelope = FlushToZero(std::lerp(m_Envelope, peak, peak > m_Envelope ? m_AttackRate : m_ReleaseRate));

        m_Left.Push(sample.m_Left);
        m_Right.Push(sample.m_Right);
        const float gain = GetGain();
        sample = {m_Left.Read(delay) * gain, m_Right.Read(delay) * gain};
    }
}

float cCompressor::GetGain() const
{
    const float excess = m_Envelope > 0 ? std::max(0.0f, 20 * std::log10(m_Envelope) - m_Parameters.m_Threshold) : 0;
    return DecibelsToGain(m_Parameters.m_Gain - excess * (1 - 1 / m_Parameters.m_Ratio));
}
