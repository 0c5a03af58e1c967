#include "COMMON/Platform/Audio/Inserts/Distortion.h"

#include "COMMON/Platform/Audio/Gain.h"

namespace
{

constexpr float DRIVE_DECIBELS_AT_FULL_EDGE = 48;

} // namespace

void cDistortion::Configure(const cInsertParameters& parameters)
{
    const cDistortionParameters& distortion = parameters.m_Distortion;
    m_PreFilter.SetLowPass(distortion.m_PreLowpassCutoff);
    m_PostFilter.SetBandPass(distortion.m_PostEQCenterFrequency, distortion.m_PostEQBandwidth);
    m_Drive = DecibelsToGain(DRIVE_DECIBELS_AT_FULL_EDGE * distortion.m_Edge / 100);
    m_Gain = DecibelsToGain(distortion.m_Gain);
}

void cDistortion::Process(std::span<cStereoSample> samples)
{
    const auto saturate = [this](float sample) { return std::tanh(sample * m_Drive) * m_Gain; };
    for (cStereoSample& sample : samples)
    {
        const cStereoSample smooth = m_PreFilter.Filter(sample);
        sample = m_PostFilter.Filter({saturate(smooth.m_Left), saturate(smooth.m_Right)});
    }
}
