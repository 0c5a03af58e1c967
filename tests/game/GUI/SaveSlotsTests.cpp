#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Os/Clock.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/Options/OptionsScreen.h"
#include "game/GUI/SaveSlots.h"
#include "game/GUI/ScreensGameUI.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Save/DesyncState.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/World.h"
#include "game/Settings/Options.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/StarterContent.h"
#include "tests/game/GUI/Support/StarterInterface.h"
#include "tests/game/GameLogic/Support/SaveImages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace
{
constexpr const char* LEVEL = "game_inf/Levels/TestDuel/level.inf";

/// The starter duel in play, with a folder of saves that other slots and an older autosave already fill.
class SaveSlots : public testing::Test
{
protected:
    SaveSlots()
    {
        Testing::UseStarterContent();
        StartSimulation();
        cGame::Get().StartLevel(LEVEL, 2, 1, 0, "");
        cGame::Get().StartPlay();
        // The starter content links the program's own Save folder, once the game has made one: this one is ours.
        fs::remove("Save");
        fs::create_directories("Save");
        for (const char* file : {"Save/02 Nebula - Autosave.dat", "Save/03 QuickSave.dat", "Save/04 Base.dat"})
            Testing::WriteFile(file, "an older save");
        cOptions::Get().AutoSaveProbability = 1;
    }

    ~SaveSlots() override
    {
        cOptions::Get().AutoSaveProbability = 2;
        if (cGame* game = cGame::GetIfExists())
            game->CloseWorld();
    }

    /// The names of the folder's files, sorted.
    static std::vector<std::string> SaveFiles()
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator("Save"))
            if (entry.is_regular_file())
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    /// Writes "Second", the duel under another name with an empire left without its money, which its start refuses;
    /// returns the level mended.
    static std::string WriteSecondLevelThatItsStartRefuses()
    {
        std::string level = Testing::ReadFile(LEVEL);
        const std::string name = "LevelName = \"Test duel\"";
        level.replace(level.find(name), name.size(), "LevelName = \"Second duel\"");
        const std::string mended = level;
        level.replace(level.find("Money = 5000"), 12, "");
        Testing::WriteFile("game_inf/Levels/Second/level.inf", level);
        return mended;
    }

    cManualClock m_Clock;
    cNullGraphics m_Graphics;
};

/// The interface's save ahead of a level's start, as the screens' interface makes it, beside the null one's rest.
struct cSavingUI final : cNullGameUI
{
    cSavingUI() { SetGameUI(this); }
    ~cSavingUI() override { SetGameUI(nullptr); }
    void SaveAheadOfLevelStart(const CString& nextLevelName) override
    {
        cSaveSlots::SaveAheadOfLevelStart(nextLevelName);
    }
};
} // namespace

TEST_F(SaveSlots, AutosaveIsTheLevelsOneFileOfSlotTwoAndLeavesTheOtherSlots)
{
    cSaveSlots::AutoSave();
    EXPECT_EQ(SaveFiles(),
              (std::vector<std::string>{"02 Test duel - Autosave.dat", "03 QuickSave.dat", "04 Base.dat"}));
    EXPECT_GT(fs::file_size("Save/02 Test duel - Autosave.dat"), 100u) << "a whole game, not the older save";

    cGameDataHolder::Get().m_LevelName = "";
    cSaveSlots::AutoSave();
    EXPECT_EQ(SaveFiles(),
              (std::vector<std::string>{"02 #iUNKNOWN_LEVEL# - Autosave.dat", "03 QuickSave.dat", "04 Base.dat"}));
}

