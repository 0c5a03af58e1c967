#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gtest/gtest.h>

using namespace Testing;

TEST(JumpArrival, AShortTripComesOutMirroredThroughTheNodeAndFollowsTheOwnersRedirect)
{
    cGroupStage stage;
    const auto [near, far] = stage.MakeJumpNodes({4000, 0, 0}, 2, {0, 0, 0});
    cSpaceEntity& goal = stage.MakeAsteroid({0, 6000, 0});
    goal.SetSolarSystem(2);
    // One place per empire of the stage: its world keeps no list of them.
    far->m_JumpRedirectTargetArray.resize(3, nullptr);
    far->SetJumpRedirectTarget(stage.Red().m_EmpireID, &goal);
    near->m_TravelTime = 0;

    // The group enters from the node's -x side.
    cGroup& group = stage.MakeGroup(stage.Red(), {3600, 0, 0}, 1);
    ASSERT_TRUE(near->IsUsable());
    near->StartJump(group);
    ASSERT_EQ(group.GetSolarSystemID(), cGroupStage::HYPERSPACE);
    ASSERT_EQ(far->m_ArrivingShips.size(), 1u);

    // The node counts twice a second: a trip of no time ends at its next count.
    ASSERT_TRUE(stage.AdvanceUntil(0.5, [&] { return far->m_ArrivingShips.empty(); }));
    EXPECT_EQ(group.GetSolarSystemID(), 2);
    const cShip& ship = *group.GetShip(0);
    EXPECT_EQ(ship.GetSolarSystemID(), 2);
    EXPECT_NEAR(ship.GetPosition().x, far->GetPosition().x + far->m_ArrivingRadius, 1) << "out on the far side";
    EXPECT_NEAR(ship.GetPosition().y, far->GetPosition().y, 1);

    const cGroupController& controller = group.GetController();
    EXPECT_EQ(controller.m_CommandMode, cGroupController::MOVE);
    EXPECT_EQ(controller.m_TargetPos, goal.GetPosition()) << "the redirect of the group's owner";
    EXPECT_TRUE(far->m_AlreadyUsed) << "the local player's group came out of it";
}

TEST(JumpArrival, AShipKeepsItsOffsetThroughALongTripAndComesOutOnTheFarSide)
{
    cGroupStage stage;
    const auto [near, far] = stage.MakeJumpNodes({4000, 0, 0}, 2, {0, 0, 0});
    near->m_TravelTime = 2;

    cGroup& group = stage.MakeGroup(stage.Red(), {3600, 0, 0}, 1);
    ASSERT_TRUE(near->IsUsable());
    near->StartJump(group);
    const cShip& ship = *group.GetShip(0);
    const tVec3<float> offset = ship.GetPosition();
    ASSERT_LT(offset.x, 0) << "the offset from the node that it left";

    // While in hyperspace the ship stands still at its offset, whatever its formation asks.
    ASSERT_FALSE(stage.AdvanceUntil(1, [&] { return far->m_ArrivingShips.empty(); }));
    EXPECT_EQ(ship.GetPosition(), offset);

    ASSERT_TRUE(stage.AdvanceUntil(2, [&] { return far->m_ArrivingShips.empty(); }));
    EXPECT_NEAR(ship.GetPosition().x, far->GetPosition().x + far->m_ArrivingRadius, 1) << "mirrored through the node";
}
