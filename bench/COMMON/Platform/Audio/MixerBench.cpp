#include "bench/Support/Figure.h"
#include "tests/COMMON/Platform/Audio/Support/Recording.h"

#include <deque>

FIGURE(MixVoices, "Mixing 64 voices of mixed formats: times real time", AtLeast(100))
{
    constexpr cPcmFormat FORMATS[] = {{44100, 2, 16}, {44100, 1, 16}, {22050, 2, 16}, {22050, 1, 8}};

    cMixer mixer;
    std::deque<cVoice> voices;
    for (int i = 0; i < 64; ++i)
    {
        cVoice& voice = voices.emplace_back(mixer, FORMATS[i % 4], Testing::ToPcm(Testing::MakeSine(200 + 30 * i, 1)));
        voice.SetVolume(-3000);
        voice.SetPan(50 * i - 1600);
        voice.Play(true);
    }

    std::vector<int16_t> second(2 * cMixer::FORMAT.m_SampleRate);
    return 1 / BestSeconds([&] { mixer.Mix(second); }, 50);
}
