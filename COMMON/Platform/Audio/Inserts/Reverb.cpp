#include "COMMON/Platform/Audio/Inserts/Reverb.h"

#include "COMMON/Platform/Audio/Gain.h"

#include <array>

namespace
{

constexpr float DECAY_DECIBELS = -60;

} // namespace

cReverb::cReverb()
{
    // Primes, so that the reflections do not pile up on the same moments.
    constexpr std::array<float, PATH_COUNT> LENGTHS{1021, 1361, 1693, 2039};
    for (const float length : LENGTHS)
        m_Paths.push_back({.m_Length = length, .m_Line = cDelayLine(length)});
}

void cReverb::Configure(const cInsertParameters& parameters)
{
    const cReverbParameters& reverb = parameters.m_Reverb;
    m_InGain = DecibelsToGain(reverb.m_InGain);
    m_WetGain = DecibelsToGain(reverb.m_ReverbMix);

    for (cPath& path : m_Paths)
    {
        const float loss = DECAY_DECIBELS * path.m_Length / (reverb.m_ReverbTime * SAMPLES_PER_MILLISECOND);
        // The smoothing passes (1 - damping) / (1 + damping) of the highest frequency.
        const float treble = std::max(0.05f, DecibelsToGain(loss / reverb.m_HighFreqRTRatio - loss));
        path.m_Decay = DecibelsToGain(loss);
        path.m_Damping = (1 - treble) / (1 + treble);
    }
}

void cReverb::Process(std::span<cStereoSample> samples)
{
    for (cStereoSample& sample : samples)
    {
        const cStereoSample dry{sample.m_Left * m_InGain, sample.m_Right * m_InGain};
        std::array<float, PATH_COUNT> arrived;
        float total = 0;
        for (size_t i = 0; i < PATH_COUNT; ++i)
            total += arrived[i] = m_Paths[i].Arrive();

        // Subtracting twice the mean spreads each path over all of them and keeps the energy.
        for (size_t i = 0; i < PATH_COUNT; ++i)
            m_Paths[i].m_Line.Push((i % 2 == 0 ? dry.m_Left : dry.m_Right) + arrived[i] - 2 * total / PATH_COUNT);

        sample = {dry.m_Left + (arrived[0] + arrived[2]) / 2 * m_WetGain,
                  dry.m_Right + (arrived[1] + arrived[3]) / 2 * m_WetGain};
    }
}

float cReverb::cPath::Arrive()
{
    m_Smoothed = FlushToZero(std::lerp(m_Line.Read(m_Length), m_Smoothed, m_Damping));
    return m_Smoothed * m_Decay;
}