TEST_F(SaveSlots, TheLevelStartSaveIsSlotOneAndAnyLevelNameStaysOneFileName)
{
    Testing::WriteFile("Save/01 Older - Level start.dat", "an older save");
    cSaveSlots::SaveLevelStart();
    EXPECT_EQ(SaveFiles(), (std::vector<std::string>{"01 Test duel - Level start.dat", "02 Nebula - Autosave.dat",
                                                     "03 QuickSave.dat", "04 Base.dat"}));

    for (const auto& [level, file] :
         {std::pair{"../up", "01 -.-up - Level start.dat"}, std::pair{"a/b\\c:d", "01 a-b-c-d - Level start.dat"},
          std::pair{"tab\tname", "01 tab-name - Level start.dat"},
          std::pair{"Zo\xEB's run", "01 Zo\xC3\xAB's run - Level start.dat"}})
    {
        cGameDataHolder::Get().m_LevelName = level;
        cSaveSlots::SaveLevelStart();
        EXPECT_TRUE(fs::exists(fs::path("Save") / file)) << level;
    }
    EXPECT_FALSE(fs::exists("up - Level start.dat"));

    cOptions::Get().AutoSaveProbability = 0;
    cGameDataHolder::Get().m_LevelName = "Off";
    cSaveSlots::SaveLevelStart();
    EXPECT_FALSE(fs::exists("Save/01 Off - Level start.dat")) << "with the autosave switched off";
}

// A next mission that only its own start refuses, met as the game moves on to it, used to cost the mission won
// before it: the game went to the menu with nothing saved. It leaves the level-start save of the game as it left,
// which the saves page lists and which, loaded once the mission is mended, goes on to that mission.
TEST_F(SaveSlots, ANextLevelThatItsStartRefusesInPlayLeavesALevelStartSaveThatGoesOnToIt)
{
    const cSavingUI ui;
    const std::string mended = WriteSecondLevelThatItsStartRefuses();
    cGame& game = cGame::Get();
    cGameDataHolder::Get().m_NextLevelName = "Second";
    game.SetExitGameNeed(cGame::EXIT_NEXT_LEVEL, false);
    game.ExitGameStateCheck();
    ASSERT_FALSE(game.GetWorld()) << "the next level is refused at its start";

    const std::string save = "01 Second duel - Level start.dat";
    EXPECT_THAT(SaveFiles(), testing::Contains(save));
    EXPECT_EQ(cOptionsScreen::SlotFromFileName(save.c_str()), 1) << "listed in the level-start slot";

    fs::remove("game_inf/Levels/Second/level.inf");
    Testing::WriteFile("game_inf/Levels/Second/level.inf", mended);
    cSaveSlots::LoadSinglePlayer(CString("Save/") + save.c_str());
    EXPECT_EQ(game.m_ExitGameState, cGame::EXIT_NEXT_LEVEL);
    game.ExitGameStateCheck();
    ASSERT_TRUE(game.GetWorld());
    EXPECT_EQ(game.GetWorld()->m_ScenarioFileName, CString("game_inf/Levels/Second/level.inf"));
    EXPECT_EQ(cGameDataHolder::Get().m_LevelName, CString("Second duel"));
}

// The transfer's own save ahead is written at its end, from its room level; a room that did not start left nothing
// to save, and a next mission that its start then refused cost the mission won before the transfer. The game saves
// as it leaves the won mission for the transfer, and that save, loaded, goes to the transfer again.
TEST_F(SaveSlots, AWonLevelLeftForTheTransferIsKeptWhenNeitherTheRoomNorTheNextLevelStarts)
{
    const cSavingUI ui;
    const std::string mended = WriteSecondLevelThatItsStartRefuses();
    cGame& game = cGame::Get();
    cGameDataHolder& holder = cGameDataHolder::Get();
    holder.m_NextLevelName = "Second";
    // The screens' transfer starts its room here; without the screens there is none, as when the room is refused.
    game.SetExitGameNeed(cGame::EXIT_TO_TRANSFER, false);
    game.ExitGameStateCheck();
    ASSERT_FALSE(game.GetWorld());
    holder.ScheduleTransferEnd();
    ASSERT_FALSE(game.GetWorld()) << "the next level is refused at its start";

    const std::string save = "01 Second duel - Level start.dat";
    ASSERT_THAT(SaveFiles(), testing::Contains(save));

    fs::remove("game_inf/Levels/Second/level.inf");
    Testing::WriteFile("game_inf/Levels/Second/level.inf", mended);
    cSaveSlots::LoadSinglePlayer(CString("Save/") + save.c_str());
    ASSERT_TRUE(game.GetWorld());
    EXPECT_EQ(game.GetWorld()->m_ScenarioFileName, CString(LEVEL)) << "the won level";
    EXPECT_EQ(game.m_ExitGameState, cGame::EXIT_TO_TRANSFER);
    game.ExitGameStateCheck();
    // The load made the campaign's data anew.
    cGameDataHolder::Get().ScheduleTransferEnd();
    ASSERT_TRUE(game.GetWorld());
    EXPECT_EQ(game.GetWorld()->m_ScenarioFileName, CString("game_inf/Levels/Second/level.inf"));
}

