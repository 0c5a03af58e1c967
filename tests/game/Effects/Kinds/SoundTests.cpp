#include "COMMON/GameEngine/TimerServer.h"
#include "game/Effects/Anchors/PosWorldSpace.h"
#include "tests/COMMON/Sound/Support/SoundStudio.h"
#include "tests/game/Effects/Support/EffectStage.h"

#include <gtest/gtest.h>

using namespace Testing;

namespace
{
class EffectSound : public testing::Test
{
protected:
    EffectSound()
    {
        WriteTone("long.wav", 500, 2);
        WriteTone("short.wav", 1000, 0.1);
    }

    /// Runs frames for that long, and gives the left and the right channel.
    cRecording Listen(double seconds)
    {
        constexpr double FRAME = 0.02;
        cRecording whole;
        for (long frames = std::lround(seconds / FRAME); frames > 0; --frames)
        {
            m_Stage.DrawFrame();
            const cRecording part = m_Studio.Listen(FRAME);
            whole.m_Left.insert(whole.m_Left.end(), part.m_Left.begin(), part.m_Left.end());
            whole.m_Right.insert(whole.m_Right.end(), part.m_Right.begin(), part.m_Right.end());
            GameTimerServer().Refresh();
        }
        return whole;
    }

    /// Gives what has changed the time to take effect.
    double Loudness()
    {
        Listen(0.1);
        const cRecording heard = Listen(0.2);
        return Peak(heard.m_Left) + Peak(heard.m_Right);
    }

    bool IsHeard() { return Loudness() > 0.01; }

    cEffect& Play3d(const std::string& parameters, const tVec3<float>& place = {0, -90, 0})
    {
        return m_Stage.Play(MakeEffect("sound3d", "MinDistance = 20\n" + parameters, {}, 400), {place});
    }

    cEffectStage m_Stage{cEffectStage::eDevice::Real, 64, 48};
    cSoundStudio m_Studio;
};

TEST_F(EffectSound, PlainSoundNeedsAStartInViewAndItsLoopOutlivesTheStop)
{
    cEffect& effect = m_Stage.Load(MakeEffect("sound", "Sound = \"short.wav\"\nLooped = 1"));
    effect.m_hidden = true;
    effect.Start(true);
    effect.m_hidden = false;
    EXPECT_FALSE(IsHeard());

    effect.Start(true);
    effect.Stop(true);
    EXPECT_TRUE(IsHeard());

    effect.InitSubEffects();
    EXPECT_FALSE(IsHeard());
}

TEST_F(EffectSound, IsHeardFromItsSideOfTheScreenAndFadesWithDistance)
{
    cEffect& effect = Play3d("Sound = \"short.wav\"\nLooped = 1");
    const double near = Loudness();

    const tVec3<float> aside(15, -95, 0);
    ASSERT_GT(m_Stage.m_Camera.Project(aside).x, 32);
    effect.ClearPositions();
    auto& anchor = effect.AddPosition<Effect::cPosWorldSpace>(aside);
    Listen(0.5);
    const cRecording heard = Listen(0.2);
    EXPECT_GT(Peak(heard.m_Right), 1.2 * Peak(heard.m_Left));

    anchor.m_Position = {0, 700, 0};
    Listen(1);
    EXPECT_LT(Loudness(), near / 2);
}

TEST_F(EffectSound, LoopIsSilentWhileHiddenOrOutOfViewAndEndsWithTheEffect)
{
    cEffect& effect = Play3d("Sound = \"short.wav\"\nLooped = 1");
    EXPECT_TRUE(IsHeard());

    effect.m_hidden = true;
    EXPECT_FALSE(IsHeard());
    effect.m_hidden = false;
    EXPECT_TRUE(IsHeard());

    m_Stage.m_World.m_Scene = nullptr;
    EXPECT_FALSE(IsHeard());
    m_Stage.m_World.m_Scene = &m_Stage.m_Scene;
    EXPECT_TRUE(IsHeard());

    effect.Stop(true);
    EXPECT_FALSE(IsHeard());
}

TEST_F(EffectSound, OneShotWaitsForItsDelayAndFinishesAfterTheStop)
{
    cEffect& effect = Play3d("Sound = \"long.wav\"\nDelay = 0.5");
    EXPECT_NEAR(StartOfSound(Listen(0.8).m_Left), 0.55, 0.06);

    effect.Stop(true);
    EXPECT_TRUE(IsHeard());
}

TEST_F(EffectSound, RepeatsAtItsShareOfTheDuration)
{
    Play3d("Sound = \"short.wav\"\nLooped = 1\nEnableAutoRepeat = 1\nRepeatTime = 8");
    const tSignal heard = Listen(1.5).m_Left;

    for (const double start : {0.0, 0.5, 1.0})
    {
        EXPECT_GT(Peak(Cut(heard, start, start + 0.2)), 0.01) << start;
        EXPECT_LT(Peak(Cut(heard, start + 0.25, start + 0.48)), 0.001) << start;
    }
}

TEST_F(EffectSound, StaysSilentWithoutItsChanceItsInputsOrAListener)
{
    const std::string sound = "Sound = \"long.wav\"\n";
    for (const char* obstacle : {"Chance = 0", "Visible = 0", "EnableVolumeFactor = 1", "EnableVelocityParam = 1"})
        Play3d(sound + obstacle);
    Play3d(sound + "EnableVolumeFactor = 1").AddValue(-1);
    EXPECT_FALSE(IsHeard());

    m_Stage.m_World.m_Camera = nullptr;
    Play3d(sound + "EnableVolumeFactor = 1").AddValue(2.5f);
    EXPECT_FALSE(IsHeard());
    m_Stage.m_World.m_Camera = &m_Stage.m_Camera;
    EXPECT_TRUE(IsHeard());
}
} // namespace
