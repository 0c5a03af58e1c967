#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Sound/SoundEffect3DFX.h"
#include "tests/COMMON/Sound/Support/SoundStudio.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

using namespace Testing;

namespace
{
class SoundEffect : public testing::Test, public cSoundStudio
{
protected:
    void SetUp() override { WriteTone("tone.wav", 1000, 1); }

    static auto Create(const char* file, int flags = 0, int startOffset = 0)
    {
        return tSoundHandle<cSoundEffect>::Create(file, 100, flags, startOffset, "Effect");
    }

    template <class Effect = cSoundEffect3D> static auto CreateAt(tVec3<float> position, int flags = SOUND_LOOPED)
    {
        return tSoundHandle<Effect>::Create("tone.wav", 100, flags, position, Vec3Zero, 0, "Effect3D");
    }

    void ExpectVolumes(double left, double right)
    {
        Listen(0.01);
        const cRecording heard = Listen(0.05);
        EXPECT_NEAR(LevelAt(heard.m_Left, 1000), ToneLevel(left), 0.0005);
        EXPECT_NEAR(LevelAt(heard.m_Right, 1000), ToneLevel(right), 0.0005);
    }

    /// Writes "ramp.wav", in which no stretch is like another and no sample is silent.
    static tSignal WriteRamp(double seconds)
    {
        std::vector<int16_t> samples(static_cast<size_t>(seconds * 44100));
        tSignal signal;
        for (size_t i = 0; i < samples.size(); ++i)
        {
            samples[i] = static_cast<int16_t>(1 + (i + i / 30011) % 30011);
            signal.push_back(samples[i] / 32768.0);
        }
        WriteFile("ramp.wav", MakeWave(samples));
        return signal;
    }
};

tSignal operator+(tSignal first, const tSignal& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}
} // namespace

TEST_F(SoundEffect, VolumeAndPanGiveTheirLevels)
{
    const auto effect = Create("TONE.wav", SOUND_LOOPED);
    effect->Play();
    const int cases[][4] = {{100, 0, 100, 100}, {50, 0, 50, 50},    {150, -50, 100, 50},
                            {50, 50, 25, 50},   {100, 100, 0, 100}, {0, 0, 0, 0}};
    for (const auto& [volume, pan, left, right] : cases)
    {
        SCOPED_TRACE(testing::Message() << volume << ", " << pan);
        effect->SetVolume(volume);
        effect->SetPan(pan);
        ExpectVolumes(left, right);
        EXPECT_EQ(effect->GetVolume(), std::min(volume, 100));
    }

    effect->SetVolume(100);
    m_Engine.SetMasterVolume(25);
    ExpectVolumes(25, 25);
}

TEST_F(SoundEffect, PitchShiftsTheFrequency)
{
    const auto effect = Create("tone.wav", SOUND_LOOPED);
    effect->Play();
    effect->SetFrequency(66150);
    effect->SetPitch(100);
    EXPECT_NEAR(LevelAt(Listen(0.1).m_Left, 3000), 0.5, 0.01);
}

TEST_F(SoundEffect, OnlyGlobalFocusIsHeardWithoutTheWindow)
{
    WriteTone("global.wav", 2000, 1);
    const auto local = Create("tone.wav");
    const auto global = Create("global.wav", SOUND_GLOBAL_FOCUS);
    m_Engine.SetWindowFocused(false);
    local->Play();
    global->Play();

    const tSignal heard = Listen(0.1).m_Left;
    EXPECT_NEAR(LevelAt(heard, 1000), 0, 0.001);
    EXPECT_NEAR(LevelAt(heard, 2000), 0.5, 0.001);
    EXPECT_EQ(local->GetPlayPosition(), 8820u);
}

TEST_F(SoundEffect, PlaysEverySampleOnceThroughRefillsAndPausesAndThenAgain)
{
    const std::pair<int, double> cases[] = {
        {0, 1.5}, {SOUND_STREAMED, 1.5}, {SOUND_STREAMED, 3}, {SOUND_STREAMED, 7.123}};
    for (const auto& [flags, seconds] : cases)
    {
        SCOPED_TRACE(testing::Message() << flags << ", " << seconds);
        tSignal expected = WriteRamp(seconds);
        expected.resize(11 * 44100);
        auto effect = Create("ramp.wav", flags);

        effect->Play();
        const tSignal before = Listen(1).m_Left;
        effect->Pause();
        EXPECT_EQ(Peak(Listen(4).m_Left), 0);
        effect->Resume();
        EXPECT_TRUE(before + Listen(10).m_Left == expected);
        EXPECT_FALSE(effect->IsPlaying());

        effect->Play();
        Listen(1.2);
        effect->RequestStop();
        EXPECT_EQ(Peak(Listen(0.1).m_Left), 0);
        effect->Play();
        EXPECT_TRUE(Listen(11).m_Left == expected);

        effect.Stop();
        m_Engine.RunPass();
    }
}

TEST_F(SoundEffect, LoopedStreamStartsAtItsOffsetAndWrapsWithoutAGap)
{
    const tSignal ramp = WriteRamp(2.5);
    const auto effect = Create("ramp.wav", SOUND_STREAMED | SOUND_LOOPED | SOUND_PCM_COPY, 88201);
    effect->Play();

    EXPECT_TRUE(Listen(7).m_Left == Cut(ramp, 1, 2.5) + ramp + ramp + Cut(ramp, 0, 0.5));
    EXPECT_EQ(effect->GetCurrentSample(), ramp[22050] * 32768);
}