// The save that the game writes as it leaves the transfer for the next mission loads with the star map asked for, and
// the next mission's start takes the star map down with the world that it replaces: asking for the star map once
// more then showed nothing, and the mission played on without its screens.
TEST_F(SaveSlots, ASaveWrittenOnTheWayFromTheTransferGoesOnToTheNextLevelWithTheStarMapShown)
{
    // The test's interface is its own, and its letters the starter fonts: neither is written through the links into
    // the built program's folder.
    Testing::OwnTheInterfaceFolder();
    cText::Get().LoadFonts();
    Testing::LoadInterface("[GameViewport] { } [Starmap] { }");
    // The screens' interface for the screens that it shows; what only the full interface holds does nothing here.
    struct cShowingUI final : cScreensGameUI
    {
        cShowingUI() { SetGameUI(this); }
        ~cShowingUI() override { SetGameUI(nullptr); }
        void BeginLoadingScreen() override {}
        void BeginSavingScreen() override {}
        void DrawLoadingScreen(int) override {}
        void EndLoadingScreen() override {}
        void ApplyOptions() override {}
        void ArmLevelStartSave() override {}
        void SetViewportScene(cScene*) override {}
    } ui;
    std::string level = Testing::ReadFile(LEVEL);
    const std::string name = "LevelName = \"Test duel\"";
    level.replace(level.find(name), name.size(), "LevelName = \"Second duel\"");
    Testing::WriteFile("game_inf/Levels/Second/level.inf", level);
    cGame& game = cGame::Get();
    cGameDataHolder::Get().m_NextLevelName = "Second";
    game.SaveAheadOfNextLevel(cGame::EXIT_TRANSFER_END);

    cSaveSlots::LoadSinglePlayer("Save/01 Second duel - Level start.dat");
    ASSERT_EQ(game.m_ExitGameState, cGame::EXIT_TRANSFER_END);
    game.ExitGameStateCheck();
    ASSERT_TRUE(game.GetWorld());
    EXPECT_EQ(game.GetWorld()->m_ScenarioFileName, CString("game_inf/Levels/Second/level.inf"));
    EXPECT_TRUE(ui.IsScreenActive(GAME_SCREEN_STARMAP));
}

