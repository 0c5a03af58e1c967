#include "game/Settings/Options.h"
#include "COMMON/Graphics/Api/Queries.h"
#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/Platform/Os/SettingsStore.h"
#include "COMMON/Platform/Window/Window.h"
#include "COMMON/Sound/SoundEngine.h"
#include "COMMON/System/CommandLine.h"
#include "game/Settings/ProgramFlags.h"
#include "game/Settings/ProgramSettings.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

#include <functional>

namespace
{
cOptions& Restart()
{
    cOptions::Destroy();
    cOptions::Get().Load(true);
    return cOptions::Get();
}

std::filesystem::path StorePath()
{
    return Os::cSettingsStore(Os::GAME_SETTINGS_STORE).GetPath();
}
} // namespace

TEST(Options, SurviveARestart)
{
    cOptions& options = Restart();
    options.MusicVolume = 33.3f;
    options.ResolutionX = 1600;
    options.ResolutionY = 1200;
    options.LOD = 0;
    options.Difficulty = 2;
    options.Save(false);
    options.SetMPName("Ada");
    options.Gamma = 50;
    options.SetLastJoinIP("10.0.0.2");

    const cOptions& restarted = Restart();
    EXPECT_EQ(restarted.MusicVolume, 33.3f);
    EXPECT_EQ(cSoundEngine::Get().m_Volumes.MusicVolume, 33.3f);
    EXPECT_EQ(restarted.ResolutionX, 1600);
    EXPECT_EQ(restarted.LOD, 0);
    EXPECT_EQ(restarted.GetMPName(), "Ada");
    EXPECT_EQ(restarted.GetLastJoinIP(), "10.0.0.2");
    EXPECT_EQ(restarted.Gamma, 0) << "a setter stores only its own value";
    EXPECT_EQ(restarted.Difficulty, 1) << "that is the campaign's";
}

TEST(Options, DamagedValuesGiveTheDefaults)
{
    Testing::WriteFile(StorePath(), "\x01\xFF\nMusicVolume=nan\nSpeechVolume=loud\nResolutionX=0\nResolutionY=6x\n"
                                    "LOD=99999999999\nMPName=\nParticlesNum=17\n");

    const cOptions& options = Restart();
    EXPECT_EQ(options.MusicVolume, 100);
    EXPECT_EQ(options.SpeechVolume, 80);
    EXPECT_EQ(options.ResolutionX, 1024);
    EXPECT_EQ(options.ResolutionY, 768);
    EXPECT_EQ(options.LOD, 2);
    EXPECT_EQ(options.GetMPName(), CString(Os::LoginName()));
    EXPECT_EQ(options.ParticlesNum, 3) << "a number, held to its row";
}

TEST(Options, ValuesBeyondTheOptionsAreHeldToThemAndLoggedOnce)
{
    const struct
    {
        const char* m_Stored;
        std::function<bool(const cOptions&)> m_Taken;
        const char* m_Logged;
    } cases[] = {
        {"Gamma=100000", [](const cOptions& o) { return o.Gamma == 100; }, "Gamma=100000"},
        {"Gamma=-3", [](const cOptions& o) { return o.Gamma == 0; }, "Gamma=-3"},
        {"MusicVolume=250.5", [](const cOptions& o) { return o.MusicVolume == 100; }, "MusicVolume=250.5"},
        {"AutoSaveProbability=9", [](const cOptions& o) { return o.AutoSaveProbability == 4; }, "=9"},
        {"SaveLineStart=-1", [](const cOptions& o) { return o.SaveLineStart == 0; }, "SaveLineStart=-1"},
        {"ResolutionX=20000\nResolutionY=15000",
         [](const cOptions& o) { return o.ResolutionX == 1600 && o.ResolutionY == 1200; }, "ResolutionX=20000 and"},
        {"ResolutionX=1024\nResolutionY=65535",
         [](const cOptions& o) { return o.ResolutionX == 1024 && o.ResolutionY == 768; }, "ResolutionY=65535"},
        {"ResolutionX=800\nResolutionY=7",
         [](const cOptions& o) { return o.ResolutionX == 800 && o.ResolutionY == 600; }, "ResolutionY=7, which"},
        {"ResolutionX=1280\nResolutionY=800",
         [](const cOptions& o) { return o.ResolutionX == 1024 && o.ResolutionY == 768; }, "; 1024 x 768 is taken"},
    };
    for (const auto& c : cases)
    {
        Testing::WriteFile(StorePath(), std::string(c.m_Stored) + "\n");
        const cLogCapture debug(DebugLog);

        const cOptions& options = Restart();
        cOptions::Get().Load(false);

        EXPECT_TRUE(c.m_Taken(options)) << c.m_Stored;
        EXPECT_THAT(debug.GetLines(), testing::ElementsAre(testing::AllOf(testing::HasSubstr(c.m_Logged),
                                                                          testing::HasSubstr(StorePath().string()))))
            << c.m_Stored;
    }

    Testing::WriteFile(StorePath(), "Gamma=100\nResolutionX=1400\nResolutionY=1050\nMusicVolume=0\n");
    const cLogCapture debug(DebugLog);
    const cOptions& options = Restart();
    EXPECT_EQ(options.Gamma, 100);
    EXPECT_EQ(options.ResolutionX, 1400);
    EXPECT_THAT(debug.GetLines(), testing::IsEmpty()) << "the ends of a range and an offered size are taken";
}

