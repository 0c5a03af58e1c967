#include "COMMON/Sound/SoundEffect.h"
#include "COMMON/Sound/SoundHandle.h"
#include "bench/Support/Allocations.h"
#include "bench/Support/Figure.h"
#include "tests/COMMON/Platform/Media/Support/Encoding.h"
#include "tests/COMMON/Sound/Support/SoundStudio.h"

FIGURE(StreamAllocations, "Allocations in a minute of streamed WAVE and MPEG sound", AtMost(0))
{
    Testing::cSoundStudio studio;
    Testing::WriteTone("speech.wav", 440, 70);
    Testing::EncodeTone("music.mp2", 440, 70, "-b:a 128k");
    const auto speech = tSoundHandle<cSoundEffect>::Create("speech.wav", 100, SOUND_STREAMED, 0, "Speech");
    const auto music = tSoundHandle<cSoundEffect>::Create("music.mp2", 100, SOUND_STREAMED, 0, "Music");
    speech->Play();
    music->Play();

    // The engine's pass and the device's pull, 10 ms at a time; a refill follows every quarter of a ring. What FFmpeg
    // allocates for itself, through its own allocator, is not counted.
    std::vector<int16_t> block(2 * cMixer::FORMAT.m_SampleRate / 100);
    const auto tick = [&] {
        studio.m_Engine.RunPass();
        studio.m_Engine.GetMixer().Mix(block);
    };
    tick(); // The first pass takes the effects into the engine's lists.
    double allocations = 0;
    for (int i = 0; i < 6000; ++i)
        allocations += CountAllocations(tick);
    return allocations;
}
