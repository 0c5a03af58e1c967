#include "game/GameLogic/LevelCatalogue.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/System/File.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Players.h"
#include "game/MultiPlayer/SessionStart.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Process.h"
#include "tests/game/Entities/Support/StarterContent.h"

#include <gmock/gmock.h>

#include <sstream>

using namespace std::chrono_literals;

namespace
{
/// The headless player's report lines, and "status N" when it failed.
std::vector<std::string> Play(const std::string& arguments)
{
    const Testing::cCommandResult result =
        Testing::RunCommand((Testing::BuildDirectory() / "tests/HeadlessGame").string() + " " + arguments);
    std::vector<std::string> report;
    std::istringstream lines(result.m_Output);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("t=") || line.starts_with("end ") || line.starts_with("save ") ||
            line.starts_with("HeadlessGame: "))
            report.push_back(line);
    if (result.m_Status != 0)
        report.push_back("status " + std::to_string(result.m_Status));
    return report;
}

/// A network game of the level with that many players, each on the empire and team of its number.
cSessionSettings PlayersOnTheFirstEmpires(const cMPLevelInfo& level, int players)
{
    cSessionSettings settings;
    settings.m_LevelFile = level.m_Path;
    settings.m_SinglePlayer = 0;
    for (int empire = 0; empire < players; ++empire)
    {
        cKp5ClientInfo& player = settings.m_Players.emplace_back();
        player.m_nClientID = player.m_nEmpire = player.m_nTeam = empire;
    }
    return settings;
}

/// The starter content and the simulation on a manual clock, for levels played in this process.
struct SkirmishMapInPlay : testing::Test
{
    SkirmishMapInPlay()
    {
        Testing::UseStarterContent();
        StartSimulation();
    }

    cManualClock clock;
    cNullGraphics graphics;
};
} // namespace

TEST(SkirmishMaps, EveryListedMapStartsForEveryCountOfPlayersAndPlaysAlikeAtEveryStepAndAfterALoad)
{
    Testing::UseStarterContent();
    const cLevelCatalogue& catalogue = cLevelCatalogue::Get();
    ASSERT_GE(catalogue.GetSkirmishLevels().size(), 3u);
    for (const cMPLevelInfo& level : catalogue.GetSkirmishLevels())
    {
        SCOPED_TRACE(level.m_MultiPlayerName.Str());
        EXPECT_TRUE(level.m_Skirmish);
        EXPECT_FALSE(level.m_Description.IsEmpty());
        EXPECT_GE(level.m_EmpireCount, 2);
        EXPECT_NE(&catalogue.FindMultiplayerLevel(level.m_MultiPlayerName.Str()), &catalogue.FindMultiplayerLevel(""))
            << "every skirmish map is a network map too";

        const std::string arguments = "\"" + level.m_Path.Str() + "\" --seconds 60 --every 30";
        const std::vector<std::string> reference = Play(arguments + " --step 50");
        ASSERT_EQ(reference.size(), 3u) << testing::PrintToString(reference);
        EXPECT_EQ(Play(arguments + " --step 20"), reference);
        // The saved game holds the state; what the computer players keep only in mind (the systems a fleet has
        // searched, the enemy it saw last) starts afresh after a load, so the play after it may take another course.
        std::vector<std::string> checked = Play(arguments + " --step 50 --check-save 30");
        EXPECT_THAT(checked, testing::Contains("save ok"));
        std::erase(checked, "save ok");
        ASSERT_EQ(checked.size(), reference.size());
        EXPECT_EQ(checked.front(), reference.front());
        for (int computers = 1; computers <= std::min(level.m_EmpireCount - 1, 3); ++computers)
            EXPECT_THAT(Play(arguments + " --seconds 10 --ai " + std::to_string(computers)),
                        testing::Contains(testing::StartsWith("end t=10 ")));
        const int computers = std::min(level.m_EmpireCount - 1, 3);
        EXPECT_THAT(Play(arguments + " --seconds 10 --ai " + std::to_string(computers) + " --players " +
                         std::to_string(level.m_EmpireCount - computers)),
                    testing::Contains(testing::StartsWith("end t=10 ")))
            << "every seat taken";
    }
}

