#include "COMMON/Sound/SoundServer.h"

#include "tests/COMMON/Sound/Support/SoundStudio.h"
#include "tests/Support/Sandbox.h"

#include <gtest/gtest.h>

using namespace Testing;

namespace
{
constexpr char SOUNDS[] = R"(
[German] { [Hallo] { File = hallo.wav } }
[English]
{
    [Greet] { file = ignored.wav
              File = one.wav
              FILEHUMAN = two.wav
              FileQuellan = quellan.wav }
    [Rare] { Chance = 30
             File = rare.wav }
    [Rare] { chance = 0
             File = usual.wav }
    [Beep] { File = low.wav }
    [MoveF] { File = low.wav }
    [MoveM] { File = high.wav }
    [LowHPF] { File = low.wav }
})";

class SoundServer : public testing::Test, public cSoundStudio
{
protected:
    void SetUp() override
    {
        WriteTone("low.wav", 500, 0.1);
        WriteTone("high.wav", 2000, 0.1);
        WriteFile("inf/sounds.inf", SOUNDS);
        m_Server.LoadSounds();
        m_Server.SetSituationQuery([this] { return m_Situation; });
    }

    double Hear(double hertz) { return LevelAt(Cut(Listen(0.2).m_Left, 0, 0.1), hertz); }

    cSoundServer& m_Server = cSoundServer::GetInstance();
    cSoundSituation m_Situation{.m_HasWorld = true, .m_Language = "ENGLISH", .m_RaceId = "Human"};
};
} // namespace

TEST_F(SoundServer, ChoosesAFileByLanguageRaceAndChance)
{
    const std::tuple<const char*, const char*, unsigned, const char*> cases[] = {
        {"greet", "Human", 0, "one.wav"},   {"Greet", "Human", 1, "two.wav"}, {"Greet", "Quellan", 1, "quellan.wav"},
        {"Greet", "Morvith", 0, ""},        {"Hallo", "Human", 0, ""},        {"Rare", "Human", 29, "rare.wav"},
        {"Rare", "Human", 30, "usual.wav"},
    };
    for (const auto& [name, race, draw, file] : cases)
    {
        m_Situation.m_RaceId = race;
        m_Engine.SetRandomSource([number = draw] { return number; });
        EXPECT_EQ(m_Server.ResolveFile(name), file) << name << ", " << race << ", " << draw;
    }

    m_Situation = {.m_Language = "English", .m_RaceId = "Quellan"};
    EXPECT_EQ(m_Server.ResolveFile("Greet"), "one.wav");
    EXPECT_EQ(m_Server.GetFirstFile("Rare"), "rare.wav");
}

TEST_F(SoundServer, EffectsAndSpeechKeepQuietInTheirOwnSituations)
{
    m_Engine.m_Volumes = {.SpeechVolume = 80, .EffectVolume = 60};
    const std::tuple<cSoundSituation, double, double> cases[] = {
        {{.m_HasWorld = true}, 30, 40},
        {{.m_HasWorld = false}, 0, 40},
        {{.m_HasWorld = true, .m_AnimationMode = true}, 0, 0},
        {{.m_HasWorld = true, .m_AdvisorSpeaking = true}, 30, 0},
    };
    for (const auto& [situation, effectVolume, speechVolume] : cases)
    {
        m_Situation = situation;
        m_Situation.m_Language = "English";
        m_Server.PlayEffect("Beep", 50);
        EXPECT_NEAR(Hear(500), ToneLevel(effectVolume), 0.001);
        m_Server.PlaySpeech("Beep", 50);
        EXPECT_NEAR(Hear(500), ToneLevel(speechVolume), 0.001);
    }
    EXPECT_EQ(m_Engine.GetLoadedBufferBytes(), 0u);
}

TEST_F(SoundServer, UnitsReplyInTheirVoiceUnlessTheyHaveReasonNotTo)
{
    const std::tuple<const char*, cReplyingUnit, double, double> cases[] = {
        {"Move", {.m_InShownSystem = true}, 500, 80},
        {"Move", {.m_InShownSystem = true, .m_Male = true}, 2000, 80},
        {"Move", {}, 500, 0},
        {"LowHP", {.m_InShownSystem = true, .m_UnderProduction = true}, 500, 0},
        {"Move", {.m_InShownSystem = true, .m_NoOrderReplies = true}, 500, 0},
        {"LowHP", {.m_InShownSystem = true, .m_NoOrderReplies = true}, 500, 80},
    };
    for (const auto& [reply, unit, hertz, volume] : cases)
    {
        m_Server.PlayUnitReply(reply, unit, 100);
        EXPECT_NEAR(Hear(hertz), ToneLevel(volume), 0.001) << reply;
    }
}
