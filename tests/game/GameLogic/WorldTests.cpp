#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/BaseServer.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Network/Messages/Kp5ClientInfo.h"
#include "COMMON/Network/Messages/SystemMessages.h"
#include "COMMON/Network/Session/NetEvent.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Platform/Os/Sockets/RealSocketSystem.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Empire/Invention.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/ProductClasses.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Network/Support/TestPlayer.h"
#include "tests/Support/FullDisk.h"
#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/SpaceWorld.h"

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>
#include <thread>

namespace
{
constexpr const char* LEVEL = "game_inf/Levels/Trial/level.inf";

std::string EmpireSection(std::string_view name, int real)
{
    return "    [" + std::string(name) + "] { Base = \"empire\"\n Race = \"Folk\"\n Money = 100\n Logo = \"\"\n" +
           " Color = 1, 2, 3\n IsRealEmpire = " + std::to_string(real) +
           "\n IsRealEmpireOrIndependent = " + std::to_string(real) + " }\n";
}

/// A level of three empires and one empty solar system, and the types that it names.
void WriteLevel(std::string_view rootItems, bool withPlanetTypes = true)
{
    Testing::WriteFile("game_inf/bases/race.inf", "[Race] { ClassID = 14 }\n");
    Testing::WriteFile("game_inf/bases/empire.inf", "[Empire] { ClassID = 11 }\n");
    Testing::WriteFile("game_inf/bases/planettype.inf", "[PlanetType] { ClassID = 13 }\n");
    Testing::WriteFile("game_inf/bases/solarsystem.inf", "[SolarSystem] { ClassID = 15 }\n");
    Testing::WriteFile("game_inf/bases/camera.inf", "[Camera] { ClassID = 10\n Class = \"Camera\"\n Selectable = 0\n"
                                                    " Obstacle = 0\n Attackable = 0\n MaxHP = 1\n XPAmount = 0 }\n");
    Testing::WriteFile("game_inf/bases/Invention.inf", "[Invention] { ClassID = 21 }\n");
    Testing::WriteFile("game_inf/InventionAreas.inf", "[Mining] { [Drills] { FileName = \"game_inf/drills.txt\"\n"
                                                      " AreaName1 = \"IA_PLANET\"\n AreaName2 = \"IA_LEFT\" } }\n");
    Testing::WriteFile("game_inf/drills.txt", "Drills\n\nID\tRES_CAP\tFolk\ndrill\t100\tYES\n");
    std::string level(rootItems);
    level += "\n[Races] { [Folk] { Base = \"race\"\n IsMainRace = 1\n PopulationBase = 10 } }\n";
    level += "[Empires]\n{\n" + EmpireSection("None", 0) + EmpireSection("Blue", 1) + EmpireSection("Red", 1) + "}\n";
    if (withPlanetTypes)
        level += "[Planet types] { [Terran] { Base = \"planettype\"\n"
                 " [PlanetModelInfo] { [Plain] { } } } }\n";
    level += "[Solar systems] { [Solace] { Base = \"solarsystem\"\n [Entities] { } } }\n";
    Testing::WriteFile(LEVEL, level);
}

/// Keeps the texts of the boxes that were shown, and the answer of the last.
struct cBoxUI : cNullGameUI
{
    void ShowMessageBox(const CString& text, const std::vector<CString>&, cGameUIAnswerCallback answer) override
    {
        m_Texts.push_back(text);
        m_Answer = std::move(answer);
    }
    void CloseMessageBox() override { ++m_Closed; }
    std::vector<CString> m_Texts;
    int m_Closed = 0;
    cGameUIAnswerCallback m_Answer;
};

class World : public testing::Test
{
protected:
    World()
    {
        ResetGameUI();
        RegisterGameProductClasses();
    }

    ~World() override { ResetGameUI(); }

    cWorld& Start(int gameMode = cWorld::GAME_MODE_CAMPAIGN, const CString& ownEmpire = {})
    {
        cGame::Get().StartLevel(LEVEL, gameMode, 1, 0, ownEmpire);
        return cWorld::Get();
    }

    /// Built and started, with its entities running and the clock released.
    cWorld& Play()
    {
        cWorld& world = Start();
        cGame::Get().StartPlay();
        return world;
    }

    cNullGraphics m_Graphics;
};
} // namespace

