#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/System/Random.h"
#include "game/AI/AIEntityHolder.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Objects/Wreckage.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/World.h"
#include "game/Settings/GameParameters.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/Support/Sandbox.h"
#include "tests/content/Support/ContentCopy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>

namespace
{
constexpr const char* LEVEL = "game_inf/Levels/CruiserDuel/level.inf";

/// The duel of the starter level with cruisers in place of corvettes: cruisers are large enough to leave wrecks.
void WriteCruiserDuel()
{
    std::string level = Testing::ReadFile("game_inf/Levels/TestDuel/level.inf");
    for (size_t at = level.find("\"Corvette\""); at != std::string::npos; at = level.find("\"Corvette\"", at))
        level.replace(at, 10, "\"Cruiser\"");
    Testing::WriteFile(LEVEL, level);
}

/// The rank that the experience reaches by the game's limits, below the world's highest.
int RankOf(float xp, float mainHeroRank)
{
    int rank = 0;
    for (const int limit : cGameParameters::Get().RankXPLimits)
        if (xp >= static_cast<float>(limit))
            ++rank;
    return std::min(rank, static_cast<int>(mainHeroRank) - 1);
}

/// A started level of the computer against the computer, played a step at a time.
class Battle : public testing::Test
{
protected:
    Battle()
    {
        Testing::CopyContent();
        WriteCruiserDuel();
        StartSimulation();
        // The game seeds every channel from the clock when it is made: the test's seed comes after.
        cGame::Get();
        RandomSeed(1);
        cGame::Get().StartLevel(LEVEL, cWorld::GAME_MODE_MULTI, 0, 0, "");
        for (cEmpire& empire : AllProducts<cEmpire>())
            if (empire.IsRealEmpire())
                empire.SetEmpireState(EMPIRE_STATE_COMPUTER);
        cGame::Get().StartWorld();
        cGame::Get().StartPlay();
        // The ships fight what comes near them, as they do of themselves; the groups' computer player would break
        // off a losing fight, and this one is to be fought to its end.
        cGameDataHolder::Get().m_AIControllOff = true;
    }

    ~Battle() override { cGame::Get().ExitGameStart(); }

    /// Plays until the group is gone, at most that long.
    bool PlayUntilGone(int groupID, int seconds)
    {
        for (int step = 0; step < seconds * STEPS_A_SECOND && FindProductByID<cGroup>(groupID); ++step)
            Step();
        return !FindProductByID<cGroup>(groupID);
    }

    void Play(int seconds)
    {
        for (int step = 0; step < seconds * STEPS_A_SECOND; ++step)
            Step();
    }

    void Step()
    {
        m_Clock.Advance(std::chrono::milliseconds(1000 / STEPS_A_SECOND));
        AnimTimerServer().Refresh();
        GameTimerServer().Refresh();
    }

    static constexpr int STEPS_A_SECOND = 20;

    cManualClock m_Clock;
    cNullGraphics m_Graphics;
};
} // namespace

TEST_F(Battle, TwoGroupsAtWarFightUntilOneIsGoneAndItsCruisersLeaveWrecks)
{
    cGroup* blue = ProductsNamed<cGroup>("BlueGuard").First();
    cGroup* red = ProductsNamed<cGroup>("RedGuard").First();
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(red, nullptr);
    ASSERT_EQ(blue->GetShipCount(), 3);
    // What each of the blue ships is worth as a wreck, and as experience to whoever destroys it.
    float worth = 0;
    float xp = 0;
    for (const cShip* ship : blue->GetMembers())
    {
        ASSERT_NE(ship->m_Invention, nullptr);
        worth += cGameParameters::Get().WreckageValueMultiplier * ship->m_Invention->m_FullProductionCost;
        xp += ship->GetBase()->m_XPAmount;
    }
    const float redStartHP = red->GetHP();

    // At the easiest level, where both computer players hit softer, the fight outlasts ten minutes.
    ASSERT_TRUE(PlayUntilGone(blue->GetID(), 1200)) << "the red group, sent against the blue one, destroys it";
    // A large ship breaks up into its wreck 25 seconds after its death; the last one's death ended its group.
    Play(30);
    red = ProductsNamed<cGroup>("RedGuard").First();
    ASSERT_NE(red, nullptr);
    EXPECT_FLOAT_EQ(red->m_XP, xp);
    EXPECT_EQ(red->m_Rank, RankOf(xp, cWorld::Get().m_MainHeroRank));
    EXPECT_LE(red->GetHP(), redStartHP);
    EXPECT_GT(red->GetHP(), 0);

    float wrecked = 0;
    int wrecks = 0;
    for (const cWreckage& wreck : AllProducts<cWreckage>())
    {
        EXPECT_EQ(wreck.m_StringID, "w_blueguard");
        EXPECT_FLOAT_EQ(wreck.GetHP(), wreck.GetMaxHP()) << "nobody recycled it";
        wrecked += wreck.m_HPOverRide;
        ++wrecks;
    }
    EXPECT_EQ(wrecks, 3);
    EXPECT_FLOAT_EQ(wrecked, worth);
    const cAIWreckageHolder* listed = cAIManager::Get().GetSystemWreckage(red->GetSolarSystemID());
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->GetEntities().size(), 3u) << "the computer player's recyclers find every new wreck";
}

TEST_F(Battle, AGroupThatAttacksAPlanetKillsItsPeopleBreaksItsMoraleAndTakesIt)
{
    cGroup* red = ProductsNamed<cGroup>("RedGuard").First();
    cPlanet* home = ProductsNamed<cPlanet>("BlueHome").First();
    ASSERT_NE(red, nullptr);
    ASSERT_NE(home, nullptr);
    cEmpire* redEmpire = red->GetOwner();
    ASSERT_NE(home->GetOwner(), redEmpire);
    ASSERT_FALSE(home->GetPods().empty()) << "the planet has a surface that shots strike";
    // The blue guard would come to the planet's help, which is not what this test is about.
    cGroup* blue = ProductsNamed<cGroup>("BlueGuard").First();
    ASSERT_NE(blue, nullptr);
    cGroup::DestroyAllShips(*blue, false);
    Play(1);
    const float population = home->m_Population;
    const float hp = home->GetHP();

    red->GetController().ExecuteEntityCommand(cGroupController::ATTACK, home);
    Play(120);
    EXPECT_LT(home->GetHP(), hp);
    EXPECT_GE(home->GetHP(), 1.0f);
    EXPECT_TRUE(home->IsInBattle());
    EXPECT_LT(home->m_Population, population) << "the lasers' kill value strikes the people";

    for (int minute = 0; minute < 30 && home->GetOwner() != redEmpire; ++minute)
    {
        red->GetController().ExecuteEntityCommand(cGroupController::ATTACK, home);
        Play(60);
    }
    EXPECT_EQ(home->GetOwner(), redEmpire) << "the people rose against their owner, for the empire that hit them most";
}
