#include "COMMON/Sound/SoundEffect.h"
#include "COMMON/Sound/SoundHandle.h"
#include "bench/Support/Allocations.h"
#include "bench/Support/Figure.h"
#include "tests/COMMON/Sound/Support/SoundStudio.h"

FIGURE(StreamAllocations, "Allocations in a minute of a streamed sound", AtMost(0))
{
    Testing::cSoundStudio studio;
    Testing::WriteTone("music.wav", 440, 70);
    const auto music = tSoundHandle<cSoundEffect>::Create("music.wav", 100, SOUND_STREAMED, 0, "Music");
    music->Play();

    // The engine's pass and the device's pull, 10 ms at a time; a refill follows every quarter of the ring.
    std::vector<int16_t> block(2 * cMixer::FORMAT.m_SampleRate / 100);
    const auto tick = [&] {
        studio.m_Engine.RunPass();
        studio.m_Engine.GetMixer().Mix(block);
    };
    tick(); // It takes the effect into its lists.
    double allocations = 0;
    for (int i = 0; i < 6000; ++i)
        allocations += CountAllocations(tick);
    return allocations;
}
