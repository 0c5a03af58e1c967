#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Products.h"
#include "game/AI/AIGroup.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/Spy.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/SpyMissionServer.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gmock/gmock.h>

using namespace Testing;

TEST(CommandEvents, ALostTargetIsKeptReplacedOrTheGroupStops)
{
    enum eOutcome
    {
        KEPT,
        STOPPED,
    };
    struct cCase
    {
        const char* m_What;
        bool m_StoryMode;
        void (*m_Change)(cGroupStage&, cGroup& target);
        eOutcome m_Outcome;
    };
    const cCase cases[] = {
        {"destroyed", false, [](cGroupStage&, cGroup& target) { target.DeleteSelf(); }, STOPPED},
        {"hidden", false, [](cGroupStage&, cGroup& target) { target.SetHidden(true); }, STOPPED},
        {"taken by the own empire", false, [](cGroupStage& stage, cGroup& target) { target.SetOwner(&stage.Red()); },
         STOPPED},
        {"out of sight", false, [](cGroupStage& stage, cGroup& target) { target.SetVisibleTo(&stage.Red(), false); },
         STOPPED},
        {"out of sight under an explicit order", true,
         [](cGroupStage& stage, cGroup& target) { target.SetVisibleTo(&stage.Red(), false); }, KEPT},
    };
    for (const cCase& c : cases)
    {
        cGroupStage stage;
        cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 2);
        cGroup& target = stage.MakeGroup(stage.Blue(), {2500, 0, 0}, 1);
        target.SetVisibleTo(&stage.Red(), true);
        cGroupController& controller = group.GetController();
        controller.OrderEntityCommand(cGroupController::GUARD, &target);
        ASSERT_EQ(controller.m_CommandMode, cGroupController::GUARD) << c.m_What;
        group.GetAI()->m_InStoryAIMode = c.m_StoryMode;

        c.m_Change(stage, target);

        if (c.m_Outcome == KEPT)
        {
            EXPECT_EQ(controller.m_TargetEntity, &target) << c.m_What;
            EXPECT_TRUE(group.GetAI()->m_InStoryAIMode) << c.m_What;
        }
        else
        {
            EXPECT_EQ(controller.m_TargetEntity, nullptr) << c.m_What;
            EXPECT_EQ(controller.m_CommandMode, cGroupController::STOP) << c.m_What;
            EXPECT_FALSE(group.GetAI()->m_InStoryAIMode) << c.m_What;
        }
    }
}

TEST(CommandEvents, AnAttackingPlayerStopsWhenItsOnlyTargetDies)
{
    cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 2);
    cGroup& target = stage.MakeGroup(stage.Blue(), {2500, 0, 0}, 1);
    cGroupController& controller = group.GetController();
    controller.ExecuteEntityCommand(cGroupController::ATTACK, &target);

    target.DeleteSelf();

    EXPECT_EQ(controller.m_CommandMode, cGroupController::STOP);
    EXPECT_TRUE(controller.m_TargetEntityCannonArray.IsEmpty());
    EXPECT_TRUE(controller.m_TargetEntityBlasterArray.IsEmpty());
}

TEST(CommandEvents, AComputerGroupTurnsToTheNextListedTarget)
{
    cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 2);
    cGroup& first = stage.MakeGroup(stage.Red(), {2500, 0, 0}, 1);
    cGroup& second = stage.MakeGroup(stage.Red(), {2500, 800, 0}, 1);
    cGroupController& controller = group.GetController();
    controller.AddTargetEntityBlaster(&first);
    controller.AddTargetEntityTurret(&second);
    controller.ExecuteEntityCommand(cGroupController::ATTACK, &first);
    ASSERT_EQ(controller.GetAttackTarget(), &first);

    first.DeleteSelf();

    EXPECT_EQ(controller.m_CommandMode, cGroupController::ATTACK);
    EXPECT_EQ(controller.m_TargetEntity, &second);
    EXPECT_EQ(controller.GetAttackTarget(), &second);
}

TEST(CommandEvents, AnOrderRefusedStillBriefsTheComputerPlayer)
{
    cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1);
    cGroup& enemy = stage.MakeGroup(stage.Red(), {2500, 0, 0}, 1);
    cGroupController& controller = group.GetController();
    controller.AddTargetEntityCannon(&enemy);
    group.GetAI()->SetMode(AI_MODE_GUARD_ENTITY);

    controller.OrderEntityCommand(cGroupController::JUMP, &enemy);

    EXPECT_EQ(controller.m_CommandMode, cGroupController::STOP);
    EXPECT_EQ(group.GetAI()->m_Mode, AI_MODE_NONE);
    EXPECT_TRUE(controller.m_TargetEntityCannonArray.IsEmpty());

    controller.ExecutePosCommand(cGroupController::MOVE, {3000, 3000, 0});
    controller.OrderCommand(cGroupController::STOP);
    EXPECT_EQ(group.GetAI()->m_Mode, AI_MODE_GUARD_POSITION);
    EXPECT_EQ(group.GetAI()->m_GuardedPos, group.GetPosition());
}

