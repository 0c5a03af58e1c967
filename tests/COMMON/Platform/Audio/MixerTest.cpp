#include "COMMON/Platform/Audio/StreamFeeder.h"
#include "tests/COMMON/Platform/Audio/Support/Recording.h"

#include <gmock/gmock.h>

using namespace Testing;

TEST(Mixer, SumsVoicesAndClipsInsteadOfWrapping)
{
    cMixer mixer;
    cVoice first(mixer, cMixer::FORMAT, ToPcm({1000, -2000, 30000, -30000}));
    cVoice second(mixer, MONO_16, ToPcm({10, 20000, 7}));
    first.Play(false);
    second.Play(false);

    std::vector<int16_t> out(8);
    mixer.Mix(out);

    EXPECT_THAT(out, testing::ElementsAre(1010, -1990, 32767, -10000, 7, 7, 0, 0));
    EXPECT_FALSE(first.IsPlaying());
}

TEST(Mixer, InterpolatesAcrossTheSeamOfALoop)
{
    cMixer mixer;
    cVoice voice(mixer, {22050, 1, 16}, ToPcm({0, 100}));
    voice.Play(true);

    std::vector<int16_t> out(12);
    mixer.Mix(out);

    EXPECT_THAT(out, testing::ElementsAre(0, 0, 50, 50, 100, 100, 50, 50, 0, 0, 50, 50));
    EXPECT_EQ(voice.GetBytesPlayed(), 6u);
}

TEST(Mixer, ReportsEachQuarterOnceAndThenTheEnd)
{
    cMixer mixer;
    cVoice voice(mixer, MONO_16, ToPcm(MakeSine(440, 1)));
    voice.Play(false);

    Record(mixer, 0.3);
    EXPECT_EQ(voice.TakeEvent(), VOICE_EVENT_START);
    EXPECT_EQ(voice.TakeEvent(), VOICE_EVENT_FIRST_QUARTER);
    voice.Pause();
    EXPECT_EQ(voice.TakeEvent(), std::nullopt);

    voice.Play(false);
    Record(mixer, 0.8);
    EXPECT_EQ(voice.TakeEvent(), VOICE_EVENT_HALF);
    EXPECT_EQ(voice.TakeEvent(), VOICE_EVENT_THIRD_QUARTER);
    EXPECT_EQ(voice.TakeEvent(), VOICE_EVENT_FINISHED);
}

TEST(StreamFeeder, GoesOnAfterTheCursorOvertookItAndEndsInTrueSilence)
{
    cMixer mixer;
    cVoice voice(mixer, {44100, 1, 8}, std::make_shared<std::vector<std::byte>>(4410));
    size_t left = 4410 + 2205;
    cStreamFeeder feeder(voice, [&](std::span<std::byte> out) {
        const size_t count = std::min(left, out.size());
        std::ranges::fill(out.first(count), std::byte{0xC0});
        left -= count;
        return count;
    });
    feeder.Restart();
    voice.Play(true);
    Record(mixer, 0.37);

    feeder.TopUp();
    EXPECT_FALSE(feeder.HasEnded());
    EXPECT_DOUBLE_EQ(EndOfSound(Record(mixer, 0.1).m_Left, 0), 0.05);
    EXPECT_TRUE(feeder.HasEnded());
}
