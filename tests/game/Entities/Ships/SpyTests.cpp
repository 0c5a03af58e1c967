#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/Spy.h"
#include "game/EntityAssistantClasses/SpyMissionServer.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "game/Settings/GameParameters.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/ShipStage.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using Testing::cGroupStage;

namespace
{
constexpr const char* NAMES[] = {"TRAINING",
                                 "COUNTER_INTELLIGENCE",
                                 "ACQUIRE_EMPIRE_INFORMATION",
                                 "ACQUIRE_SYSTEM_MILITARY_INFORMATION",
                                 "STEAL_MONEY",
                                 "STEAL_INVENTION",
                                 "SABOTAGE_RADAR",
                                 "SABOTAGE_DEFENSES",
                                 "SABOTAGE_SHIP",
                                 "HUNT_ENEMY_SPY",
                                 "ASSASSINATE_LEADER",
                                 "DISEASE",
                                 "PROPAGANDA",
                                 "ECO_CATASTROPHE"};

/// Every mission aims at a planet or a group, takes 10 seconds and works for 60, from rank 2 at 20 % to rank 8 at
/// 80 %; counter-intelligence runs without a roll, and money theft is checked by counter-intelligence.
std::string MissionsFile()
{
    std::string text;
    for (const char* name : NAMES)
    {
        const std::string mission = name;
        text += "[" + mission + "]\n{\n    TargetType = " + (mission == "COUNTER_INTELLIGENCE" ? "2" : "4") +
                "\n    SucceedXP = 10\n    FailedXP = 1\n    Time = 10\n    MissionTime = 60\n    MinRank = 2\n"
                "    MaxRank = 8\n    MinChancePercentage = 20\n    MaxChancePercentage = 80\n"
                "    Infinite = " +
                (mission == "PROPAGANDA" ? "1" : "0") +
                "\n    SpecialCheck = " + (mission == "COUNTER_INTELLIGENCE" || mission == "PROPAGANDA" ? "1" : "0") +
                "\n    CounterInfGet = " + (mission == "STEAL_MONEY" ? "1" : "0") + "\n}\n";
    }
    return text;
}

struct SpyTest : testing::Test
{
    SpyTest()
    {
        // The game seeds its draws from the clock; the outcomes that these tests expect are those of fixed draws.
        RandomSeed(1);
        Testing::WriteFile(cSpyMissionServer::FILE_NAME, MissionsFile());
        // The table is read once; one that an earlier test left would hold other numbers.
        cSpyMissionServer::Destroy();
        auto* system = KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release());
        system->SetSolarSystemID(0);
        stage.GetWorld().m_SolarSystems.assign(1, system);
        cGameParameters& parameters = cGameParameters::Get();
        parameters.SpyMaximumChancePercentage = 100;
        parameters.SpyDebugSpeedBoost = 1;
        parameters.SpyRangeMultiplier = 1;
        parameters.SpyRangeAdder = 2000;
        parameters.SpyVisibleTime = 30;
        parameters.RankNr = 10;
        parameters.SpyStolenMoneyMinPercentage = 10;
        parameters.SpyStolenMoneyMaxPercentage = 10;
        parameters.SpyPropagandaMinMoraleDecrease = 5;
        parameters.SpyPropagandaMaxMoraleDecrease = 5;
        parameters.SpyShipSabotageHullMin = 100;
        parameters.SpyShipSabotageHullMax = 100;
    }

    const cSpyMission& Mission(const char* name) const { return *cSpyMissionServer::Get().FindMission(name); }

    cSpy& MakeSpy(cEmpire& owner, const tVec3<float>& position = {}, int rank = 5)
    {
        cGroup& group = stage.MakeGroup(owner, position, 1, "Spy");
        group.m_Rank = rank;
        return *KindCast<cSpy>(group.GetFirstShip());
    }

    cPlanet& MakePlanet(const tVec3<float>& position, cEmpire& owner)
    {
        cPlanet& planet = stage.MakePlanet(position, 100);
        planet.SetOwner(&owner);
        planet.m_Population = 10;
        planet.m_Morale = 50;
        return planet;
    }

    const std::vector<CString>& Lines() const { return static_cast<const cNullGameUI&>(GameUI()).GetGeneralMessages(); }