// The graphics page lists only the sizes that the window's display holds; a size beyond them opened a window that
// the page then showed at its first size.
TEST(Options, AResolutionIsHeldToWhatTheWindowsDisplayOffers)
{
    cWindow window({.m_Title = "Test", .m_Hidden = true});
    std::vector<cDisplayMode> offered;
    cGfxApi::EnumDisplayModes(offered, window.GetDisplaySize());
    ASSERT_FALSE(offered.empty());
    ASSERT_LT(offered.back().Width, 1600) << "the test's display holds fewer sizes than the page can list";
    Testing::WriteFile(StorePath(), "ResolutionX=1600\nResolutionY=1200\n");
    const cLogCapture debug(DebugLog);

    GameWindowHandle = &window;
    const cOptions& options = Restart();
    GameWindowHandle = nullptr;

    EXPECT_EQ(options.ResolutionX, offered.back().Width);
    EXPECT_EQ(options.ResolutionY, offered.back().Height);
    EXPECT_THAT(debug.GetLines(), testing::ElementsAre(testing::HasSubstr("ResolutionX=1600 and ResolutionY=1200")));
    EXPECT_EQ(Restart().ResolutionX, 1600) << "before the window is open, every size";
}

TEST(Options, CampaignIsReadAlwaysAndWrittenOnlyWhenApplying)
{
    struct cHolder final : cCampaignOptionsHolder
    {
        cCampaignOptions GetOptions() const override { return m_Options; }
        void SetOptions(const cCampaignOptions& options) override { m_Options = options; }
        cCampaignOptions m_Options = {.Difficulty = 0, .RandomEventProbability = 3};
    } holder;
    cOptions& options = cOptions::Get();
    options.m_Campaign = &holder;

    options.Load(false);
    EXPECT_EQ(options.RandomEventProbability, 3);
    options.Difficulty = 2;
    options.Save(false);
    EXPECT_EQ(holder.m_Options.Difficulty, 0);
    options.Save(true);
    EXPECT_EQ(holder.m_Options.Difficulty, 2);
}

TEST(Options, FailedSaveIsAWarning)
{
    const cLogCapture warnings(WarningLog);
    std::filesystem::create_directories(StorePath());

    cOptions::Get().Save(false);

    EXPECT_THAT(warnings.GetText(), testing::HasSubstr(StorePath().string()));
}

TEST(ProgramSettings, CommandLineOverridesTheFileBothWays)
{
    Testing::WriteFile("inf/program.inf",
                       "[Screen] { FullScreen = 1\n DisableGameSpy = 1 }\n[Sound] { NoSound = 1 }\n");
    cCommandLine::Get().SetText("/fullscreen=0 /SkipStartScreen=1 /Load=Save\\first.dat");

    const cProgramSettings settings = cProgramSettings::Load();

    EXPECT_FALSE(settings.FullScreen);
    EXPECT_TRUE(settings.SkipStartScreen);
    EXPECT_TRUE(settings.DisableGameSpy);
    EXPECT_TRUE(settings.NoSound);
    EXPECT_EQ(settings.m_SaveToLoad, "Save\\first.dat");
    EXPECT_EQ(settings.m_Title, "Brellomont");
}
