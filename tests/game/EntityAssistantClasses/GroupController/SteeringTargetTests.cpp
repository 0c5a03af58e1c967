#include "COMMON/Math/Rotation.h"
#include "COMMON/Scene/Models/Model.h"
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

TEST(SteeringTargets, AShipsReachFollowsItsMountsWhereverItsModelTurnsScalesOrMovesThem)
{
    cGroupStage stage;
    cGroup& target = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1, "Cruiser");
    cGroup& group = stage.MakeGroup(stage.Red(), {5000, 0, 0}, 1, "Gunship");
    cShip& ship = *group.GetShip(0);
    const cSpaceEntity& aimed = *target.GetShip(0);
    ASSERT_FALSE(ship.GetWeaponPods().empty());
    for (cWeaponPod* gun : ship.GetWeaponPods())
    {
        gun->m_ShotParameters.m_Unset = false;
        gun->m_ShotParameters.m_Range = 1000;
    }
    c3dNode* mount = ship.GetWeaponPods().front()->GetBoundNode();
    ASSERT_TRUE(mount);
    // Each weapon's reach worked out from its mount's world position.
    const auto reaches = [&](const cWeaponPod& gun, float factor) {
        const c3dNode* node = gun.GetBoundNode();
        const tVec3<float> from = node ? node->GetWorldPosition() : ship.GetWorldPosition();
        const tVec3<float> aim = aimed.GetWorldPosition();
        const double reach = double(factor) * gun.GetShotParameters().m_Range + 0.7 * aimed.GetRadius();
        const double dx = double(aim.x) - from.x, dy = double(aim.y) - from.y, dz = double(aim.z) - from.z;
        return reach * reach >= dx * dx + dy * dy + dz * dz;
    };

    // The node that carries the mount turns and may be scaled too.
    c3dNode* carrier = mount->GetParent();
    ASSERT_TRUE(carrier && carrier != ship.GetModel());
    struct cPose
    {
        const char* m_What;
        quat m_Turn;
        tVec3<float> m_Scale;
        tVec3<float> m_MountPlace;
        quat m_CarrierTurn;
        tVec3<float> m_CarrierScale;
    };
    const quat tilted = QuatFromAxAng(Vec3UnitY, 0.7f);
    const cPose poses[] = {
        {"as built", quat(), Vec3One, mount->GetPosition(), carrier->GetRotation(), carrier->GetScale()},
        {"a mount far out", quat(), Vec3One, {120, 40, -30}, quat(), Vec3One},
        {"the ship turned a quarter", QuatFromAxAng(Vec3UnitZ, 1.5707964f), Vec3One, {120, 40, -30}, quat(), Vec3One},
        {"the ship scaled", tilted, {3, 3, 3}, {120, 40, -30}, quat(), Vec3One},
        {"the ship stretched along one axis", quat(), {0.5f, 4, 1}, {10, 90, 5}, quat(), Vec3One},
        {"the ship's turn not of unit length", {0, 2, 0, 0}, Vec3One, {120, 40, -30}, quat(), Vec3One},
        {"the ship's turn nearly of unit length", {0.9f, 0, 0, 0.9f}, {2, 2, 2}, {120, 40, -30}, tilted, Vec3One},
        {"the carrier turned", quat(), Vec3One, {120, 40, -30}, QuatFromAxAng(Vec3UnitX, 2.0f), Vec3One},
        {"the carrier scaled", quat(), Vec3One, {-100, 0, 0}, quat(), {20, 1, 1}},
        {"the carrier scaled and tilted", quat(), Vec3One, {120, 40, -30}, tilted, {1, 5, 2}},
        {"the carrier's turn not of unit length", quat(), Vec3One, {100, 0, 0}, {0, 3, 0, 0}, Vec3One},
        {"the carrier's turn nearly of unit length", quat(), Vec3One, {120, 40, -30}, {0, 0.9f, 0, 0.9f}, Vec3One},
        {"the mount on the carrier's pivot", quat(), {2, 2, 2}, {0, 0, 0}, tilted, {3, 3, 3}},
    };
    for (const cPose& pose : poses)
    {
        ship.GetModel()->SetRotation(pose.m_Turn);
        ship.GetModel()->SetScale(pose.m_Scale);
        mount->SetPosition(pose.m_MountPlace);
        carrier->SetRotation(pose.m_CarrierTurn);
        carrier->SetScale(pose.m_CarrierScale);
        for (const float factor : {0.8f, 0.4f})
        {
            int mismatches = 0;
            int placesKnownEarly = 0;
            for (float x = 0; x <= 4000; x += 0.25f)
            {
                // Asked while the mounts' world matrices are stale, as the bound answers, and again once the exact
                // reaches have worked their places out, as those answer.
                ship.SetPosition({x, 7, -3});
                placesKnownEarly += mount->IsWorldMatrixValid() ? 1 : 0;
                const bool allWhileStale = ship.AreAllWeaponsInRange(aimed, factor);
                ship.SetPosition({x, 7, -3});
                const bool anyWhileStale = ship.IsAnyWeaponInRange(aimed, factor);
                bool all = true;
                bool any = false;
                for (const cWeaponPod* gun : ship.GetWeaponPods())
                {
                    all = all && reaches(*gun, factor);
                    any = any || reaches(*gun, factor);
                }
                if (allWhileStale != all || anyWhileStale != any || ship.AreAllWeaponsInRange(aimed, factor) != all ||
                    ship.IsAnyWeaponInRange(aimed, factor) != any)
                    ++mismatches;
            }
            EXPECT_EQ(mismatches, 0) << pose.m_What << ", factor " << factor;
            EXPECT_EQ(placesKnownEarly, 0) << pose.m_What << ", factor " << factor;
        }
    }
}