TEST_F(World, LevelBuildsItsObjectsInOrderAndSpreadsItsSettings)
{
    WriteLevel("PlayerEmpireName = \"BLUE\"\nLevelNr = 3.7\nWinAutomaticly = 0.5\nNextLevelName = \"Two\"\n"
               "PlayerStartPos = 1, 2, 3\nAIResearchList = \"a\", \"b\"");
    cGameDataHolder::Get().m_WinAutomaticly = true;
    const cWorld& world = Start();

    ASSERT_EQ(world.m_Empires.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(world.m_Empires[static_cast<size_t>(i)]->m_EmpireID, i);
    EXPECT_EQ(world.m_OwnEmpireID, 1);
    EXPECT_TRUE(world.m_Empires[1]->IsHumanPlayer());
    EXPECT_TRUE(world.m_Empires[2]->IsComputerPlayer());
    EXPECT_EQ(world.m_Races.size(), 1u);
    EXPECT_EQ(world.m_SolarSystems.size(), 1u);
    EXPECT_EQ(world.m_PlanetTypes.size(), 1u);

    EXPECT_EQ(world.m_LevelNr, 3.0f);
    EXPECT_EQ(world.m_MainHeroRank, 10.0f);
    EXPECT_EQ(world.m_ScriptFileName, CString("game_inf\\levels\\trial\\"));
    EXPECT_FALSE(world.HasMissionScript());
    EXPECT_EQ(world.m_AIResearchList, (std::vector<CString>{"a", "b"}));
    const cGameDataHolder& holder = cGameDataHolder::Get();
    EXPECT_FALSE(holder.m_WinAutomaticly);
    EXPECT_EQ(holder.m_NextLevelName, CString("Two"));
    EXPECT_EQ(holder.m_PlayerStartPos, (tVec3<float>{1, 2, 3}));
    EXPECT_TRUE(cGame::Get().m_LevelInPlay);
    EXPECT_TRUE(cMessages::Get().m_Objectives.empty());
}

TEST_F(World, RealEmpiresGetTheirTechnologyTreeOutsideTheDemo)
{
    WriteLevel("PlayerEmpireName = \"Blue\"");
    for (const int mode : {cWorld::GAME_MODE_CAMPAIGN, cWorld::GAME_MODE_DEMO})
    {
        const cWorld& world = Start(mode);
        std::vector<int> owners;
        for (const cInvention& invention : AllProducts<cInvention>())
            owners.push_back(invention.GetOwner()->m_EmpireID);
        if (mode == cWorld::GAME_MODE_DEMO)
            EXPECT_TRUE(owners.empty());
        else
        {
            EXPECT_EQ(owners, (std::vector<int>{1, 2})) << "the ownerless empire researches nothing";
            EXPECT_EQ(world.m_Empires[1]->GetResearch()->m_AreaCount, 1);
            EXPECT_EQ(world.m_Empires[1]->FindInventionOfEmpire("drill")->m_State, INVENTION_RESEARCHABLE);
        }
        cGame::Get().ExitGameStart();
    }
}

TEST_F(World, ThePicturesOfTheScreensAreLoadedAheadForPlayNotForTheDemo)
{
    WriteLevel("PlayerEmpireName = \"Blue\"");
    for (const int mode : {cWorld::GAME_MODE_DEMO, cWorld::GAME_MODE_CAMPAIGN})
    {
        Start(mode);
        cGame::Get().ExitGameStart();
    }
    EXPECT_EQ(NullGameUI().m_PicturesPreparedForPlay, (std::vector<bool>{false, true}));
}

TEST_F(World, EveryInventionsProjectileTypeLoadsWithTheLevelAndOneThatCannotBeHadRefusesIt)
{
    WriteLevel("PlayerEmpireName = \"Blue\"");
    const std::string table = "Drills\n\nID\tRES_CAP\tFolk\tW_WEAPON_BULLET\ndrill\t100\tYES\tDrillShot\n";
    Testing::WriteFile("game_inf/drills.txt", table);
    Testing::WriteFile("game_inf/bases/DrillShot.inf", "[Shot] { ClassID = 82\n Type = \"Laser\" }\n");
    ASSERT_EQ(cBaseServer::Get().Find("DrillShot"), nullptr);

    Start();
    EXPECT_NE(cBaseServer::Get().Find("DrillShot"), nullptr);
    cGame::Get().ExitGameStart();

    // A shot that no play could fire is the table's fault, told when the level loads rather than met in battle.
    Testing::WriteFile("game_inf/drills.txt", table + "borer\t100\tYES\tNoSuchShot\n");
    try
    {
        Start();
        ADD_FAILURE() << "A level whose invention fires a missing type started";
    }
    catch (const cFileException& error)
    {
        EXPECT_THAT(error.GetFileName().c_str(), testing::HasSubstr("drills.txt"));
        EXPECT_THAT(error.GetDetail().c_str(), testing::HasSubstr("NoSuchShot"));
    }
}

TEST_F(World, APlanetTypeOfALookWhoseModelOrTextureTheGameLacksRefusesTheLevelAtItsLine)
{
    // No planet of the level starts with the type; a terraforming or a script that gave one its look in play ended the
    // program. A name that leaves the program's folders is passed over by the model, as it is here.
    const struct
    {
        const char* m_Look;
        const char* m_Refusal; ///< Empty: the level starts.
    } cases[] = {
        {"[Plain] { }\n [Rare] { IsSpecialPlanetInfo = 1 }", ""},
        {"[Plain] { }\n [Odd] { DiffuseTexture = \"../../outside.dds\" }", ""},
        {"[Plain] { }\n [Cloudy] { CloudTexture = \"nowhere.dds\" }",
         "line 36: the look [Cloudy] names the texture 'nowhere.dds', which is not in GFX/Textures/"},
        {"[Plain] { }\n [Odd] { Modelname = \"planet_nowhere\" }",
         "line 36: the look [Odd] names the model 'planet_nowhere', which is not in GFX/SpaceEntity/Planet/"},
    };
    for (const auto& [look, refusal] : cases)
    {
        SCOPED_TRACE(look);
        WriteLevel("PlayerEmpireName = \"Blue\"", false);
        Testing::WriteFile(LEVEL, Testing::ReadFile(LEVEL) + "[Planet types]\n{\n [Barren] { Base = \"planettype\"\n" +
                                      " [PlanetModelInfo] {\n" + look + "\n } }\n}\n");
        try
        {
            Start();
            EXPECT_STREQ(refusal, "") << "the level started";
            cGame::Get().ExitGameStart();
        }
        catch (const cFileException& error)
        {
            EXPECT_EQ(error.GetFileName(), LEVEL);
            EXPECT_THAT(error.GetDetail().c_str(), testing::StartsWith(refusal));
            EXPECT_STRNE(refusal, "");
        }
    }
}

TEST_F(World, BriefingBecomesTheObjectivesThatOutliveTheLevel)
{
    WriteLevel("PlayerEmpireName = \"Blue\"\nBriefMessage = \"B_1\", \"B_2\"");
    cMessages::Get().m_ObjectivesShown = true;
    Start();
    EXPECT_EQ(cMessages::Get().m_Objectives, (std::vector<CString>{"B_1", "B_2"}));
    EXPECT_FALSE(cMessages::Get().m_ObjectivesShown);
    cGame::Get().ExitGameStart();
    EXPECT_EQ(cMessages::Get().m_Objectives, (std::vector<CString>{"B_1", "B_2"}));
}

TEST_F(World, LevelWithoutARequiredPartIsRefused)
{
    WriteLevel("PlayerEmpireName = \"Green\"");
    EXPECT_THROW(Start(), cFileException);
    WriteLevel("PlayerEmpireName = \"Blue\"", false);
    EXPECT_THROW(Start(), cException);
}

TEST_F(World, VictoryAndDefeatFollowTheEmpiresAndTheClock)
{
    WriteLevel("PlayerEmpireName = \"Blue\"\nWinAutomaticly = 1");
    cWorld& world = Play();
    cEmpire& blue = *world.m_Empires[1];
    cEmpire& red = *world.m_Empires[2];
    const auto ally = [&](bool allied) {
        const int relation = allied ? RELATION_ALLIANCE : RELATION_NEUTRAL;
        blue.StoreRelation(1, RELATION_ALLIANCE);
        red.StoreRelation(2, RELATION_ALLIANCE);
        blue.StoreRelation(2, relation);
        red.StoreRelation(1, relation);
    };
    const struct
    {
        float m_Time;
        bool m_Allied;
        bool m_RedGone;
        bool m_BlueGone;
        int m_Force;
        int m_Expected;
    } cases[] = {
        {10, true, false, false, 0, cWorld::WIN_LOSE_NONE},  // too early
        {20, true, false, false, 0, cWorld::WIN_LOSE_WON},   // exactly 20 s passes
        {30, false, false, false, 0, cWorld::WIN_LOSE_NONE}, // merely neutral
        {30, false, true, false, 0, cWorld::WIN_LOSE_WON},   // the last one standing
        {30, false, false, true, 0, cWorld::WIN_LOSE_NONE},  // forces lost, but before a minute
        {60, false, false, true, 0, cWorld::WIN_LOSE_LOST},
        {5, false, false, false, 2, cWorld::WIN_LOSE_LOST}, // a forced defeat at once
        {5, false, false, false, 1, cWorld::WIN_LOSE_WON},
    };
    for (const auto& c : cases)
    {
        world.m_TimePassed = c.m_Time;
        world.m_ForceGameStatus = c.m_Force;
        ally(c.m_Allied);
        red.m_NoOwnForces = c.m_RedGone;
        blue.m_NoOwnForces = c.m_BlueGone;
        EXPECT_EQ(world.CheckWinLose(), c.m_Expected) << c.m_Time << " " << c.m_Allied << c.m_RedGone << c.m_BlueGone;
    }

    world.m_ForceGameStatus = 1;
    world.m_GameMode = cWorld::GAME_MODE_MULTI;
    EXPECT_EQ(world.CheckWinLose(), cWorld::WIN_LOSE_NONE); // no forced win in a network level

    world.m_ForceGameStatus = 0;
    ally(true);
    red.m_NoOwnForces = true;
    blue.m_NoOwnForces = false;
    world.m_TimePassed = 30;
    blue.GetStatistics().m_Winner = false;
    EXPECT_EQ(world.PeekWinLose(), world.CheckWinLose());
    blue.GetStatistics().m_Winner = false;
    world.PeekWinLose();
    EXPECT_FALSE(blue.GetStatistics().m_Winner) << "a look at the answer marks nobody";
    world.CheckWinLose();
    EXPECT_TRUE(blue.GetStatistics().m_Winner);
    EXPECT_FALSE(red.GetStatistics().m_Winner);

    cGame::Get().m_LevelInPlay = false;
    world.m_ForceGameStatus = 2;
    EXPECT_EQ(world.CheckWinLose(), cWorld::WIN_LOSE_NONE);
}

TEST_F(World, ResultsLeadToTheirExits)
{
    WriteLevel("PlayerEmpireName = \"Blue\"");
    cWorld& world = Start();
    cGame& game = cGame::Get();

    world.OnLose("ING_10"); // the null screen answers Ok: back to the menu
    ASSERT_EQ(NullGameUI().GetResults().size(), 1u);
    EXPECT_EQ(NullGameUI().GetResults()[0].m_Kind, GAME_RESULT_SINGLE_DEFEAT);
    EXPECT_EQ(game.m_ExitGameState, cGame::EXIT_TO_MENU);
    EXPECT_TRUE(game.m_Frozen);

    const struct
    {
        int m_Answer;
        int m_Exit;
    } answers[] = {{GAME_UI_RESTART, cGame::EXIT_RESTART},
                   {GAME_UI_EXIT, cGame::EXIT_TO_MENU},
                   {GAME_UI_LOAD, cGame::EXIT_NONE},
                   {7, cGame::EXIT_NONE}};
    for (const auto& a : answers)
    {
        game.SetExitGameNeed(cGame::EXIT_NONE, false);
        world.RequestExit(a.m_Answer);
        EXPECT_EQ(game.m_ExitGameState, a.m_Exit) << a.m_Answer;
    }

    cGameDataHolder& holder = cGameDataHolder::Get();
    holder.m_NextLevelName = "Next";
    // Only a next level that is there leads on; one that is not ends at the menu at the exit check.
    Testing::WriteFile("game_inf/Levels/Next/level.inf", "");
    world.OnWinScreenOK(GAME_UI_OK);
    EXPECT_EQ(game.m_ExitGameState, cGame::EXIT_NEXT_LEVEL);
    holder.m_TransferNeededToSelect = true;
    world.OnWinScreenOK(GAME_UI_OK);
    EXPECT_EQ(game.m_ExitGameState, cGame::EXIT_TO_TRANSFER);

    world.m_FirstWinLoose = false;
    world.OnWin("ING_11");
    EXPECT_EQ(NullGameUI().GetResults().size(), 1u);
}

// A campaign read its next mission only once the last was won: one that its own load refuses ended the program
// then. Its start reads every mission that follows as that mission's load would, and is refused with the file and
// the line of the later mission's fault; a campaign that leads back to a mission already read ends the walk.
TEST_F(World, ACampaignIsRefusedAtItsStartForALaterMissionThatItsLoadWouldRefuse)
{
    WriteLevel("PlayerEmpireName = \"Blue\"\nNextLevelName = \"Two\"");
    const std::string first = Testing::ReadFile(LEVEL);
    const auto changed = [&first](std::string_view was, std::string_view becomes) {
        std::string text = first;
        text.replace(text.find(was), was.size(), becomes);
        return text;
    };
    const std::string leadsToThree = changed("\"Two\"", "\"Three\"");
    const struct
    {
        std::string m_Two;
        std::string m_Three;
        const char* m_Refusal; ///< Empty: the campaign starts.
    } cases[] = {
        {changed("Base = \"solarsystem\"", "Base = \"nothing\""), "",
         "game_inf/Levels/Two/level.inf\nDetail: line 32: the type 'nothing' of [Solace] cannot be read"},
        {leadsToThree, changed("\"Blue\"\nNextLevelName = \"Two\"", "\"Nobody\""),
         "Three/level.inf\nDetail: The player's empire 'Nobody' is none of the level's empires"},
        {changed("\"Two\"", "\"Trial\""), "", ""},
        {first + "[Heroes] { [Tester] { Base = \"nothing\" } }\n", "",
         "Two/level.inf\nDetail: line 34: the type 'nothing' of [Tester] cannot be read"},
        // The campaign leaves out a hero that stands in the mission only for its test alone.
        {first + "[Heroes] { [Tester] { Base = \"nothing\"\n TestHero = 1 } }\n", "", ""},
    };
    for (const auto& [two, three, refusal] : cases)
    {
        SCOPED_TRACE(refusal);
        Testing::WriteFile("game_inf/Levels/Two/level.inf", two);
        Testing::WriteFile("game_inf/Levels/Three/level.inf", three);
        cGameDataHolder::Get().m_NextLevelName.Empty();
        if (*refusal)
        {
            EXPECT_THAT([] { cGame::Get().StartLevel(LEVEL, cWorld::GAME_MODE_CAMPAIGN, 1, 0, ""); },
                        testing::ThrowsMessage<cFileException>(testing::HasSubstr(refusal)));
            EXPECT_FALSE(cGame::Get().GetWorld()) << "nothing of the first mission is left to play";
        }
        else
            EXPECT_EQ(Start().m_ScenarioFileName, CString(LEVEL));
    }
}

// A level that play means to start next and cannot have ends the running one and returns the player to the menu,
// told why in a box that stays over it; the menu then starts a new game as ever.
TEST_F(World, ALevelThatPlayCannotStartReturnsToTheMenuWithTheReasonInABox)
{
    WriteLevel("PlayerEmpireName = \"Blue\"");
    const std::string trial = Testing::ReadFile(LEVEL);
    std::string damaged = trial;
    damaged.replace(damaged.find("Base = \"solarsystem\""), 20, "Base = \"nothing\"");
    const struct
    {
        const char* m_Next;  ///< The campaign's next mission; none for a restart of the running level.
        const char* m_Level; ///< What its file holds; null for no file.
        const char* m_Told;
    } cases[] = {
        {"Gone", nullptr, "The next mission, 'Gone', cannot be found."},
        {"Two", damaged.c_str(), "The level cannot be started: File Error: game_inf/Levels/Two/level.inf"},
        {nullptr, nullptr, "The level 'game_inf/Levels/Trial/level.inf' cannot be found."},
    };
    cGame& game = cGame::Get();
    for (const auto& [next, level, told] : cases)
    {
        SCOPED_TRACE(told);
        Testing::WriteFile(LEVEL, trial);
        cGameDataHolder::Get().Reset();
        Start();
        NullGameUI().m_RequestedScreens.clear();
        if (next)
        {
            cGameDataHolder::Get().m_NextLevelName = next;
            if (level)
                Testing::WriteFile("game_inf/Levels/" + std::string(next) + "/level.inf", level);
        }
        else
            std::filesystem::remove(LEVEL);
        game.SetExitGameNeed(next ? cGame::EXIT_NEXT_LEVEL : cGame::EXIT_RESTART, false);

        game.ExitGameStateCheck();

        EXPECT_FALSE(game.GetWorld());
        EXPECT_EQ(game.m_ExitGameState, cGame::EXIT_NONE);
        EXPECT_THAT(NullGameUI().m_RequestedScreens, testing::ElementsAre(GAME_SCREEN_START));
        EXPECT_THAT(NullGameUI().GetLastMessageBoxText().Str(), testing::StartsWith(told));
        // A new game from the menu, which leaves nothing of the campaign before.
        Testing::WriteFile(LEVEL, trial);
        cGameDataHolder::Get().Reset();
        EXPECT_EQ(Start().m_ScenarioFileName, CString(LEVEL));
    }
}

// In a network game the machine whose next level is refused leaves its session, so that the others learn that it has
// gone: a host's clients that the session is over, a client's host that the player left.
TEST_F(World, ALevelThatANetworkGameCannotStartClosesTheSessionAndTellsTheOthers)
{
    WriteLevel("PlayerEmpireName = \"Blue\"");
    std::string damaged = Testing::ReadFile(LEVEL);
    damaged.replace(damaged.find("Base = \"solarsystem\""), 20, "Base = \"nothing\"");
    Testing::WriteFile("game_inf/Levels/Two/level.inf", damaged);
    cMPApi& api = cMPApi::Get();
    for (const bool hosts : {true, false})
    {
        SCOPED_TRACE(hosts);
        cTestPlayer other(Network::cRealSocketSystem::Get(), {});
        cMPApi& host = hosts ? api : other.m_Api;
        host.HostGame(false, 8, cMPApi::eReach::ThisMachine);
        const std::string address = host.GetServerAddressText().Str();
        const auto port = static_cast<uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)));
        (hosts ? other.m_Api : api).Configure({.m_ServerPort = port});
        (hosts ? other.m_Api : api).JoinGame("127.0.0.1", 1000, 5);
        cKp5ClientInfo record;
        record.m_szName = "Brann";
        const auto turn = [&] {
            MPTimerServer().Refresh();
            other.Refresh();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        };
        ASSERT_TRUE(Testing::WaitUntil([&] {
            turn();
            return api.GetNetPlayerCount() == 1 && other.m_Api.GetNetPlayerCount() == 1;
        }));
        api.SetOwnClientInfo(record);
        other.Introduce("Alba");
        ASSERT_TRUE(Testing::WaitUntil([&] {
            turn();
            cKp5ClientInfo seen;
            return other.m_Api.GetClientInfoByIndex(1, seen) && api.GetClientInfoByIndex(1, seen);
        }));

        cGame& game = cGame::Get();
        cGameDataHolder::Get().Reset();
        game.StartLevel(LEVEL, cWorld::GAME_MODE_MULTI, 0, 0, "");
        cGameDataHolder::Get().m_NextLevelName = "Two";
        game.SetExitGameNeed(cGame::EXIT_NEXT_LEVEL, false);
        game.ExitGameStateCheck();
        EXPECT_FALSE(game.GetWorld());
        EXPECT_FALSE(api.IsInSession()) << "the session is closed";
        const char* told = hosts ? "kicked for 1" : "Brann left";
        EXPECT_TRUE(Testing::WaitUntil([&] {
            turn();
            return std::ranges::find(other.m_Diary, told) != other.m_Diary.end();
        })) << told;
        other.m_Api.CloseSession();
        api.Configure({});
        game.m_SinglePlayer = 1;
    }
}

