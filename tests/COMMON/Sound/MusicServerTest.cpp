#include "COMMON/Sound/Music/MusicServer.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "tests/COMMON/Platform/Media/Support/Encoding.h"
#include "tests/COMMON/Sound/Support/SoundStudio.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

using namespace Testing;

namespace
{
constexpr int PEACE_HERTZ = 400;
constexpr int ALERT_HERTZ = 700;
constexpr int SKIRMISH_HERTZ = 1100;
constexpr int GREAT_BATTLE_HERTZ = 1900;

class MusicServer : public testing::Test, public cSoundStudio
{
protected:
    /// Leaves the music of peace playing, faded in, at a whole second.
    void StartMusic(const std::string& settings = "")
    {
        WriteTone("peace.wav", PEACE_HERTZ, 30);
        WriteTone("alert.wav", ALERT_HERTZ, 6);
        WriteFile("inf/cachedsounds.inf", "[Sounds] { Any = alert.wav }");
        WriteFile("inf/Music.inf",
                  settings +
                      "\n[Levels] { [A] { Level = 1\n File = peace.wav } [B] { Level = 2\n File = alert.wav } }");
        Server().SetSituationQuery([this] { return m_Situation; });
        Server().Start();
        EXPECT_EQ(Peak(Listen(1).m_Left), 0);
        Server().m_Running = true;
        m_FadeIn = Listen(3).m_Left;
    }

    static void WriteBattleTracks()
    {
        EncodeTone("Music/Battle/Battle2-level1.mp2", SKIRMISH_HERTZ, 8, "-b:a 128k");
        EncodeTone("Music/Battle/Battle2-level3.mp2", GREAT_BATTLE_HERTZ, 8, "-b:a 128k");
    }

    /// The volume in percent at which a track is heard around a moment.
    static double VolumeAt(const tSignal& heard, int hertz, double seconds)
    {
        return 100 * std::exp2(2 * std::log10(LevelAt(Cut(heard, seconds - 0.02, seconds + 0.02), hertz) / 0.5));
    }

    /// Below this a track is absent; its neighbours leak into the measurement.
    static constexpr double SILENT = 6;

    static cMusicServer& Server() { return cMusicServer::Get(); }

    cMusicSituation m_Situation{.m_HasWorld = true, .m_Units = 10};
    tSignal m_FadeIn;
};

std::string Choose(cPlaylist& playlist, int count)
{
    std::string tracks;
    for (int i = 0; i < count; ++i)
        tracks += playlist.ChooseTrack(i == 0).Str();
    return tracks;
}
} // namespace

TEST(MusicSettings, RatesTheSituation)
{
    using enum eMissionEndScreen;
    const std::pair<cMusicSituation, int> cases[] = {
        {{false, true, Lost, 10, 10}, 1},     {{true, true, Lost, 10, 10}, 0}, {{true, false, Lost, 10, 10}, -1},
        {{true, false, Other, 10, 10}, 1},    {{true, false, None, 0, 0}, 1},  {{true, false, None, 0, 0, true}, 2},
        {{true, false, None, 1, 1, true}, 3}, {{true, false, None, 11, 2}, 3}, {{true, false, None, 10, 2}, 4},
        {{true, false, None, 3, 3}, 4},       {{true, false, None, 10, 4}, 5},
    };
    for (const auto& each : cases)
        EXPECT_EQ(cMusicSettings().RateSituation(each.first), each.second) << &each - cases;
}

TEST(Playlist, KeepsItsOrderOrNeverRepeats)
{
    cSoundEngine::Get().SetRandomSource([next = 0u]() mutable { return 3 + 2 * (next++ % 2); });
    const auto load = [](const char* text) { return cPlaylist(cInfAnalyzer::FromText(text).GetRootSection(), 2); };
    cPlaylist ordered = load("MustBeginWithTheFirst = 1\n File = a\n File = b\n File = c\n File = d");
    cPlaylist shuffled = load("File = a\n File = b\n File = c\n File = d");
    cPlaylist same = load("File = a\n File = a");
    cPlaylist empty = load("Level = -1");

    EXPECT_EQ(Choose(ordered, 7), "abcdbcd");
    EXPECT_EQ(Choose(ordered, 2), "ab");
    EXPECT_EQ(Choose(shuffled, 4), "dbdb");
    EXPECT_EQ(Choose(same, 3), "aaa");
    EXPECT_THAT([&] { Choose(empty, 1); },
                testing::ThrowsMessage<cException>(testing::StrEq("MusicServer couldn't find level -1")));
}

