#include "COMMON/Factory/Products.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gmock/gmock.h>

using namespace Testing;

namespace
{
constexpr int PASS_CHANNEL = 15;

void OneTick(cGroupStage& stage)
{
    stage.Step(std::chrono::milliseconds(100));
}
} // namespace

TEST(AttackManoeuvres, SmallShipsNearAGroupFlyPassesAndBigShipsKeepTheirFormation)
{
    cGroupStage stage;
    cGroup& fighters = stage.MakeGroup(stage.Red(), {0, 0, 0}, 3, "Fighter");
    cGroup& cruisers = stage.MakeGroup(stage.Red(), {0, 3000, 0}, 3, "Cruiser");
    cGroup& distant = stage.MakeGroup(stage.Red(), {-9000, 0, 0}, 3, "Fighter");
    cGroup& target = stage.MakeGroup(stage.Blue(), {3000, 1500, 0}, 2);
    for (cGroup* group : {&fighters, &cruisers, &distant})
        group->GetController().ExecuteEntityCommand(cGroupController::ATTACK, &target);

    OneTick(stage);

    EXPECT_EQ(fighters.m_AttackManoeuvre, 1);
    EXPECT_EQ(cruisers.m_AttackManoeuvre, 0);
    EXPECT_EQ(distant.m_AttackManoeuvre, 0) << "more than 4000 from the target";
}

TEST(AttackManoeuvres, APassBreaksAwayFirstThenClosesIn)
{
    cGroupStage stage;
    cGroup& fighters = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1, "Fighter");
    cGroup& target = stage.MakeGroup(stage.Blue(), {2000, 0, 0}, 1);
    fighters.GetController().ExecuteEntityCommand(cGroupController::ATTACK, &target);
    cShip& ship = *fighters.GetShip(0);

    OneTick(stage);
    ASSERT_EQ(ship.m_PassPhase, 2);
    const float reach = target.GetShip(0)->GetOuterRadius() + 1000;
    EXPECT_NEAR(Distance(ship.m_PassPoint, target.GetShip(0)->GetPosition()), reach, 1.0f);
    EXPECT_EQ(ship.m_TargetPos, ship.m_PassPoint);

    int ticks = 0;
    while (ship.m_PassPhase == 2 && ticks < 200)
    {
        OneTick(stage);
        ++ticks;
    }
    EXPECT_EQ(ship.m_PassPhase, 1);
    EXPECT_LE(ticks, 101) << "a phase ends after at most 101 frames";
}

TEST(AttackManoeuvres, ABreakAwayHiddenByPlanetsEndsAfterABoundedNumberOfDraws)
{
    struct cRun
    {
        int32_t m_State = 0;
        tVec3<float> m_Point;
    };
    const auto run = [] {
        cGroupStage stage;
        RandomSeedChannel(PASS_CHANNEL, 7);
        cGroup& fighters = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1, "Fighter");
        cGroup& target = stage.MakeGroup(stage.Blue(), {2000, 0, 0}, 1);
        // Every point 1000 out from the target, and every midpoint, lies inside this planet.
        stage.MakePlanet({2000, 0, 0}, 5000);
        fighters.GetController().ExecuteEntityCommand(cGroupController::ATTACK, &target);
        const int32_t before = RandomGetState(PASS_CHANNEL);
        OneTick(stage);
        return std::pair(cRun{RandomGetState(PASS_CHANNEL), fighters.GetShip(0)->m_PassPoint}, before);
    };
    const auto [first, before] = run();
    const auto [second, ignored] = run();

    EXPECT_NE(first.m_State, before);
    EXPECT_EQ(first.m_State, second.m_State) << "both runs drew alike";
    EXPECT_EQ(first.m_Point, second.m_Point);
}

TEST(AttackManoeuvres, AKamikazeThatIsItsGroupsOnlyShipExplodesWithinTheTickThatEndsItsGroup)
{
    cGroupStage stage;
    cGroup& target = stage.MakeGroup(stage.Blue(), {2000, 0, 0}, 2, "Cruiser");
    cGroup& kamikaze = stage.MakeGroup(stage.Red(), {1500, 0, 0}, 1, "Kamikaze");
    // Its gun has no invention to give it its numbers: a reach of 300 stands for them.
    cShotParameters& gun = KindCast<cWeaponPod>(kamikaze.GetShip(0)->GetPods().at(0).get())->m_ShotParameters;
    gun.m_Unset = false;
    gun.m_Range = 300;
    const int kamikazeID = kamikaze.GetID();
    const float hitPoints = target.GetHP();
    kamikaze.GetController().ExecuteEntityCommand(cGroupController::ATTACK, &target);

    stage.AdvanceUntil(30, [&] { return FindProductByID<cGroup>(kamikazeID) == nullptr; });

    EXPECT_EQ(FindProductByID<cGroup>(kamikazeID), nullptr) << "the group ended with its only ship";
    EXPECT_LT(target.GetHP(), hitPoints);
}
