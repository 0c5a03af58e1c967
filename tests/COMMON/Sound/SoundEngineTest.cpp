#include "COMMON/Sound/MultiEffect3D.h"
#include "COMMON/Sound/SoundEffect3DFX.h"
#include "COMMON/Sound/SoundErrorReporter.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "tests/COMMON/Platform/Media/Support/Encoding.h"
#include "tests/COMMON/Sound/Support/SoundStudio.h"
#include "tests/Support/Process.h"

#include <gmock/gmock.h>

using namespace Testing;
using testing::HasSubstr;

namespace
{
tSoundHandle<cSoundEffect> Start(const char* file, int flags, const char* category = "Effect")
{
    auto effect = tSoundHandle<cSoundEffect>::Create(file, 100, flags, 0, category);
    effect->Play();
    return effect;
}

class SoundEngine : public testing::Test, public cSoundStudio
{
protected:
    void SetUp() override
    {
        WriteTone("low.wav", 500, 0.5);
        WriteTone("high.wav", 2000, 0.5);
    }

    double Hear(double hertz) { return LevelAt(Cut(Listen(0.06).m_Right, 0.01, 0.05), hertz); }

    const cInfAnalyzer m_File =
        cInfAnalyzer::FromText("Click = low.wav, high.wav\n ClickChance = 30\n ClickLooped = 0.7\n"
                               "Hum = low.wav\n HumLooped = 1\n");
    const cIASection& m_Section = m_File.GetRootSection();
};
} // namespace

TEST_F(SoundEngine, CategoryVolumeReachesItsLiveEffectsScaledByTheirDefinitions)
{
    cMultiEffect hum(m_Section, "Hum");
    hum.Play();
    hum.Volume = 50;
    const auto speech = Start("high.wav", SOUND_LOOPED, "Speech");
    m_Engine.SetCategoryVolume("Speech", 10);
    EXPECT_NEAR(Hear(2000), ToneLevel(100), 0.001);

    m_Engine.SetCategoryVolume("SPEECH", 60);
    m_Engine.SetCategoryVolume("Effect", 80);
    EXPECT_NEAR(Hear(2000), ToneLevel(60), 0.001);
    EXPECT_NEAR(Hear(500), ToneLevel(40), 0.001);

    m_Engine.StopAllSounds();
    EXPECT_FALSE(hum.IsPlaying() || speech->IsPlaying());
    EXPECT_EQ(Peak(Listen(0.01).m_Left), 0);
}

TEST_F(SoundEngine, CountsEffectsAndFilesAndReleasesOneEffectAPass)
{
    WriteTone("long.wav", 500, 12);
    {
        const auto playing = Start("long.wav", 0);
        const auto paused = Start("long.wav", 0, "Speech");
        const auto positioned = Start("long.wav", 0, "Effect3D");
        paused->Pause();
        m_Engine.RunPass();
        m_Engine.StopAll3DSounds();
        m_Engine.RunPass();
        EXPECT_EQ(m_Engine.DrawStatistics(), "3D Effects: 1 (0 Active, 0 Paused, 1 Stopped) in 1 Files in 1.01 Mb#b#"
                                             "2D Effects: 2 (1 Active, 1 Paused, 0 Stopped) in 1 Files in 0.51 Mb");
    }

    for (const size_t files : {2, 1, 0})
    {
        m_Engine.RunPass();
        EXPECT_EQ(m_Engine.GetLoadedBufferBytes(), files * 12 * 88200);
    }
}

TEST_F(SoundEngine, DefinitionPlaysOneAlternativeByItsChance)
{
    std::vector<unsigned> draws{1, 129, 30};
    m_Engine.SetRandomSource([&] {
        const unsigned draw = draws.at(draws.size() - 1);
        draws.pop_back();
        return draw;
    });
    m_Engine.m_Volumes.EffectVolume = 50;
    cMultiEffect(m_Section, "Absent").Play();
    cMultiEffect click(m_Section, "click");

    click.Play();
    EXPECT_FALSE(click.IsPlaying());
    click.Play();
    click.Play();
    EXPECT_NEAR(Hear(2000), ToneLevel(50), 0.001);
    click.Stop();
    EXPECT_NEAR(Hear(2000), 0, 0.001);
}