TEST_F(World, ALevelThatSetsItsNextLevelEmptyEndsTheCampaignAtTheMenu)
{
    // What the mission before left in the holder: a next mission, through the transfer, which the start reads whole.
    struct sCase
    {
        const char* m_Items;
        const char* m_NextLevel;
        bool m_Select;
        int m_Squads;
        int m_Exit;
    };
    const sCase cases[] = {
        {"", "Two", true, 2, cGame::EXIT_TO_TRANSFER},
        {"NextLevelName = \"\"", "", true, 2, cGame::EXIT_TO_MENU},
        {"NextLevelName = \"\"\nTransferNeededToSelect = \"\"\nTransferSquadsNr = \"\"", "", false, 0,
         cGame::EXIT_TO_MENU},
        {"TransferNeededToSelect = 0", "Two", false, 2, cGame::EXIT_NEXT_LEVEL},
        {"NextLevelName = \"Two\"\nTransferSquadsNr = 1", "Two", true, 1, cGame::EXIT_TO_TRANSFER},
    };
    for (const sCase& test : cases)
    {
        cGameDataHolder& holder = cGameDataHolder::Get();
        holder.m_NextLevelName = "Two";
        holder.m_TransferNeededToSelect = true;
        holder.m_TransferSquadsNr = 2;
        WriteLevel("PlayerEmpireName = \"Blue\"\n" + std::string(test.m_Items));
        Testing::WriteFile("game_inf/Levels/Two/level.inf", Testing::ReadFile(LEVEL));
        cWorld& world = Start();
        EXPECT_EQ(holder.m_NextLevelName, CString(test.m_NextLevel)) << test.m_Items;
        EXPECT_EQ(holder.m_TransferNeededToSelect, test.m_Select) << test.m_Items;
        EXPECT_EQ(holder.m_TransferSquadsNr, test.m_Squads) << test.m_Items;
        world.OnWinScreenOK(GAME_UI_OK);
        EXPECT_EQ(cGame::Get().m_ExitGameState, test.m_Exit) << test.m_Items;
    }
}