    cGroupStage stage;
};
} // namespace

TEST_F(SpyTest, TheChanceClimbsWithTheRankBetweenTheMissionsBounds)
{
    struct sCase
    {
        int rank;
        const char* mission;
        float chance;
    };
    for (const sCase& c : {sCase{5, "STEAL_MONEY", 50}, sCase{2, "STEAL_MONEY", 20}, sCase{8, "STEAL_MONEY", 80},
                           sCase{9, "STEAL_MONEY", 80}, sCase{1, "STEAL_MONEY", 0}, sCase{5, "PROPAGANDA", 100}})
    {
        SCOPED_TRACE(std::to_string(c.rank) + " " + c.mission);
        const cSpy& spy = MakeSpy(stage.Red(), {}, c.rank);
        EXPECT_FLOAT_EQ(spy.GetChance(Mission(c.mission)), c.chance);
        EXPECT_EQ(spy.GetMissionChance(Mission(c.mission)), static_cast<int>(c.chance)) << "the squad screen's";
    }
}

TEST_F(SpyTest, TheDefenceStrengthAddsRanksFromTheHighestWithHalvingWeights)
{
    EXPECT_EQ(cSpy::DefenceStrength({}), 1);
    EXPECT_EQ(cSpy::DefenceStrength({3, 3}), 5);
    EXPECT_EQ(cSpy::DefenceStrength({2, 8, 4}), 1 + 8 + 2 + 0);
}

TEST_F(SpyTest, TheClocksRunOnlyWithinReachAndANormalMissionEndsOnceAtFullProgress)
{
    cSpy& spy = MakeSpy(stage.Red());
    cPlanet& planet = MakePlanet({1000, 0, 0}, stage.Blue());
    spy.StartMission(&Mission("SABOTAGE_RADAR"), &planet);
    stage.Advance(5);
    EXPECT_NEAR(spy.GetProgressPercent(), 50, 1);

    spy.GetGroup()->SetPosition({50000, 0, 0});
    spy.SetPosition({50000, 0, 0});
    stage.Advance(3);
    EXPECT_NEAR(spy.GetProgressPercent(), 50, 1) << "out of reach, the clock stands";

    spy.GetGroup()->SetPosition({});
    spy.SetPosition({});
    stage.Advance(8);
    EXPECT_EQ(spy.GetProgressPercent(), 100);
    EXPECT_EQ(spy.m_MissionStatus, cSpy::MISSION_RUNNING) << "the mission waits at 100 for a new order";
    const float sabotage = planet.m_SabotageRadarTime;
    EXPECT_TRUE(sabotage == 0 || sabotage == 60) << "one roll: nothing, or the radar sabotaged";
    planet.m_SabotageRadarTime = 0;
    stage.Advance(20);
    EXPECT_FLOAT_EQ(planet.m_SabotageRadarTime, 0) << "only once";
}

TEST_F(SpyTest, AnInfiniteMissionRepeatsItsOutcomeEveryPeriod)
{
    cSpy& spy = MakeSpy(stage.Red());
    cPlanet& planet = MakePlanet({1000, 0, 0}, stage.Blue());
    spy.StartMission(&Mission("PROPAGANDA"), &planet);
    stage.Advance(31);
    EXPECT_FLOAT_EQ(planet.m_Morale, 50 - 3 * 5);
    EXPECT_NEAR(spy.GetProgressPercent(), 10, 1);
}

TEST_F(SpyTest, TheRollIsLoggedAndShownOnlyToTheSpysOwner)
{
    const auto rollLines = [&] {
        return std::count_if(Lines().begin(), Lines().end(),
                             [](const CString& line) { return line.Find("Spy Rnd Chance:") == 0; });
    };
    for (const bool own : {true, false})
    {
        SCOPED_TRACE(own ? "the player's spy" : "an enemy's spy");
        cEmpire& owner = own ? stage.Red() : stage.Blue();
        cPlanet& planet = MakePlanet({1000, 0, 0}, own ? stage.Blue() : stage.Red());
        const cLogCapture log(DebugLog);
        const auto before = rollLines();
        MakeSpy(owner).StartMission(&Mission("SABOTAGE_RADAR"), &planet);
        stage.Advance(11);
        EXPECT_EQ(rollLines() - before, own ? 1 : 0);
        EXPECT_THAT(log.GetText(), testing::HasSubstr("Spy Rnd Chance:  ")) << "every machine's log keeps the roll";
        EXPECT_THAT(log.GetText(), testing::HasSubstr("Chance:  50"));
    }
}

