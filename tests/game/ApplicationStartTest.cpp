#include "game/Application.h"

#include "COMMON/Datatypes/AtExit.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "game/GUI/GuiHelper.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/StarterContent.h"
#include "tests/game/Support/ApplicationStart.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace
{
/// Starts the program as its entry does, with the save that /Load names; what the save needs is made before the start
/// of the game, when the window and the services stand.
void StartWithSave(const CString& save, const std::function<void()>& prepare = {})
{
    cApplication& application = cApplication::Get();
    application.m_SaveToLoad = save;
    application.NoSound = true;
    application.OpenWindow();
    application.SystemInit();
    if (prepare)
        prepare();
    application.StartGame();
}
} // namespace

TEST(Application, ALevelNamedOnTheCommandLineStartsOnTheClockOfEveryOtherStart)
{
    Testing::UseStarterContent();
    Testing::StartApplicationWithLevel("game_inf/Levels/Tarrow/level.inf");
    ASSERT_TRUE(cGame::Get().GetWorld());

    // A level's start sets the game clock back, so that its channels run first in the order of their numbers, as
    // they do after the start of a session, of the next mission or of a restart; a program that has not started a
    // level yet holds them the other way round.
    const cTimerServer::cClock clock = GameTimerServer().GetClock();
    EXPECT_EQ(clock.m_Time, 0);
    ASSERT_FALSE(clock.m_Channels.empty());
    EXPECT_EQ(clock.m_Channels.front().m_Channel, 0);
    EXPECT_EQ(clock.m_Channels.back().m_Channel, static_cast<int>(clock.m_Channels.size()) - 1);

    // The level goes while the servers that its groups lean on still stand, as the program's own end takes it down.
    cGame::Get().CloseWorld();
}

TEST(Application, ASaveNamedOnTheCommandLineIsPlayedOnInPlaceOfTheStartScreen)
{
    Testing::UseStarterContent();
    // The name of the file in the folder Save, without its extension.
    StartWithSave("04 Duel", [] {
        std::filesystem::create_directories("Save");
        cGame::Get().StartLevel("game_inf/Levels/TestDuel/level.inf", 2, 1, 0, "");
        cGame::Get().StartPlay();
        cGame::Get().SaveGame("Save/04 Duel.dat");
        cGame::Get().CloseWorld();
        cGameDataHolder::Destroy();
    });
    ASSERT_TRUE(cGame::Get().GetWorld());
    EXPECT_EQ(cGameDataHolder::Get().m_LevelName, "Test duel");
    EXPECT_TRUE(cGame::Get().m_MenuPaused);
    EXPECT_EQ(cGuiHelper::Get().m_CurrentScreen, SCREEN_STARMAP);
    cGame::Get().CloseWorld();
}

TEST(Application, ASaveOnTheCommandLineThatCannotBeReadIsNamedAndTheStartScreenFollows)
{
    Testing::UseStarterContent();
    std::filesystem::create_directories("Save");
    Testing::WriteFile("Save/05 Damaged.dat", "no saved game");
    for (const char* name : {"Save/05 Damaged.dat", "no such save", "missing/folder/game.dat"})
    {
        testing::internal::CaptureStderr();
        StartWithSave(name);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_THAT(
            told, testing::HasSubstr(
                      CStringFormat("The saved game \"%s\" named on the command line cannot be loaded: ", name).Str()));
        // The file is named once, as the player wrote it, not again as the game resolved it.
        std::string resolved = name;
        std::replace(resolved.begin(), resolved.end(), '/', '\\');
        if (resolved != name)
        {
            EXPECT_THAT(told, testing::Not(testing::HasSubstr(resolved))) << told;
        }
        EXPECT_FALSE(cGame::Get().m_LevelInPlay) << "the start screen plays its demo";
        EXPECT_EQ(cGuiHelper::Get().m_CurrentScreen, SCREEN_START);
        // The demo's level goes while the servers that its groups lean on still stand.
        cGame::Get().CloseWorld();
        AtExitRun();
    }
}

TEST(Application, AFaultOfTheScriptKeptBesideASaveOnTheCommandLineNamesThatFile)
{
    Testing::UseStarterContent();
    testing::internal::CaptureStderr();
    StartWithSave("games/story.dat", [] {
        std::filesystem::create_directories("games");
        cGame::Get().StartLevel("game_inf/Levels/TestScriptsAF/level.inf", 2, 1, 0, "");
        cGame::Get().StartPlay();
        cGame::Get().SaveGame("games/story.dat");
        cGame::Get().CloseWorld();
        cGameDataHolder::Destroy();
        // The script stays tied to its save, and breaks off in its second line.
        const std::string companion = Testing::ReadFile("games/story.dat.scp");
        Testing::WriteFile("games/story.dat.scp", companion.substr(0, companion.find('>') + 1) + "\n<Command>ADDMONEY");
    });
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("The saved game \"games/story.dat\" named on the command line cannot be loaded: "
                                   "games/story.dat.scp: line 2: "));
    EXPECT_EQ(cGuiHelper::Get().m_CurrentScreen, SCREEN_START);
    cGame::Get().CloseWorld();
    AtExitRun();
}