TEST(CommandEvents, PeopleLandOnlyOnAPlanetThatIsStillTheirOwners)
{
    for (const bool captured : {false, true})
    {
        cGroupStage stage;
        cPlanet& planet = stage.MakePlanet({3000, 0, 0}, 300);
        planet.SetOwner(&stage.Red());
        planet.m_Population = 1000;
        cGroup& transport = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1, "Transport");
        cGroupController& controller = transport.GetController();
        controller.ExecuteEntityCommand(cGroupController::POPULATION_TRANSPORT, &planet);
        ASSERT_EQ(controller.m_CommandMode, cGroupController::POPULATION_TRANSPORT) << captured;
        stage.Advance(1);
        if (captured)
            planet.SetOwner(&stage.Blue());

        stage.AdvanceUntil(60, [&] {
            return transport.GetShip(0)->m_SelfDestroyAndLanding || controller.m_CommandMode == cGroupController::STOP;
        });

        if (captured)
        {
            EXPECT_EQ(controller.m_CommandMode, cGroupController::STOP);
            EXPECT_FALSE(transport.GetShip(0)->m_SelfDestroyAndLanding) << "the captor gets nobody";
            EXPECT_EQ(planet.m_Population, 1000);
        }
        else
        {
            EXPECT_TRUE(transport.GetShip(0)->m_SelfDestroyAndLanding);
            EXPECT_GT(planet.m_Population, 1000);
        }
    }
}

TEST(CommandEvents, AMiningBaseGivesUpAnAsteroidThatAnotherTakes)
{
    cGroupStage stage;
    cSpaceEntity& asteroid = stage.MakeAsteroid({4000, 0, 0});
    cGroup& base = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1, "MiningBase");
    cGroupController& controller = base.GetController();
    controller.ExecuteEntityCommand(cGroupController::MINING_STATION_DEPLOY, &asteroid);
    ASSERT_EQ(controller.m_CommandMode, cGroupController::MINING_STATION_DEPLOY);
    EXPECT_EQ(controller.GetMoveTargetPos().z, asteroid.GetPosition().z + 0.75f * asteroid.GetRadius() + 200)
        << "above the asteroid";

    KindCast<cMineableAsteroid>(&asteroid)->m_Occupied = true;
    stage.Advance(1.05);
    EXPECT_EQ(controller.m_CommandMode, cGroupController::STOP);
}

TEST(CommandEvents, AnArrivalAtAPlanetOfAnotherOwnerLandsNobody)
{
    cGroupStage stage;
    cPlanet& planet = stage.MakePlanet({3000, 0, 0}, 300);
    planet.SetOwner(&stage.Red());
    cGroup& transport = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1, "Transport");
    cGroupController& controller = transport.GetController();
    controller.ExecuteEntityCommand(cGroupController::POPULATION_TRANSPORT, &planet);
    planet.GetEvents().RemoveTarget(&controller); // as if the change of owner had not been heard
    planet.SetOwner(&stage.Blue());
    const float population = planet.m_Population;

    controller.EventHandler(2);

    EXPECT_EQ(controller.m_CommandMode, cGroupController::STOP);
    EXPECT_FALSE(transport.GetShip(0)->m_SelfDestroyAndLanding);
    EXPECT_EQ(planet.m_Population, population);
}

TEST(CommandEvents, AJumpCarriesTheGroupThroughHyperspaceToThePartnerNode)
{
    cGroupStage stage;
    const auto [near, far] = stage.MakeJumpNodes({4000, 0, 0}, 2, {0, 0, 0});
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 3);
    group.SetStringID("Convoy");
    for (int i = 0; i < group.GetShipCount(); ++i)
        group.GetShip(i)->SetStringID("Convoy_" + ToString(i));
    cGroupController& controller = group.GetController();
    controller.ExecuteEntityCommand(cGroupController::JUMP, near);
    ASSERT_EQ(controller.m_CommandMode, cGroupController::JUMP);

    EXPECT_FALSE(group.FindJumpNodeFor());
    ASSERT_TRUE(stage.AdvanceUntil(60, [&] { return group.GetSolarSystemID() == cGroupStage::HYPERSPACE; }));
    EXPECT_TRUE(far->IsArriving(group.GetStringID()));
    EXPECT_TRUE(group.FindJumpNodeFor()) << "the node carries the group's ships";
    EXPECT_TRUE(group.GetShip(0)->FindJumpNodeFor());
    EXPECT_EQ(controller.m_CommandMode, cGroupController::STOP);

    ASSERT_TRUE(stage.AdvanceUntil(10, [&] { return group.GetSolarSystemID() == 2; }));
    stage.Advance(1);
    EXPECT_FALSE(group.FindJumpNodeFor());
    for (const cShip* ship : group.GetMembers())
    {
        EXPECT_EQ(ship->GetSolarSystemID(), 2);
        EXPECT_LT(Distance(ship->GetPosition(), far->GetPosition()), far->m_ArrivingRadius + 400);
    }
    EXPECT_TRUE(far->m_ArrivingShips.empty());
    EXPECT_EQ(controller.m_CommandMode, cGroupController::MOVE) << "with no redirect, the group holds at the exit";
}

