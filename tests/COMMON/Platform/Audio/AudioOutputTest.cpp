#include "COMMON/Platform/Audio/AudioOutput.h"

#include "tests/COMMON/Platform/Audio/Support/Recording.h"
#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

using namespace Testing;

// The library's audio side, once started, stays with the driver that it started with until the program ends,
// so each test picks its driver in a process of its own.

TEST(AudioOutput, HandsTheDeviceExactlyWhatIsMixed)
{
    const tSharedPcm pcm = ToPcm(MakeSine(440, 0.2));
    cChildProcess player([&] {
        setenv("SDL_AUDIODRIVER", "disk", true);
        setenv("SDL_DISKAUDIOFILE", "device.raw", true);
        cMixer mixer;
        cVoice voice(mixer, cMixer::FORMAT, pcm);
        voice.Play(false);
        const auto output = cAudioOutput::Open(mixer);
        return output && WaitUntil([&] { return !voice.IsPlaying(); }) ? 0 : 1;
    });
    ASSERT_EQ(player.Wait(), 0);

    const std::string_view expected(reinterpret_cast<const char*>(pcm->data()), pcm->size());
    EXPECT_NE(ReadFile("device.raw").find(expected), std::string::npos);
}

TEST(AudioOutput, AProgramWithNoDeviceIsNotKeptWaiting)
{
    // A default device on a sound card that no machine has.
    std::ofstream("nocard.conf") << "pcm.!default { type hw card 31 }\nctl.!default { type hw card 31 }\n";
    cChildProcess program([] {
        setenv("ALSA_CONFIG_PATH", "nocard.conf", true);
        setenv("SDL_AUDIODRIVER", "alsa", true);
        cMixer mixer;

        // Stopping the library's audio side after the failure would wait for a thread that sleeps a tenth of a
        // second at a time.
        const auto start = std::chrono::steady_clock::now();
        if (cAudioOutput::Open(mixer))
            return 1;
        return std::chrono::steady_clock::now() - start < std::chrono::milliseconds(80) ? 0 : 2;
    });
    EXPECT_EQ(program.Wait(), 0) << "1: a device opened; 2: too slow";
}