namespace
{
/// A spy of rank 2 on a mission that counter-intelligence watches, against a defence so strong that it is caught at
/// the first check, seven seconds in; with a defender of rank 9 on counter-intelligence, who always kills.
struct CaughtSpyTest : SpyTest
{
    CaughtSpyTest()
    {
        cGameParameters::Get().CounterIntAttackerDiedChance = 100;
        const_cast<cSpyMission&>(Mission("COUNTER_INTELLIGENCE")).m_MinChancePercentage = 400;
    }

    cSpy& Catch(bool defended)
    {
        cPlanet& planet = MakePlanet({1000, 0, 0}, stage.Blue());
        if (defended)
            MakeSpy(stage.Blue(), {2000, 0, 0}, 9).StartMission(&Mission("COUNTER_INTELLIGENCE"), nullptr);
        cSpy& spy = MakeSpy(stage.Red(), {}, 2);
        spy.StartMission(&Mission("STEAL_MONEY"), &planet);
        m_ID = spy.GetID();
        stage.Advance(8);
        return spy;
    }

    int m_ID = 0;
};
} // namespace

TEST_F(CaughtSpyTest, BeforeADefenderItDiesWithoutTheDeathMessage)
{
    Catch(true);
    const auto* after = FindProductByID<cSpy>(m_ID);
    // A dead ship may still be filed while its wreck burns; it has left its group.
    EXPECT_TRUE(!after || !after->IsAlive() || !after->GetGroup());
    EXPECT_EQ(std::count(Lines().begin(), Lines().end(), CString("SPY_SHOTDOWN")), 0);
}

TEST_F(CaughtSpyTest, WithoutADefenderItEscapesRevealedUntilAJumpAndStartsAgain)
{
    cSpy& spy = Catch(false);
    ASSERT_TRUE(spy.IsAlive());
    EXPECT_TRUE(spy.IsForcedVisibleTo(&stage.Blue()));
    EXPECT_TRUE(spy.IsForceVisible());
    EXPECT_EQ(spy.m_MissionStatus, cSpy::MISSION_RUNNING);
    EXPECT_GT(spy.m_RemainingTime, 8.5f) << "restarted from its full clock";
    spy.SetSolarSystem(1);
    EXPECT_FALSE(spy.IsForceVisible()) << "a jump ends the revelation";
}

TEST_F(CaughtSpyTest, OutsideAGroupNoCounterIntelligenceCatchesItAndItsMissionRunsOn)
{
    cPlanet& planet = MakePlanet({1000, 0, 0}, stage.Blue());
    MakeSpy(stage.Blue(), {2000, 0, 0}, 9).StartMission(&Mission("COUNTER_INTELLIGENCE"), nullptr);
    cSpy& spy = MakeSpy(stage.Red(), {}, 2);
    spy.LeaveGroup();
    ASSERT_EQ(spy.GetGroup(), nullptr);
    spy.StartMission(&Mission("STEAL_MONEY"), &planet);
    stage.Advance(8);
    ASSERT_TRUE(spy.IsAlive()) << "without a group, a spy meets no counter-intelligence";
    EXPECT_FALSE(spy.IsForceVisible());
    EXPECT_GT(spy.GetProgressPercent(), 50);
}

TEST_F(SpyTest, ASpyDestroyedOnAMissionLeavesNoRecordInItsTarget)
{
    cPlanet& planet = MakePlanet({1000, 0, 0}, stage.Blue());
    cSpy& spy = MakeSpy(stage.Red());
    spy.StartMission(&Mission("DISEASE"), &planet);
    cGroup::KillAllShips(*spy.GetGroup(), false, nullptr);
    stage.Advance(1);
    planet.GetEvents().Fire(ENTITY_EVENT_CHANGED, stage.Red().m_EmpireID);
    SUCCEED() << "the sanitizer build finds a record that outlived the spy";
}