TEST_F(World, ExitToTheMenuEndsTheLevelAtTheNextCheck)
{
    WriteLevel("PlayerEmpireName = \"Blue\"");
    Play();
    cGame& game = cGame::Get();
    game.SetExitGameNeed(cGame::EXIT_TO_MENU, false);
    game.RefreshAnim();
    EXPECT_EQ(cWorld::GetIfExists(), nullptr);
    EXPECT_EQ(game.m_ExitGameState, cGame::EXIT_NONE);
    EXPECT_TRUE(AllProducts<cEntity>().Collect().empty());
}

TEST(WorldGrid, FileLiesBesideTheLevelDescription)
{
    EXPECT_EQ(cWorld::GetGridFileName("game_inf/Levels/A/level.inf", "sol"), CString("game_inf/Levels/A/sol.grd"));
    EXPECT_EQ(cWorld::GetGridFileName("game_inf\\Levels\\A\\level.inf", "sol"), CString("game_inf\\Levels\\A/sol.grd"));
    EXPECT_EQ(cWorld::GetGridFileName("level.inf", "sol"), CString("/sol.grd"));
}

TEST(WorldGrid, ASolarSystemWithoutAPlainNameHasNoGridFile)
{
    for (const char* name : {"", "..", "../../sol", "a/b", "a\\b", "c:sol", "sol..x"})
        EXPECT_EQ(cWorld::GetGridFileName("game_inf/Levels/A/level.inf", name), CString()) << name;
}