TEST_F(SoundEffect, TimesCountPausesAndWholeSecondsOfAWaveFile)
{
    WriteTone("long.wav", 1000, 2.9);
    WriteTone("short.wav", 1000, 0.9);
    const auto effect = Create("long.wav");
    const auto brief = Create("short.wav");
    effect->Play();
    brief->Play();
    effect->Pause();
    Listen(0.5);
    effect->Resume();

    EXPECT_FLOAT_EQ(effect->GetRemainingTime(), 1.5);
    EXPECT_FLOAT_EQ(effect->GetProgress(), 25);
    EXPECT_EQ(brief->GetRemainingTime(), 0);
    EXPECT_EQ(brief->GetProgress(), 0);
}

TEST_F(SoundEffect, ThreeInstancesOfAFilePlayAndStreamsDoNotCount)
{
    std::vector<tSoundHandle<cSoundEffect>> effects;
    std::vector<bool> playing;
    for (const int flags : {int{SOUND_STREAMED}, 0, 0, 0, 0, int{SOUND_STREAMED}})
    {
        effects.push_back(Create("tone.wav", flags));
        effects.back()->Play();
        playing.push_back(effects.back()->IsPlaying());
        m_Engine.RunPass();
    }

    EXPECT_THAT(playing, testing::ElementsAre(true, true, true, true, false, true));
    EXPECT_EQ(m_Engine.GetLoadedBufferBytes(), 88200u * (3 + 1 + 3));
}

TEST_F(SoundEffect, PlaceGivesVolumeAndPan)
{
    const std::tuple<tVec3<float>, double, double> cases[] = {
        {{0, 0, 0}, 100, 100}, {{0, 0, 2}, 100, 100}, {{0, 6, 0}, 50, 50}, {{3, 0, 4}, 62 * 0.4, 62},
        {{-6, 0, 0}, 50, 0},   {{0, 10, 0}, 0, 0},    {{0, 11, 0}, 0, 0},
    };
    for (const auto& [position, left, right] : cases)
    {
        SCOPED_TRACE(testing::Message() << position.x << ", " << position.y << ", " << position.z);
        const auto effect = CreateAt(position, 0);
        effect->SetMinDistance(2);
        effect->Play();
        ExpectVolumes(left, right);
        EXPECT_EQ(effect->IsPlaying(), left > 0);
        EXPECT_FALSE(effect->IsPaused());
    }
}

TEST_F(SoundEffect, PositionedLoopWaitsOutOfEarshotAndGlidesWithinIt)
{
    const auto effect = CreateAt({0, 20, 0});
    effect->Play();
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_TRUE(effect->IsPaused());
        ExpectVolumes(0, 0);
        effect->SetPosition(0, 5, 0);
        ExpectVolumes(50, 50);

        effect->SetPosition(0, 0, 0);
        for (int step = 0; step < 10; ++step)
            effect->Update();
        ExpectVolumes(70, 70);
        effect->SetPosition(0, 20, 0);
    }
}

TEST_F(SoundEffect, InsertsFollowTheirSettersAndAreNotDoubled)
{
    const auto effect = CreateAt<cSoundEffect3DFX>(Vec3Zero);
    cSoundFXSet& set = effect->GetFXSet();
    const auto level = [this] { return LevelAt(Cut(Listen(0.2).m_Left, 0.1, 0.2), 1000); };
    effect->Play();

    set.SetParamEqGain(-6.02f);
    EXPECT_EQ(set.BuildChain(), eSoundResult::NothingToDo);
    EXPECT_EQ(set.EnableEffect(INSERT_KIND_COUNT), eSoundResult::Failed);
    set.EnableEffect(INSERT_PARAM_EQ);
    set.DisableEffect(INSERT_PARAM_EQ);
    EXPECT_EQ(set.EnableEffect(INSERT_PARAM_EQ), eSoundResult::Ok);
    EXPECT_EQ(set.EnableEffect(INSERT_PARAM_EQ), eSoundResult::NothingToDo);
    set.BuildChain();
    EXPECT_NEAR(level(), 0.5, 0.005);
    set.CommitAll();
    EXPECT_NEAR(level(), 0.25, 0.005);

    set.SetEffectEnabled(INSERT_GARGLE, true);
    set.SetGargleRateHz(100);
    set.SetEffectEnabled(INSERT_PARAM_EQ, true);
    EXPECT_NEAR(level(), 0.125, 0.005);

    set.ReleaseAll();
    Listen(0.05);
    EXPECT_FALSE(effect->IsPlaying());
}

TEST(SoundFXSet, RefusesValuesOutOfRange)
{
    cSoundFXSet set;
    set.SetEchoWetDryMix(100);
    set.SetReverbHighFreqRTRatio(0.999f);
    set.SetCompressorAttack(0.01f);

    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { set.SetEchoWetDryMix(100.5f); }, "fWetDryMix is out of bounds or invalid in Echo"},
        {[&] { set.SetEchoWetDryMix(NAN); }, "fWetDryMix is out of bounds or invalid in Echo"},
        {[&] { set.SetReverbHighFreqRTRatio(1); }, "fHighFreqRTRatio is out of bounds or invalid in Reverb"},
        {[&] { set.SetChorusWaveform(0.5f); }, "lWaveform is out of bounds or invalid in Chorus"},
        {[&] { set.SetGargleRateHz(0); }, "dwRateHz is out of bounds or invalid in Gargle"},
    };
    for (const auto& [action, text] : cases)
        EXPECT_THAT(action, testing::ThrowsMessage<cException>(testing::StrEq(text)));
    EXPECT_EQ(set.GetParameters().m_Echo.m_WetDryMix, 100);
}