TEST_F(SaveSlots, AReplacedSaveTakesItsScriptsStateAlongAndLeavesNoneOfAnotherLevel)
{
    // Scripts of saves of this version lie under the save's whole name, those of the version before under the name
    // without its extension.
    Testing::WriteFile("Save/01 Older - Level start.dat", "an older save");
    Testing::WriteFile("Save/01 Older - Level start.scp", "<Script>its mission script's state</Script>");
    Testing::WriteFile("Save/01 Test duel - Level start.dat.scp", "<Script Save='1'>of a save of this name</Script>");
    // A program of the version before would run that one with the new save.
    Testing::WriteFile("Save/01 Test duel - Level start.scp",
                       "<Script>of the version before's save of this name</Script>");
    cSaveSlots::SaveLevelStart();
    EXPECT_EQ(SaveFiles(), (std::vector<std::string>{"01 Test duel - Level start.dat", "02 Nebula - Autosave.dat",
                                                     "03 QuickSave.dat", "04 Base.dat"}))
        << "the duel has no mission script";

    for (const char* script : {"Save/04 Base.scp", "Save/04 Base.dat.scp"})
    {
        Testing::WriteFile("Save/04 Base.dat", "a save");
        Testing::WriteFile(script, "<Script>its mission script's state</Script>");
        cGame::DeleteSaveGame("Save/04 Base.dat");
        EXPECT_FALSE(fs::exists(script));
    }

    // Nothing is taken along that is no script, nor the script of a save of today that is named like it.
    Testing::WriteFile("Save/05 Base.dat", "a save");
    Testing::WriteFile("Save/05 Base.dat.scp", "a save named like a script");
    Testing::WriteFile("Save/05 Base.scp", "<Script Save='1'>of the save 05 Base</Script>");
    cGame::DeleteSaveGame("Save/05 Base.dat");
    EXPECT_TRUE(fs::exists("Save/05 Base.dat.scp"));
    EXPECT_TRUE(fs::exists("Save/05 Base.scp"));
}

TEST_F(SaveSlots, NoAutosaveInANetworkGameNorWithTheAutosaveSwitchedOff)
{
    const std::vector<std::string> before = SaveFiles();
    cOptions::Get().AutoSaveProbability = 0;
    cSaveSlots::AutoSave();
    EXPECT_EQ(SaveFiles(), before);

    cOptions::Get().AutoSaveProbability = 1;
    cGame::Get().m_SinglePlayer = 0;
    cSaveSlots::AutoSave();
    cGame::Get().m_SinglePlayer = 1;
    EXPECT_EQ(SaveFiles(), before);
}

TEST_F(SaveSlots, AFailedAutosaveKeepsTheSlotsOldFile)
{
    // A folder where the file would go makes the writing fail.
    fs::create_directories("Save/02 Test duel - Autosave.dat");
    const cLogCapture log(DebugLog);
    cSaveSlots::AutoSave();
    EXPECT_TRUE(fs::exists("Save/02 Nebula - Autosave.dat"));
    EXPECT_THAT(log.GetText(), testing::HasSubstr("02 Test duel - Autosave.dat")) << "the log keeps the failure";
}

TEST_F(SaveSlots, TheCountdownSavesASecondOfGameTimeAfterItRanOut)
{
    cGuiHelper& helper = cGuiHelper::Get();
    helper.m_AutoSaveCountdown = cGuiHelper::AUTOSAVE_START;
    // Five minutes of calls at the shortest interval bring the countdown to its end.
    for (int i = 0; i < 6000; ++i)
        helper.RefreshAutoSave();
    EXPECT_EQ(helper.m_AutoSaveCountdown, -1);
    EXPECT_TRUE(fs::exists("Save/02 Nebula - Autosave.dat"));
    for (int i = 0; i < 20; ++i)
        helper.RefreshAutoSave();
    EXPECT_EQ(helper.m_AutoSaveCountdown, cGuiHelper::AUTOSAVE_START);
    EXPECT_EQ(SaveFiles(),
              (std::vector<std::string>{"02 Test duel - Autosave.dat", "03 QuickSave.dat", "04 Base.dat"}));
}