TEST_F(World, ASavedGridIsComputedAfreshRatherThanCopiedFromItsFile)
{
    WriteLevel("PlayerEmpireName = \"Blue\"");
    // One lit cell stands in for a grid left from an older arrangement of the solar system's objects.
    std::string stale(36, '\0');
    const int32_t counts[3] = {1, 1, 1};
    const float box[6] = {0, 0, -1, 10, 10, 1};
    std::memcpy(stale.data(), counts, sizeof(counts));
    std::memcpy(stale.data() + sizeof(counts), box, sizeof(box));
    stale += "\xFF\xFF\xFF";
    Testing::WriteFile("game_inf/Levels/Trial/Solace.grd", stale);
    Play();

    cWorld::Get().SaveGrid("game_inf/Levels/Trial/saved.grd");
    std::string expected = stale;
    expected.replace(36, 3, 3, '\0'); // the empty solar system lights nothing
    EXPECT_EQ(Testing::ReadFile("game_inf/Levels/Trial/saved.grd"), expected);
    EXPECT_EQ(Testing::ReadFile("game_inf/Levels/Trial/Solace.grd"), stale);
}

TEST_F(World, DroppedClientIsAnnouncedInACampaignLevel)
{
    struct cMessageUI : cNullGameUI
    {
        void AddSystemMessage(const CString& text, uint32_t argb, const CString&) override
        {
            m_Lines.push_back(text);
            m_Colour = argb;
        }
        std::vector<CString> m_Lines;
        uint32_t m_Colour = 0;
    } ui;
    SetGameUI(&ui);
    cKp5ClientInfo record;
    record.m_szName = "Ann";

    using Network::Events::eDeparture;
    cGame::Get().OnClientDropped(record, eDeparture::Lost); // no world: nothing
    WriteLevel("PlayerEmpireName = \"Blue\"");
    Start();
    for (const eDeparture departure : {eDeparture::Lost, eDeparture::Left, eDeparture::Removed, eDeparture::Unknown})
        cGame::Get().OnClientDropped(record, departure);
    EXPECT_EQ(ui.m_Lines, (std::vector<CString>{"Ann #iMP_DROP_CL#", "Ann #iMP_LEFT_CL#", "Ann #iMP_REMOVED_CL#",
                                                "Ann #iMP_GONE_CL#"}));
    EXPECT_EQ(ui.m_Colour, 0xFFFFFFFFu);
}

