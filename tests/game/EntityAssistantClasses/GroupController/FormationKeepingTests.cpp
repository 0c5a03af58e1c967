#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gmock/gmock.h>

using namespace Testing;

namespace
{
/// The test formations place ship k at 100 k to the left of the leader, seen along the way it flies.
constexpr float SPACING = 100;

/// How far the ships may stray from their places in flight; they drift towards them, they do not jump.
constexpr float TOLERANCE = 40;

/// The largest distance of a ship from its place beside the leader, for a formation heading that way.
float WorstPlaceError(const cGroup& group, const tVec3<float>& heading)
{
    const tVec3<float> left = Cross(Vec3UnitZ, heading.Normalized());
    const tVec3<float> leader = group.GetShip(0)->GetPosition();
    float worst = 0;
    for (int k = 1; k < group.GetShipCount(); ++k)
    {
        const tVec3<float> place = leader + left * (SPACING * static_cast<float>(k));
        worst = std::max(worst, Distance(group.GetShip(k)->GetPosition(), place));
    }
    return worst;
}

/// Flies the order to its end, and gives the worst error seen once the group has turned onto its course.
float FlyAndWatch(cGroupStage& stage, cGroup& group, const tVec3<float>& target, double settleSeconds)
{
    const tVec3<float> heading = target - group.GetPosition();
    group.GetController().ExecutePosCommand(cGroupController::MOVE, target);
    stage.Advance(settleSeconds);
    float worst = 0;
    stage.AdvanceUntil(120, [&] {
        worst = std::max(worst, WorstPlaceError(group, heading));
        return group.GetController().m_CommandMode == cGroupController::STOP;
    });
    stage.Advance(5);
    return std::max(worst, WorstPlaceError(group, heading));
}
} // namespace

TEST(FormationKeeping, TheFormationHoldsOnAStraightLegAndAfterATurn)
{
    cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 5);

    EXPECT_LT(FlyAndWatch(stage, group, {4000, 0, 0}, 4), TOLERANCE) << "heading along x";
    EXPECT_LT(Distance(group.GetPosition(), {4000, 0, 0}), 60.0f);

    EXPECT_LT(FlyAndWatch(stage, group, {4000, 4000, 0}, 8), TOLERANCE) << "after a quarter turn to the left";
    EXPECT_LT(Distance(group.GetPosition(), {4000, 4000, 0}), 60.0f);
}

TEST(FormationKeeping, LayoutNumbersTheShipsInMemberOrderAndCentresTheFormation)
{
    cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 3);
    cGroupController& controller = group.GetController();
    for (int i = 0; i < group.GetShipCount(); ++i)
        group.GetShip(i)->m_FormationIndex = 5 - i;

    controller.ExecutePosCommand(cGroupController::MOVE, {0, -2000, 0});
    stage.Step(std::chrono::milliseconds(100));

    for (int i = 0; i < group.GetShipCount(); ++i)
        EXPECT_EQ(group.GetShip(i)->m_FormationIndex, i);
    // Heading along -y, the left of the formation is +x; the offsets summed were those of places 5, 4 and 3.
    EXPECT_NEAR(controller.m_FormationVector.x, 400, 0.01);
    EXPECT_NEAR(controller.m_DirectionVector.y, -1, 1e-5);
}

TEST(FormationKeeping, AGroupOfOneIsGivenNoHeading)
{
    cGroupStage stage;
    cGroup& single = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1);
    cGroup& pair = stage.MakeGroup(stage.Red(), {0, 5000, 0}, 2);
    single.GetController().ExecutePosCommand(cGroupController::MOVE, {3000, 0, 0});
    pair.GetController().ExecutePosCommand(cGroupController::MOVE, {3000, 5000, 0});
    stage.Advance(0.2);

    EXPECT_FALSE(single.GetShip(0)->m_SetDirectionNeeded);
    EXPECT_TRUE(pair.GetShip(1)->m_SetDirectionNeeded);
    EXPECT_EQ(pair.GetShip(1)->m_TargetDirection, pair.GetController().m_DirectionVector);
    EXPECT_NEAR(pair.GetController().m_DirectionVector.x, 1, 0.01);
}