TEST_F(SaveSlots, TheCountdownRunsOnGameTimeAtEverySpeedAndFrameRateAndStopsInAPause)
{
    using namespace std::chrono_literals;
    cTimerServer& server = GameTimerServer();
    server.Refresh();
    cGuiHelper& helper = cGuiHelper::Get();
    int savedAt = -1;
    helper.m_AutoSave = [&] { savedAt = server.m_Time; };
    struct cCase
    {
        int m_Speed;
        std::chrono::milliseconds m_Frame;
    };
    for (const auto& [speed, frame] : {cCase{1, 100ms}, cCase{2, 16ms}, cCase{4, 100ms}, cCase{4, 250ms}})
    {
        SCOPED_TRACE(testing::Message() << "speed " << speed << ", a frame every " << frame.count() << " ms");
        server.m_Speed = speed;
        // At the shortest interval a countdown of 30 runs out in 30 seconds of game time.
        helper.m_AutoSaveCountdown = 30;
        savedAt = -1;
        const int start = server.m_Time;
        // At most a minute of game time, with a pause of a minute in it, which counts for nothing.
        const int frames = static_cast<int>(60'000 / (speed * frame.count()));
        for (int refresh = 0; savedAt < 0 && refresh < frames; ++refresh)
        {
            if (refresh == frames / 4)
            {
                server.Pause(TIMER_PAUSE_MENU);
                m_Clock.Advance(60s);
                server.Refresh();
                server.Resume(TIMER_PAUSE_MENU);
            }
            m_Clock.Advance(frame);
            server.Refresh();
        }
        ASSERT_GE(savedAt, 0) << "no autosave in a minute of game time";
        // The save comes a second later, give or take one call at this speed.
        EXPECT_NEAR(savedAt - start, 31'000, 50 * speed);
    }
    server.m_Speed = 1;
}

TEST_F(SaveSlots, QuickSaveIsTheOneFileOfSlotThreeAndQuickLoadPlaysItOnPausedAtSpeedOne)
{
    Testing::WriteFile("Save/03 An older quick save.dat", "an older save");
    cSaveSlots::QuickSave();
    EXPECT_EQ(SaveFiles(), (std::vector<std::string>{"02 Nebula - Autosave.dat", "03 QuickSave.dat", "04 Base.dat"}));
    EXPECT_GT(fs::file_size("Save/03 QuickSave.dat"), 100u) << "a whole game, not the older save";

    GameTimerServer().m_Speed = 4;
    ASSERT_TRUE(cSaveSlots::QuickLoad());
    EXPECT_TRUE(cGame::Get().m_MenuPaused);
    EXPECT_EQ(GameTimerServer().m_Speed, 1);
    EXPECT_EQ(cGame::Get().m_SinglePlayer, 1);
    EXPECT_NE(cGame::Get().GetWorld(), nullptr);
}

TEST_F(SaveSlots, QuickLoadReadsSlotThreeAndRefusesWhatIsNoSaveOfThisGameBeforeItEndsTheRunningOne)
{
    const cWorld* world = cGame::Get().GetWorld();
    const uint64_t hash = cDesyncState::Hash(cDesyncState::Build());
    // The fixture's slot file is no game; the next one is a save of a game whose data had other ships.
    EXPECT_FALSE(cSaveSlots::QuickLoad());
    cGame::Get().SaveGame("Save/03 QuickSave.dat");
    Testing::WriteFile("Save/03 QuickSave.dat",
                       Testing::WithUnknownShipType(Testing::ReadFile("Save/03 QuickSave.dat")));
    const cLogCapture log(DebugLog);
    EXPECT_FALSE(cSaveSlots::QuickLoad());
    EXPECT_THAT(log.GetText(), testing::HasSubstr("Save/03 QuickSave.dat")) << "the log keeps the refusal";
    EXPECT_EQ(cGame::Get().GetWorld(), world);
    EXPECT_EQ(cDesyncState::Hash(cDesyncState::Build()), hash);

    fs::remove("Save/03 QuickSave.dat");
    cGame::Get().SaveGame("Save/savegame.dat");
    EXPECT_FALSE(cSaveSlots::QuickLoad()) << "an empty slot loads nothing";
    EXPECT_EQ(cGame::Get().GetWorld(), world);
}

TEST_F(SaveSlots, NoQuickSaveNorQuickLoadInANetworkGame)
{
    const std::vector<std::string> before = SaveFiles();
    cGame::Get().m_SinglePlayer = 0;
    cSaveSlots::QuickSave();
    const bool loaded = cSaveSlots::QuickLoad();
    cGame::Get().m_SinglePlayer = 1;
    EXPECT_EQ(SaveFiles(), before);
    EXPECT_FALSE(loaded);
}
