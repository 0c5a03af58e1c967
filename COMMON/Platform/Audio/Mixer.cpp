#include "COMMON/Platform/Audio/Mixer.h"

#include "COMMON/Platform/Audio/Gain.h"
#include "COMMON/Platform/Audio/Voice.h"

#include <array>

namespace
{

constexpr size_t BLOCK_FRAMES = 256;

int16_t ToPcm16(float sample)
{
    return static_cast<int16_t>(std::lrint(std::clamp(sample * 32768.0f, -32768.0f, 32767.0f)));
}

} // namespace

void cMixer::Mix(std::span<int16_t> out)
{
    const std::scoped_lock lock(m_Mutex);
    while (!out.empty())
    {
        const size_t samples = std::min(out.size(), BLOCK_FRAMES * 2);
        MixBlock(out.first(samples));
        out = out.subspan(samples);
    }
}

void cMixer::SetMasterVolume(int millibels)
{
    const std::scoped_lock lock(m_Mutex);
    m_MasterGain = MillibelsToGain(millibels);
}

void cMixer::SetFocused(bool focused)
{
    const std::scoped_lock lock(m_Mutex);
    m_Focused = focused;
}

void cMixer::MixBlock(std::span<int16_t> out)
{
    const size_t frames = out.size() / 2;
    std::array<cStereoSample, BLOCK_FRAMES> sum;
    std::array<cStereoSample, BLOCK_FRAMES> scratch;

    for (cVoice* voice : m_Voices)
        voice->MixInto(std::span(sum).first(frames), std::span(scratch).first(frames), m_Focused);

    for (size_t i = 0; i < frames; ++i)
    {
        out[2 * i] = ToPcm16(sum[i].m_Left * m_MasterGain);
        out[2 * i + 1] = ToPcm16(sum[i].m_Right * m_MasterGain);
    }
}
