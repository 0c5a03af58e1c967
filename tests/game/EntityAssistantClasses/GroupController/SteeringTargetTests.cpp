#include "COMMON/Scene/Nodes/3dNode.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/GroupController/FormationTable.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gmock/gmock.h>

using namespace Testing;

TEST(SteeringTargets, AnAttackStandsOffByTheTargetsKeepOffRadiusAndAKamikazeDoesNot)
{
    cGroupStage stage;
    cPlanet& planet = stage.MakePlanet({0, 0, 0}, 100);
    planet.SetOwner(&stage.Blue());
    ASSERT_NEAR(planet.GetOuterRadius(), 170, 0.01);
    cGroup& cruisers = stage.MakeGroup(stage.Red(), {1000, 0, 0}, 1, "Cruiser");
    cGroup& kamikaze = stage.MakeGroup(stage.Red(), {1000, 0, 0}, 1, "Kamikaze");
    for (cGroup* group : {&cruisers, &kamikaze})
    {
        group->GetController().m_CommandMode = cGroupController::ATTACK;
        group->GetController().AddTargetEntityBlaster(&planet);
        group->m_FlankNeeded = false;
    }

    EXPECT_NEAR(cruisers.GetController().GetMoveTargetPos().x, 420, 0.5);
    EXPECT_NEAR(kamikaze.GetController().GetMoveTargetPos().x, 250, 0.5);

    cGroupController& controller = cruisers.GetController();
    controller.m_CommandMode = cGroupController::MOVE;
    controller.m_TargetPos = {7, 8, 9};
    EXPECT_EQ(controller.GetMoveTargetPos(), tVec3<float>(7, 8, 9)) << "a move goes to its position, lists or not";

    controller.m_CommandMode = cGroupController::GUARD;
    controller.SetTargetEntity(&planet);
    EXPECT_EQ(controller.GetMoveTargetPos(), planet.GetPosition()) << "a guard steers at the aim point itself";
}

TEST(SteeringTargets, AWeaponReachesByItsRangeTimesTheFormationsFactorPlusMostOfTheTargetsRadius)
{
    struct cCase
    {
        const char* m_What;
        int m_Formation;
        float m_TargetSpeed;
        float m_Reach;
    };
    const cCase cases[] = {
        {"the third formation", 2, 0, 650 + 70},
        {"any other", 1, 0, 800 + 70},
        {"a target faster than 20", 2, 30, 400 + 70},
        {"a kamikaze against a group", 2, 30, 1000 + 70},
    };
    for (const cCase& c : cases)
    {
        cGroupStage stage;
        cGroup& target = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "Cruiser");
        const bool kamikaze = c.m_Reach > 1000;
        cGroup& group = stage.MakeGroup(stage.Red(), {5000, 0, 0}, 1, kamikaze ? "Kamikaze" : "Gunship");
        cShip& ship = *group.GetShip(0);
        auto* gun = KindCast<cWeaponPod>(ship.GetPods().at(0).get());
        gun->m_ShotParameters.m_Unset = false;
        gun->m_ShotParameters.m_Range = 1000;
        group.GetController().SetFormation(&cFormationTable::Get().GetAt(c.m_Formation));
        target.GetShip(0)->m_Speed = c.m_TargetSpeed;
        target.GetShip(0)->m_CachedSize *= 100 / target.GetShip(0)->GetRadius();
        target.m_CachedSize = target.GetShip(0)->GetRadius(); // a group of one is as large as its ship
        const tVec3<float> mount = gun->GetBoundNode()->GetWorldPosition() - ship.GetPosition();

        for (const float margin : {-1.0f, 1.0f})
        {
            ship.SetPosition(tVec3<float>(c.m_Reach + margin, 0, 0) - mount);
            EXPECT_EQ(group.GetController().IsTargetInWeaponRange(ship, target), margin < 0)
                << c.m_What << ", " << margin << " beyond the reach";
        }
    }
}