TEST_F(SpyTest, ASavedSpyResumesItsClocksAndMission)
{
    cSpy& spy = MakeSpy(stage.Red());
    cGroup& target = stage.MakeGroup(stage.Blue(), {1000, 0, 0}, 1);
    spy.StartMission(&Mission("DISEASE"), &target);
    stage.Advance(4);
    const int id = spy.GetID();
    const float remaining = spy.m_RemainingTime;
    const int progress = spy.GetProgressPercent();
    const int targetID = target.GetID();
    stage.SaveAndLoad();
    auto* loaded = FindProductByID<cSpy>(id);
    ASSERT_NE(loaded, nullptr);
    EXPECT_FLOAT_EQ(loaded->m_RemainingTime, remaining);
    EXPECT_EQ(loaded->m_CurrentMission, &Mission("DISEASE"));
    EXPECT_EQ(loaded->GetProgressPercent(), progress);
    EXPECT_EQ(loaded->m_TargetSpaceEntity ? loaded->m_TargetSpaceEntity->GetID() : 0, targetID);
}

TEST_F(SpyTest, EachOutcomeActsOnItsTarget)
{
    cPlanet& planet = MakePlanet({1000, 0, 0}, stage.Blue());
    struct sCase
    {
        const char* mission;
        bool group; ///< aimed at a group instead of the planet
        bool success;
        std::function<bool(const cSpy&)> done;
    };
    const std::vector<sCase> cases{
        {"ACQUIRE_EMPIRE_INFORMATION", false, true,
         [&](const cSpy& spy) {
             return stage.Blue().m_EmpireInfoTimeArray[static_cast<size_t>(spy.GetOwner()->m_EmpireID)] == 60;
         }},
        {"ACQUIRE_SYSTEM_MILITARY_INFORMATION", false, true, [](const cSpy&) { return true; }},
        {"STEAL_MONEY", false, true, [&](const cSpy&) { return stage.Blue().m_Money == 900; }},
        {"STEAL_INVENTION", false, false, [](const cSpy& spy) { return spy.m_Success4AI; }},
        {"SABOTAGE_RADAR", false, true, [&](const cSpy&) { return planet.m_SabotageRadarTime == 60; }},
        {"SABOTAGE_DEFENSES", false, false, [](const cSpy& spy) { return spy.m_Success4AI; }},
        {"SABOTAGE_SHIP", true, true, [](const cSpy&) { return true; }},
        {"HUNT_ENEMY_SPY", false, false, [](const cSpy& spy) { return spy.m_Success4AI; }},
        {"ASSASSINATE_LEADER", false, false, [](const cSpy& spy) { return spy.m_Success4AI; }},
        {"DISEASE", false, true, [&](const cSpy&) { return planet.m_DiseaseTime == 60; }},
        {"PROPAGANDA", false, true, [&](const cSpy&) { return planet.m_Morale == 45; }},
        {"ECO_CATASTROPHE", false, false, [](const cSpy& spy) { return spy.m_Success4AI; }},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mission);
        stage.Blue().m_Money = 1000;
        planet.m_Morale = 50;
        cSpy& spy = MakeSpy(stage.Red(), {}, 8);
        cGroup& victims = stage.MakeGroup(stage.Blue(), {1500, 0, 0}, 2);
        const int victimsID = victims.GetID();
        spy.m_Success4AI = false;
        spy.StartMission(&Mission(c.mission), c.group ? static_cast<cSpaceEntity*>(&victims) : &planet);
        const cSpyMission& mission = Mission(c.mission);
        const_cast<cSpyMission&>(mission).m_SpecialCheck = true;
        stage.Red().m_Money = 0;
        spy.CompleteMission();
        const_cast<cSpyMission&>(mission).m_SpecialCheck = false;
        EXPECT_TRUE(c.done(spy));
        EXPECT_EQ(stage.Blue().m_AttackedBySpy, c.success) << Lines().back();
        if (c.group)
        {
            const auto* after = FindProductByID<cGroup>(victimsID);
            EXPECT_TRUE(!after || after->GetShipCount() == 0) << "a roll of 100 destroys the group";
        }
        if (c.mission == std::string("STEAL_MONEY"))
        {
            EXPECT_FLOAT_EQ(stage.Red().m_Money, 100);
        }
        stage.Blue().m_AttackedBySpy = false;
        spy.StopMission();
    }
}