TEST_F(World, APlayerLeftBehindReadsSoInANetworkGameAndOkLeavesIt)
{
    cBoxUI ui;
    SetGameUI(&ui);
    cGame& game = cGame::Get();
    game.OnPutOut(Network::KICK_LEFT_BEHIND); // no world: nothing
    WriteLevel("PlayerEmpireName = \"Blue\"");
    Start().m_GameMode = cWorld::GAME_MODE_MULTI;
    // A player who leaves the game is let go with the same words, on his way to the statistics.
    for (const int reason : {Network::KICK_REMOVED, Network::KICK_BANNED})
        game.OnPutOut(reason);
    EXPECT_TRUE(ui.m_Texts.empty());

    game.OnPutOut(Network::KICK_LEFT_BEHIND);
    ASSERT_EQ(ui.m_Texts, std::vector<CString>{"#acenter##iMP_LEFT_BEHIND# #iC_GAME_03#"});
    ui.m_Answer(GAME_UI_OK);
    EXPECT_EQ(ui.m_RequestedScreens.back(), GAME_SCREEN_START) << "Ok leaves the game";
}

TEST_F(World, WhenTheHostHasLeftTheWorldStandsStillBehindOneBoxWhoseOkEndsTheLevel)
{
    cBoxUI ui;
    SetGameUI(&ui);
    WriteLevel("PlayerEmpireName = \"Blue\"");
    cManualClock clock;
    Play().m_GameMode = cWorld::GAME_MODE_MULTI;
    cGame& game = cGame::Get();
    const auto runFor = [&](int steps) {
        for (int step = 0; step < steps; ++step)
        {
            clock.Advance(std::chrono::milliseconds(100));
            AnimTimerServer().Refresh();
            GameTimerServer().Refresh();
        }
    };
    runFor(5);
    const int before = GameTimerServer().m_Time;
    ASSERT_GT(before, 0);
    // The host's word in a frame, and the end of his session after it.
    cExitGame(0, 0, true).Use(Network::LOCAL_SENDER);
    game.OnPutOut(Network::KICK_SESSION_CLOSED);
    ASSERT_EQ(ui.m_Texts, std::vector<CString>{"#iC_MULTI_01#"}) << "one box, however the news comes";
    // The host's silence follows his leaving, at once where his machine refuses this one's packets.
    game.ShowWaitingMessage(true);
    game.ShowWaitingMessage(false);
    EXPECT_EQ(ui.m_Texts.size(), 1u) << "his silence neither replaces nor closes that box";
    EXPECT_EQ(ui.m_Closed, 0);
    runFor(60);
    EXPECT_EQ(GameTimerServer().m_Time, before) << "the world stands still behind it";

    ui.m_Answer(GAME_UI_OK);
    runFor(5);
    EXPECT_EQ(cWorld::GetIfExists(), nullptr) << "Ok ends the level";
    EXPECT_EQ(ui.m_RequestedScreens.back(), GAME_SCREEN_START);

    // A new level has heard nothing of a host yet.
    Play().m_GameMode = cWorld::GAME_MODE_MULTI;
    game.OnPutOut(Network::KICK_SESSION_CLOSED);
    EXPECT_EQ(ui.m_Texts.size(), 2u);
}