TEST(CommandEvents, ANodeInALevelWithoutHyperspaceCarriesNobody)
{
    cGroupStage stage;
    const auto [near, far] = stage.MakeJumpNodes({4000, 0, 0}, 2, {0, 0, 0});
    ProductsNamed<cSolarSystem>("HyperSpace").First()->SetStringID("Elsewhere");
    cGroup& group = stage.MakeGroup(stage.Red(), {4000, 0, 0}, 3);
    ASSERT_TRUE(near->IsUsable());
    near->StartJump(group);
    EXPECT_EQ(group.GetSolarSystemID(), 0);
    for (const cShip* ship : group.GetMembers())
        EXPECT_EQ(ship->GetSolarSystemID(), 0);
    EXPECT_TRUE(far->m_ArrivingShips.empty());
}

TEST(CommandEvents, OfTwoColonisersAtOnePlanetTheFirstSettlesItAndTheSecondStops)
{
    cGroupStage stage;
    cPlanet& planet = stage.MakeColony({3000, 0, 0});
    cGroup& first = stage.MakeGroup(stage.Red(), {1500, 0, 0}, 1, "Colonizer");
    cGroup& second = stage.MakeGroup(stage.Red(), {-3000, 0, 0}, 1, "Colonizer");
    for (cGroup* group : {&first, &second})
    {
        group->GetController().ExecuteEntityCommand(cGroupController::COLONISATION, &planet);
        ASSERT_EQ(group->GetController().m_CommandMode, cGroupController::COLONISATION);
    }

    ASSERT_TRUE(stage.AdvanceUntil(60, [&] { return planet.GetOwner() == &stage.Red(); }));
    EXPECT_TRUE(first.GetShip(0)->m_SelfDestroyAndLanding) << "the first lands its people";

    EXPECT_TRUE(stage.AdvanceUntil(60, [&] { return second.GetController().m_CommandMode == cGroupController::STOP; }));
    EXPECT_FALSE(second.GetShip(0)->m_SelfDestroyAndLanding);
}

TEST(CommandEvents, ASpyingOrderStartsTheMissionAndAStopEndsIt)
{
    Testing::WriteFile("game_inf/SpyMissions.inf", "[Sabotage] { [Name] { english = \"Sabotage\" }\n"
                                                   "TargetType = 3\n SucceedXP = 1\n FailedXP = 1\n Time = 60\n"
                                                   "MissionTime = 0\n MinRank = 0\n MaxRank = 9\n"
                                                   "MinChancePercentage = 10\n MaxChancePercentage = 50\n"
                                                   "Infinite = 0\n SpecialCheck = 0\n CounterInfGet = 1 }\n");
    cGroupStage stage;
    cGroup& spies = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1, "Spy");
    cGroup& enemy = stage.MakeGroup(stage.Blue(), {3000, 0, 0}, 1);
    cGroup& friendly = stage.MakeGroup(stage.Red(), {0, 3000, 0}, 1);
    const cSpyMission* sabotage = cSpyMissionServer::Get().FindMission("sabotage");
    cGroupController& controller = spies.GetController();
    auto& spy = *KindCast<cSpy>(spies.GetShip(0));

    EXPECT_FALSE(controller.CanExecuteSpyCommand(cGroupController::SPYING, &friendly, sabotage, true))
        << "no mission against an ally";
    controller.ExecuteSpyCommand(cGroupController::SPYING, enemy.GetShip(0), sabotage);

    ASSERT_EQ(controller.m_CommandMode, cGroupController::SPYING);
    EXPECT_EQ(spy.m_MissionStatus, cSpy::MISSION_RUNNING);
    EXPECT_EQ(spy.m_TargetSpaceEntity, &enemy) << "the ship's group is the target";
    EXPECT_EQ(spy.m_RemainingTime, 60);

    controller.ExecuteCommand(cGroupController::STOP);
    EXPECT_EQ(spy.m_MissionStatus, cSpy::MISSION_IDLE);
    for (const auto& event : enemy.GetEvents().GetEvents())
        EXPECT_TRUE(event->m_Removed || event->m_CallBack->m_Target != &spy);
}