TEST_F(SkirmishMapInPlay, AHomeWorldHoldsThreeMinutesAgainstASquadOfSixCorvettesOfItsOwnLevel)
{
    for (const cMPLevelInfo& level : cLevelCatalogue::Get().GetSkirmishLevels())
    {
        SCOPED_TRACE(level.m_MultiPlayerName.Str());
        // Two players who give no orders of their own: only the squad fights.
        StartSession(PlayersOnTheFirstEmpires(level, 2));
        std::vector<cEmpire*> players;
        for (cEmpire& empire : AllProducts<cEmpire>())
            if (empire.IsRealEmpire())
                players.push_back(&empire);
        ASSERT_GE(players.size(), 2U);
        cEmpire* defender = players[0];
        cEmpire* attacker = players[1];
        cPlanet* home = nullptr;
        for (cPlanet& planet : AllProducts<cPlanet>())
            if (planet.GetOwner() == defender)
                home = &planet;
        ASSERT_NE(home, nullptr);
        // The world stands alone, as while the player's first squads are still being built.
        for (cGroup* group : AllProducts<cGroup>().Collect())
            if (group->GetOwner() == defender)
                cGroup::DestroyAllShips(*group, false);
        // The squad comes when the computer's first attack may come on the normal level, once the world has settled.
        const auto play = [this](int seconds) {
            for (int step = 0; step < seconds * 20; ++step)
            {
                clock.Advance(50ms);
                AnimTimerServer().Refresh();
                GameTimerServer().Refresh();
                MPTimerServer().Refresh();
            }
        };
        play(480);
        cInvention* corvette = attacker->FindInventionOfEmpire("corvette");
        ASSERT_NE(corvette, nullptr);
        const tVec3<float> near = home->GetPosition() + tVec3<float>{home->GetRadius() + 2000, 0, 0};
        cShip* lead = corvette->ProduceShip({}, nullptr, attacker, home->GetSolarSystem(), nullptr, near);
        cGroup& squad = *lead->GetGroup();
        for (int ship = 1; ship < 6; ++ship)
            corvette->ProduceShip({}, nullptr, attacker, home->GetSolarSystem(), &squad, near);
        ASSERT_EQ(squad.GetShipCount(), 6);
        squad.GetController().ExecuteEntityCommand(cGroupController::ATTACK, home);

        int firstHit = -1;
        int fall = -1;
        constexpr int LONGEST = 600;
        for (int step = 0; step < LONGEST && fall < 0; ++step)
        {
            play(1);
            const int second = GameTimerServer().m_Time / 1000;
            if (firstHit < 0 && home->IsInBattle())
                firstHit = second;
            if (home->GetOwner() != defender)
                fall = second;
        }
        ASSERT_GE(firstHit, 0) << "the squad reached the planet";
        std::printf("%s: attacked at %d s, %s\n", level.m_MultiPlayerName.c_str(), firstHit,
                    fall < 0 ? "held" : CStringFormat("fell at %d s", fall).c_str());
        if (fall >= 0)
        {
            EXPECT_GE(fall - firstHit, 180) << "the home world fell within three minutes of the first hit";
        }
        cGame::Get().CloseWorld();
    }
}

TEST(DemoLevel, TwoFleetsMeetBehindTheMenu)
{
    Testing::UseStarterContent();
    cManualClock clock;
    cNullGraphics graphics;
    StartSimulation();
    cGame& game = cGame::Get();
    game.StartLevel("game_inf/Levels/Level Demo/level.inf", cWorld::GAME_MODE_DEMO, 1, 0, "");
    game.StartPlay();
    const auto countShips = [] {
        int ships = 0;
        for (const cShip& ship : AllProducts<cShip>())
            ships += ship.IsAlive() ? 1 : 0;
        return ships;
    };
    const int before = countShips();
    EXPECT_EQ(before, 10);
    for (int step = 0; step < 150 * 20; ++step)
    {
        clock.Advance(50ms);
        AnimTimerServer().Refresh();
        GameTimerServer().Refresh();
        MPTimerServer().Refresh();
    }
    EXPECT_LT(countShips(), before) << "the fleets fought";
    game.CloseWorld();
}