TEST_F(World, FailedSaveKeepsTheOldOneAndIsReported)
{
    WriteLevel("PlayerEmpireName = \"Blue\"");
    Play();
    cGame& game = cGame::Get();
    Testing::WriteFile("Save/old.dat", "the old save");
    {
        const cFullDisk disk(8);
        EXPECT_ANY_THROW(game.SaveGame("Save/old.dat"));
    }
    EXPECT_EQ(Testing::ReadFile("Save/old.dat"), "the old save");

    game.SaveGame("Save/new.dat");
    EXPECT_TRUE(std::filesystem::exists("Save/new.dat"));
    EXPECT_NE(cWorld::GetIfExists(), nullptr); // saving leaves the level running
}

TEST_F(World, GameTimeCountsOnlyOutsideTheDemo)
{
    using namespace std::chrono_literals;
    WriteLevel("PlayerEmpireName = \"Blue\"");
    for (const int mode : {cWorld::GAME_MODE_DEMO, cWorld::GAME_MODE_CAMPAIGN})
    {
        cManualClock clock;
        cGameDataHolder::Get().m_CampaignTime = 0;
        cGame::Get().StartLevel(LEVEL, mode, 1, 0, "");
        cGame::Get().StartPlay();
        for (int step = 0; step < 31; ++step)
        {
            clock.Advance(100ms);
            AnimTimerServer().Refresh();
            GameTimerServer().Refresh();
        }
        // Each tick stands for one second of game time.
        const cWorld& world = cWorld::Get();
        EXPECT_GE(world.m_TimeFrame, 3) << mode;
        const float counted = mode == cWorld::GAME_MODE_DEMO ? 0.0f : static_cast<float>(world.m_TimeFrame);
        EXPECT_FLOAT_EQ(world.m_TimePassed, counted) << mode;
        EXPECT_FLOAT_EQ(cGameDataHolder::Get().m_CampaignTime, counted) << mode;
    }
}