TEST_F(SoundEngine, OneShotOutlivesItsDefinitionButALoopDoesNot)
{
    m_Engine.SetRandomSource([] { return 0u; });
    cMultiEffect(m_Section, "Hum").Play();
    EXPECT_EQ(Peak(Listen(0.1).m_Left), 0);

    cMultiEffect(m_Section, "Click").Play();
    EXPECT_NEAR(EndOfSound(Listen(1).m_Left), 0.5, 0.001);
    EXPECT_EQ(m_Engine.GetLoadedBufferBytes(), 0u);
}

TEST_F(SoundEngine, PositionedDefinitionNegatesOnlyLaterPositions)
{
    m_Engine.m_Volumes.EffectVolume = 50;
    cMultiEffect3D hum(m_Section, "Hum", {50, 0, 0}, Vec3Zero);
    hum.SetVolume(80);
    hum.SetMaxDistance(100);
    hum.Play();
    EXPECT_NEAR(Hear(500), ToneLevel(20), 0.0005);

    hum.SetPosition(50, 0, 0);
    for (int step = 0; step < 100; ++step)
        hum.Update();
    EXPECT_NEAR(Hear(500), 0, 0.0005);
    EXPECT_NEAR(LevelAt(Listen(0.1).m_Left, 500), ToneLevel(20), 0.0005);
}

TEST_F(SoundEngine, ErrorsOfOtherThreadsWaitForTheMainThread)
{
    std::thread([] { ReportSoundError("Bad %s", "luck"); }).join();
    EXPECT_THAT(m_Errors, testing::IsEmpty());
    Start("low.wav", 0);
    EXPECT_THAT(m_Errors, testing::ElementsAre("Bad luck"));
}

TEST(SoundEngineOnDevice, FatalErrorEndsTheProgram)
{
    cChildProcess program([] {
        cSoundEngine::Get().Start();
        Start("gone.wav", 0);
        return 0;
    });
    EXPECT_EQ(program.Wait(), 255);
}

TEST(SoundEngineOnDevice, WithoutADeviceEverythingIsInert)
{
    setenv("SDL_AUDIODRIVER", "absent", true);
    cSoundEngine::Get().Start();
    EXPECT_TRUE(cSoundEngine::Get().SoundOff);

    const auto effect = tSoundHandle<cSoundEffect3DFX>::Create("gone.wav", 100, 1, Vec3Zero, Vec3Zero, 0, "Effect3D");
    effect->GetFXSet().SetEffectEnabled(INSERT_ECHO, true);
    effect->Play();
    effect->SetPosition(1, 2, 3);
    effect->Update();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(effect->GetProgress(), 100);
    EXPECT_THAT(cSoundEngine::Get().DrawStatistics().Str(), HasSubstr("3D Effects: 0"));
}

TEST(SoundEngineOnDevice, SoundsComeAndGoAgainstTheRunningWorker)
{
    WriteTone("click.wav", 500, 0.02);
    EncodeTone("music.mp2", 440, 4);
    cSoundEngine& engine = cSoundEngine::Get();
    engine.Start();
    ASSERT_TRUE(engine.IsActive());

    for (int round = 0; round < 40; ++round)
    {
        Start("click.wav", 0).ReleaseWhenDone();
        const auto music = Start("music.mp2", SOUND_STREAMED | SOUND_PCM_COPY, "Music");
        const auto hum = tSoundHandle<cSoundEffect3DFX>::Create("click.wav", 100, 1, Vec3Zero, Vec3Zero, 0, "Effect3D");
        music->SetFrequency(200000);
        hum->Play();
        for (int step = 0; step < 8; ++step)
        {
            // Lets the worker mix between the changes, so that each meets it at another point of its round.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            hum->SetPosition(static_cast<float>(step % 2 * 20), 0, 0);
            hum->GetFXSet().SetEffectEnabled(INSERT_REVERB, step % 2 == 0);
            engine.SetCategoryVolume("Music", music->GetCurrentSample() % 100);
            engine.DrawStatistics();
        }
        if (round % 3 == 0)
            engine.StopAllSounds();
        music->Play();
    }
    EXPECT_TRUE(WaitUntil(
        [&] { return engine.DrawStatistics().Contains("2D Effects: 0") && engine.GetLoadedBufferBytes() == 0; }));

    const auto survivor = Start("music.mp2", SOUND_STREAMED);
    engine.SoundOff = true;
    cSoundEngine::Destroy();
    survivor->Play();
    EXPECT_FALSE(survivor->IsPlaying());
}