TEST_F(MusicServer, FadesInAndCrossFadesBetweenCalmLevelsAndRepeatsATrack)
{
    StartMusic();
    EXPECT_NEAR(VolumeAt(m_FadeIn, PEACE_HERTZ, 1.125), 50, 2);
    EXPECT_EQ(m_Engine.GetLoadedBufferBytes(), 88200u * (6 + 3));

    Server().m_ConsoleOverride = 2;
    Server().SetLevelOverride(1);
    const tSignal heard = Listen(7).m_Left;
    const double cases[][3] = {{1.2, 70, 30}, {2, 70, 70}, {2.8, 30, 70}, {5, 0, 100}, {6.5, 0, 100}};
    for (const auto& [seconds, outgoing, incoming] : cases)
    {
        EXPECT_NEAR(VolumeAt(heard, PEACE_HERTZ, seconds), outgoing, 3) << seconds;
        EXPECT_NEAR(VolumeAt(heard, ALERT_HERTZ, seconds), incoming, 3) << seconds;
    }
    EXPECT_THAT(
        Server().DrawDebugText().Str(),
        testing::MatchesRegex(R"(Music1: alert.wav \(-5sec\) - 1.% - Vol: 100#b#Music2:  \(-0sec\) - 0%#b#)"
                              R"(Music3:  \(-0sec\) - 0%#b#Level: 2 \(Override: 1\), LevelOld: 2, SongTimer: 0.9.)"));
}

TEST_F(MusicServer, BattleMusicFollowsTheBattle)
{
    WriteBattleTracks();
    m_Engine.SetRandomSource([] { return 1u; });
    StartMusic("HanyBattleZene = 2");

    // The level is rated within a second; the battle then cuts in with a fade of one second.
    m_Situation.m_Fighting = 1;
    tSignal heard = Listen(3).m_Left;
    EXPECT_NEAR(VolumeAt(heard, PEACE_HERTZ, 1.5), 69, 4);
    EXPECT_NEAR(VolumeAt(heard, SKIRMISH_HERTZ, 1.5), 69, 4);
    EXPECT_LT(VolumeAt(heard, PEACE_HERTZ, 2.5), SILENT);

    // A heavier battle waits for the track's last second, in which both play at full volume.
    m_Situation.m_Fighting = 5;
    heard = Listen(7).m_Left;
    EXPECT_LT(VolumeAt(heard, GREAT_BATTLE_HERTZ, 4.5), SILENT);
    EXPECT_NEAR(VolumeAt(heard, SKIRMISH_HERTZ, 5.4), 100, 2);
    EXPECT_NEAR(VolumeAt(heard, GREAT_BATTLE_HERTZ, 5.4), 100, 2);
    EXPECT_LT(VolumeAt(heard, SKIRMISH_HERTZ, 6.5), SILENT);

    // Peace waits for the track's last four seconds.
    m_Situation.m_Fighting = 0;
    heard = Listen(7).m_Left;
    EXPECT_LT(VolumeAt(heard, PEACE_HERTZ, 1.5), SILENT);
    EXPECT_NEAR(VolumeAt(heard, PEACE_HERTZ, 3.75), 69, 4);
    EXPECT_NEAR(VolumeAt(heard, PEACE_HERTZ, 6.5), 100, 2);
    EXPECT_THAT(m_Errors, testing::IsEmpty());
}

TEST_F(MusicServer, OverrideAndMissionEndDoNotWaitAndAFadeOfZeroSwitches)
{
    WriteBattleTracks();
    m_Engine.SetRandomSource([] { return 1u; });
    StartMusic("HanyBattleZene = 2\n FadeTimeBattle = 0\n FadeTimeNormal = 0");

    for (const auto& [level, hertz] : {std::pair(3, SKIRMISH_HERTZ), std::pair(5, GREAT_BATTLE_HERTZ)})
    {
        Server().SetLevelOverride(level);
        const tSignal heard = Listen(1).m_Left;
        EXPECT_NEAR(VolumeAt(heard, hertz, 0.1), 100, 2) << level;
        EXPECT_LT(VolumeAt(heard, PEACE_HERTZ, 0.1), SILENT);
    }

    Server().SetLevelOverride(cMusicServer::NO_OVERRIDE);
    m_Situation.m_MissionEnd = eMissionEndScreen::Other;
    EXPECT_NEAR(VolumeAt(Listen(1.2).m_Left, PEACE_HERTZ, 1.1), 100, 2);
}

TEST_F(MusicServer, SilencePauseVolumeAndStop)
{
    StartMusic();

    Server().m_SilenceTarget = 1;
    EXPECT_NEAR(VolumeAt(Listen(1.1).m_Left, PEACE_HERTZ, 0.5), 50, 2);
    EXPECT_EQ(Peak(Listen(0.1).m_Left), 0);
    Server().m_SilenceTarget = 0;
    Listen(1.1);

    Server().Pause();
    EXPECT_EQ(Peak(Listen(1).m_Left), 0);
    Server().ResumeWithFadeIn();
    EXPECT_NEAR(VolumeAt(Listen(3).m_Left, PEACE_HERTZ, 1.125), 50, 2);

    m_Engine.m_Volumes.MusicVolume = 0;
    EXPECT_EQ(Peak(Cut(Listen(1).m_Left, 0.1, 1)), 0);
    m_Engine.m_Volumes.MusicVolume = 40;
    Server().m_VolumeChanged = true;
    Server().Resume();
    EXPECT_NEAR(VolumeAt(Listen(0.2).m_Left, PEACE_HERTZ, 0.1), 40, 1);

    Server().Stop();
    Server().m_Running = true;
    Server().Resume();
    EXPECT_EQ(Peak(Listen(2).m_Left), 0);
}
