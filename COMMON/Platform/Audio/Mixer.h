#pragma once

#include "COMMON/Platform/Audio/PcmFormat.h"

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

class cVoice;

/// Sums its playing voices into 16-bit stereo. It knows no device: a cAudioOutput, or a test, pulls
/// from it with Mix. The mixer and its voices may be used from any thread. It must outlive them.
class cMixer
{
public:
    static constexpr cPcmFormat FORMAT{.m_SampleRate = 44100, .m_Channels = 2, .m_BitsPerSample = 16};

    /// Produces the next `out.size() / 2` frames, left first, and advances every playing voice.
    void Mix(std::span<int16_t> out);

    void SetMasterVolume(int millibels);

    /// Without the focus, voices that lack global focus go on playing unheard.
    void SetFocused(bool focused);

private:
    friend class cVoice;

    void MixBlock(std::span<int16_t> out);

    std::mutex m_Mutex; ///< Guards the voices' state too.
    std::vector<cVoice*> m_Voices;
    float m_MasterGain = 1;
    bool m_Focused = true;
};
