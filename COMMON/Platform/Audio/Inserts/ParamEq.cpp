#include "COMMON/Platform/Audio/Inserts/ParamEq.h"

namespace
{

constexpr float SEMITONES_PER_OCTAVE = 12;

} // namespace

void cParamEq::Configure(const cInsertParameters& parameters)
{
    const cParamEqParameters& band = parameters.m_ParamEq;
    m_Filter.SetPeak(band.m_Center, band.m_Bandwidth / SEMITONES_PER_OCTAVE, band.m_Gain);
}

void cParamEq::Process(std::span<cStereoSample> samples)
{
    for (cStereoSample& sample : samples)
        sample = m_Filter.Filter(sample);
}
