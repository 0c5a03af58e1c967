#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"
#include "tests/game/Pods/Support/PodStage.h"

#include <gmock/gmock.h>

using namespace Testing;

namespace
{
constexpr int PASS_CHANNEL = 15;

void OneTick(cGroupStage& stage)
{
    stage.Step(std::chrono::milliseconds(100));
}

/// Gives every gun of the group the numbers that no invention gives it here.
void ArmGuns(cGroup& group, float range)
{
    for (cShip* ship : group.GetMembers())
        for (const auto& pod : ship->GetPods())
            if (auto* gun = KindCast<cWeaponPod>(pod.get()))
            {
                gun->m_ShotParameters.m_Unset = false;
                gun->m_ShotParameters.m_Range = range;
            }
}

/// A planet whose hull a ray meets, which a line of fire cannot pass.
cPlanet& MakeSolidPlanet(const tVec3<float>& position)
{
    WriteFile("game_inf/bases/Wall.inf", "[Wall]\n{\n    ClassID = 34\n    Selectable = 1\n    Obstacle = 1\n"
                                         "    MaxHP = 1000\n    XPAmount = 0\n    Attackable = 1\n"
                                         "    Class = \"Planet\"\n    Invention = \"none\"\n    IsMoon = 0\n"
                                         "    RadarRange = 3000\n    [Hull] { [Body] { ID = \"ground\"\n"
                                         "        pod_type = \"Hull pod\"\n        SubObject = \"Body\"\n"
                                         "        MaxHPPercent = 100\n        EllipsoidSize = 300, 300, 300 } }\n}\n");
    auto* planet = KindCast<cPlanet>(cFactory::Get().CreateProduct("Wall").release());
    planet->SetSolarSystem(0);
    planet->SetModel(MakeHullModel());
    planet->SetPosition(position);
    planet->StartScenario();
    return *planet;
}

int ShipsHolding(const cGroup& group)
{
    int holding = 0;
    for (const cShip* ship : group.GetMembers())
        holding += ship->m_MoveMode == cMobileEntity::MOVE_MODE_IDLE ? 1 : 0;
    return holding;
}
} // namespace

TEST(AttackManoeuvres, SmallShipsNearAGroupFlyPassesAndBigShipsKeepTheirFormation)
{
    cGroupStage stage;
    cGroup& fighters = stage.MakeGroup(stage.Red(), {0, 0, 0}, 3, "Fighter");
    cGroup& cruisers = stage.MakeGroup(stage.Red(), {0, 3000, 0}, 3, "Cruiser");
    cGroup& distant = stage.MakeGroup(stage.Red(), {-9000, 0, 0}, 3, "Fighter");
    cGroup& raiders = stage.MakeGroup(stage.Red(), {0, -3000, 0}, 3, "Fighter");
    cGroup& target = stage.MakeGroup(stage.Blue(), {3000, 1500, 0}, 2);
    cPlanet& planet = stage.MakePlanet({2000, -3000, 0}, 300);
    planet.SetOwner(&stage.Blue());
    for (cGroup* group : {&fighters, &cruisers, &distant})
        group->GetController().ExecuteEntityCommand(cGroupController::ATTACK, &target);
    raiders.GetController().ExecuteEntityCommand(cGroupController::ATTACK, &planet);

    OneTick(stage);

    EXPECT_EQ(fighters.m_AttackManoeuvre, 1);
    EXPECT_EQ(cruisers.m_AttackManoeuvre, 0);
    EXPECT_EQ(distant.m_AttackManoeuvre, 0) << "more than 4000 from the target";
    ASSERT_EQ(raiders.GetController().GetAttackTarget(nullptr), &planet);
    EXPECT_EQ(raiders.m_AttackManoeuvre, 0) << "small ships near a planet still attack it in formation";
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

TEST(AttackManoeuvres, KamikazesThatDestroyTheirTargetWithinOnePassLeaveTheRestOfTheirGroupIdle)
{
    cGroupStage stage;
    cGroup& target = stage.MakeGroup(stage.Blue(), {2000, 0, 0}, 1, "Cruiser");
    cGroup& kamikazes = stage.MakeGroup(stage.Red(), {1800, 0, 0}, 4, "Kamikaze");
    ArmGuns(kamikazes, 3000);
    const int targetID = target.GetID();
    const int kamikazesID = kamikazes.GetID();
    kamikazes.GetController().ExecuteEntityCommand(cGroupController::ATTACK, &target);

    // Each blast takes 40 of the target's 100 hit points: the third ends it, and the ship that comes after, whose
    // pass has seen the group change three times, finds nothing left to attack.
    OneTick(stage);

    EXPECT_EQ(FindProductByID<cGroup>(targetID), nullptr);
    const cGroup* left = FindProductByID<cGroup>(kamikazesID);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GetShipCount(), 1);
}

TEST(AttackManoeuvres, ShipsInReachHoldOnlyWhileNoPlanetStandsBetweenTheLeaders)
{
    cGroupStage stage;
    cGroup& gunships = stage.MakeGroup(stage.Red(), {0, 0, 0}, 3, "Gunship");
    cGroup& target = stage.MakeGroup(stage.Blue(), {2500, 0, 0}, 1, "Cruiser");
    ArmGuns(gunships, 6000);
    cPlanet& planet = MakeSolidPlanet({1250, 0, 0});
    gunships.GetController().ExecuteEntityCommand(cGroupController::ATTACK, &target);

    OneTick(stage);
    EXPECT_EQ(ShipsHolding(gunships), 0) << "the planet hides the target: every ship flies on";

    planet.SetPosition({1250, 30000, 0});
    OneTick(stage);
    EXPECT_EQ(ShipsHolding(gunships), 3) << "the line is clear in the next pass";

    planet.SetPosition({1250, 0, 0});
    OneTick(stage);
    EXPECT_EQ(ShipsHolding(gunships), 0);
}

TEST(AttackManoeuvres, AShipAttacksTheTargetThatLeadsTheListsAtItsOwnPassOverTheShips)
{
    cGroupStage stage;
    cGroup& gunships = stage.MakeGroup(stage.Red(), {0, 0, 0}, 3, "Gunship");
    cGroup& near = stage.MakeGroup(stage.Blue(), {2500, 0, 0}, 1, "Cruiser");
    cGroup& far = stage.MakeGroup(stage.Blue(), {40000, 0, 0}, 1, "Cruiser");
    ArmGuns(gunships, 6000);
    cGroupController& controller = gunships.GetController();
    controller.ExecuteEntityCommand(cGroupController::ATTACK, &near);

    OneTick(stage);
    EXPECT_EQ(ShipsHolding(gunships), 3) << "the near target is within reach";

    controller.AddTargetEntityCannon(&far, true);
    controller.AddTargetEntityTurret(&far, true);
    controller.AddTargetEntityBlaster(&far, true);
    ASSERT_EQ(controller.GetAttackTarget(nullptr), &far);
    OneTick(stage);
    EXPECT_EQ(ShipsHolding(gunships), 0) << "the next pass goes for the far one, out of reach";
}
