#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gtest/gtest.h>

TEST(ShipAutoTarget, InTheAttackModeTheBlastersTargetComesFirstThenTheTurretsThenTheCannons)
{
    Testing::cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1, "Gunship");
    cGroup& near = stage.MakeGroup(stage.Blue(), {500, 0, 0}, 1);
    cGroup& middle = stage.MakeGroup(stage.Blue(), {800, 0, 0}, 1);
    cGroup& far = stage.MakeGroup(stage.Blue(), {1100, 0, 0}, 1);
    cShip& ship = *group.GetFirstShip();
    cGroupController& controller = group.GetController();
    controller.m_TargetEntityCannonArray.Add(&near);
    controller.m_TargetEntityTurretArray.Add(&middle);
    controller.m_TargetEntityBlasterArray.Add(&far);

    controller.m_CommandMode = cGroupController::GUARD;
    ship.WeaponAttackEnemies();
    EXPECT_EQ(ship.GetAutoAttackTarget(), nullptr) << "only the attack mode chooses a target of its own";

    controller.m_CommandMode = cGroupController::ATTACK;
    ship.WeaponAttackEnemies();
    EXPECT_EQ(ship.GetAutoAttackTarget(), far.GetFirstShip()) << "the blasters' list before the nearer ones";

    controller.m_TargetEntityBlasterArray.RemoveAll();
    ship.SetAutoAttackTarget(nullptr, nullptr);
    ship.WeaponAttackEnemies();
    EXPECT_EQ(ship.GetAutoAttackTarget(), middle.GetFirstShip()) << "then the turrets'";

    controller.m_TargetEntityTurretArray.RemoveAll();
    ship.SetAutoAttackTarget(nullptr, nullptr);
    ship.WeaponAttackEnemies();
    EXPECT_EQ(ship.GetAutoAttackTarget(), near.GetFirstShip()) << "then the cannons'";

    controller.m_TargetEntityCannonArray.RemoveAll();
    ship.WeaponAttackEnemies();
    EXPECT_EQ(ship.GetAutoAttackTarget(), nullptr) << "with every list empty the target goes";
}