TEST_F(World, NetworkResultShowsOnceAndTheLevelRunsOn)
{
    WriteLevel("PlayerEmpireName = \"Blue\"");
    cWorld& world = Start();
    cGame& game = cGame::Get();
    game.m_SinglePlayer = 0;
    world.m_GameMode = cWorld::GAME_MODE_MULTI;

    world.OnWin("ING_11");
    world.OnLose("ING_10");
    ASSERT_EQ(NullGameUI().GetResults().size(), 1u);
    EXPECT_EQ(NullGameUI().GetResults()[0].m_Kind, GAME_RESULT_MULTI_VICTORY);
    EXPECT_FALSE(world.m_FirstWinLoose);
    EXPECT_EQ(game.m_ExitGameState, cGame::EXIT_NONE);
}

TEST(WorldSave, AFileFromBeforeTheResultFlagLoadsWithItsResultStillToCome)
{
    for (const auto& [version, stillToCome] : {std::pair{31, true}, std::pair{32, false}})
    {
        Testing::cSpaceWorld world;
        world.AddEmpire("Player", EMPIRE_STATE_HUMAN);
        world.AddSolarSystem();
        // A file of that version, as far as the start after a load asks it: its version and no names.
        cByteWriter file;
        file.Write<uint32_t>(cSaveGame::SECTION_VERSION);
        file.Write<uint32_t>(sizeof(int32_t));
        file.Write<int32_t>(version);
        file.Write<uint32_t>(cSaveGame::SECTION_NAMES);
        file.Write<uint32_t>(sizeof(uint32_t));
        file.Write<uint32_t>(0);
        cSaveGame::Get().Read(cGameSection(cSaveGame::MODE_CAMPAIGN, file.TakeBytes()), nullptr, "old.cdat");
        ASSERT_EQ(cSaveGame::Get().GetLoadedVersion(), version);

        world.GetWorld().m_FirstWinLoose = false;
        world.GetWorld().Startup();
        EXPECT_EQ(world.GetWorld().m_FirstWinLoose, stillToCome) << "version " << version;
        cSaveGame::Destroy();
    }
}