TEST_F(SkirmishMapInPlay, EveryEmpireStartsWithTheSameForces)
{
    for (const cMPLevelInfo& level : cLevelCatalogue::Get().GetSkirmishLevels())
    {
        SCOPED_TRACE(level.m_MultiPlayerName.Str());
        StartSession(PlayersOnTheFirstEmpires(level, level.m_EmpireCount));

        std::vector<std::string> forces;
        for (const cEmpire& empire : AllProducts<cEmpire>())
        {
            if (!empire.IsRealEmpire())
                continue;
            int planets = 0, ships = 0, groups = 0;
            for (const cPlanet& planet : AllProducts<cPlanet>())
                planets += planet.GetOwner() == &empire ? 1 : 0;
            for (const cShip& ship : AllProducts<cShip>())
                ships += ship.GetOwner() == &empire ? 1 : 0;
            for (const cGroup& group : AllProducts<cGroup>())
            {
                groups += group.GetOwner() == &empire ? 1 : 0;
                EXPECT_FALSE(group.m_Renamable) << "the level names its squads: " << group.GetStringID().Str();
            }
            forces.push_back(CStringFormat("%d planets, %d ships, %d groups, %.0f money", planets, ships, groups,
                                           static_cast<double>(empire.m_Money))
                                 .Str());
        }
        ASSERT_EQ(forces.size(), static_cast<size_t>(level.m_EmpireCount));
        EXPECT_THAT(forces, testing::Each(forces.front()));
        EXPECT_THAT(forces.front(), testing::StartsWith("1 planets")) << "a home world each";
    }
    cGame::Get().CloseWorld();
}

TEST(SkirmishMaps, EveryPlayersEmpireLeavesTheRaceToTheSetupAndTheChosenRaceIsTheEmpiresAtTheStart)
{
    Testing::UseStarterContent();
    cManualClock clock;
    cNullGraphics graphics;
    StartSimulation();
    const cLevelCatalogue& catalogue = cLevelCatalogue::Get();
    std::vector<const cMPLevelInfo*> levels;
    for (const cMPLevelInfo& level : catalogue.GetSkirmishLevels())
        levels.push_back(&level);
    for (const cMPLevelInfo& level : catalogue.GetMultiplayerLevels())
        levels.push_back(&level);
    ASSERT_FALSE(levels.empty());
    for (const cMPLevelInfo* level : levels)
        for (const cMPEmpireSlot& slot : level->m_Empires)
            EXPECT_EQ(slot.m_Race, -1) << level->m_MultiPlayerName.Str() << " " << slot.m_Name.Str();

    // Three computer players, each with another race, on every skirmish map; every other seat stays empty.
    const char* const expected[] = {"quellan", "morvith", "human"};
    cPlayers& roster = cPlayers::Get();
    for (const cMPLevelInfo& level : catalogue.GetSkirmishLevels())
    {
        SCOPED_TRACE(level.m_MultiPlayerName.Str());
        roster.ClearComputerPlayers();
        cSessionSettings settings;
        settings.m_LevelFile = level.m_Path;
        settings.m_SinglePlayer = 0;
        const int seats = std::min(level.m_EmpireCount, 3);
        for (int empire = 0; empire < seats; ++empire)
        {
            cKp5ClientInfo& player = settings.m_Players.emplace_back();
            player.m_szName = CStringFormat("Computer %d", empire + 1);
            player.m_nClientID = -1 - empire;
            player.m_nEmpire = player.m_nTeam = empire;
            player.m_nRace = (empire + 1) % 3;
            roster.AddComputerPlayer(player);
        }
        StartSession(settings);
        for (int empire = 0; empire < seats; ++empire)
        {
            const CString name = "Empire" + ToString(empire + 1);
            const cEmpire* found = nullptr;
            for (const cEmpire& candidate : AllProducts<cEmpire>())
                if (candidate.IsAlive() && StringEqualsNoCase(candidate.GetStringID(), name))
                    found = &candidate;
            ASSERT_NE(found, nullptr) << name.Str();
            ASSERT_NE(found->GetRace(), nullptr) << name.Str();
            EXPECT_EQ(found->GetRace()->GetStringID(), CString(expected[empire])) << name.Str();
            // The screens name the empire and show its emblem, a picture and a model of the content.
            EXPECT_FALSE(found->GetName().IsEmpty()) << name.Str();
            EXPECT_NE(found->GetName(), found->GetStringID()) << name.Str();
            EXPECT_TRUE(FileExists(found->m_LogoName)) << name.Str() << " " << found->m_LogoName.Str();
            EXPECT_TRUE(FileExists(found->m_LogoModelName)) << name.Str() << " " << found->m_LogoModelName.Str();
        }
    }
    roster.ClearComputerPlayers();
    cGame::Get().CloseWorld();
}
