#include "COMMON/Platform/Audio/AudioOutput.h"

#include "tests/COMMON/Platform/Audio/Support/Recording.h"
#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"

#include <gtest/gtest.h>

using namespace Testing;

TEST(AudioOutput, HandsTheDeviceExactlyWhatIsMixed)
{
    setenv("SDL_AUDIODRIVER", "disk", true);
    setenv("SDL_DISKAUDIOFILE", "device.raw", true);
    const tSharedPcm pcm = ToPcm(MakeSine(440, 0.2));
    cMixer mixer;
    cVoice voice(mixer, cMixer::FORMAT, pcm);
    voice.Play(false);
    {
        const auto output = cAudioOutput::Open(mixer);
        ASSERT_TRUE(output);
        ASSERT_TRUE(WaitUntil([&] { return !voice.IsPlaying(); }));
    }

    const std::string_view expected(reinterpret_cast<const char*>(pcm->data()), pcm->size());
    EXPECT_NE(ReadFile("device.raw").find(expected), std::string::npos);
}
