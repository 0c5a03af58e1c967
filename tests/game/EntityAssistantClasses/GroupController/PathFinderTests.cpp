#include "game/EntityAssistantClasses/GroupController/PathFinderContext.h"

#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gmock/gmock.h>

using namespace Testing;

namespace
{
/// One run of the path finder for a group standing at `from` that moves to `goal`.
cPathFinderContext Solve(cGroup& group, const tVec3<float>& goal)
{
    cGroupController& controller = group.GetController();
    controller.m_CommandMode = cGroupController::MOVE;
    controller.m_TargetPos = goal;
    cPathFinderContext context(group, controller);
    context.Solve();
    return context;
}
} // namespace

TEST(PathFinder, AGroupFindsItsWayAroundAPlanet)
{
    cGroupStage stage;
    cPlanet& planet = stage.MakePlanet({2500, 0, 0}, 600);
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 3);
    group.GetController().ExecutePosCommand(cGroupController::MOVE, {5000, 0, 0});

    float nearest = 1e9f;
    const bool arrived = stage.AdvanceUntil(120, [&] {
        for (const cShip* ship : group.GetMembers())
            nearest = std::min(nearest, Distance(ship->GetPosition(), planet.GetPosition()));
        return group.GetController().m_CommandMode == cGroupController::STOP;
    });

    ASSERT_TRUE(arrived);
    EXPECT_GT(nearest, planet.GetRadius()) << "no ship flew into the planet";
    EXPECT_LT(Distance(group.GetPosition(), {5000, 0, 0}), 60.0f);
}

TEST(PathFinder, TheDetourLiesBesideTheNearerObstacleOnTheSideTheLegPassed)
{
    cGroupStage stage;
    cPlanet& near = stage.MakePlanet({2000, 100, 0}, 300);
    stage.MakePlanet({4000, 0, 0}, 300);
    stage.MakePlanet({-2000, 0, 0}, 300); // behind the group
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1);

    const cPathFinderContext context = Solve(group, {6000, 0, 0});

    const float reach = near.GetOuterRadius() + context.m_Clearance;
    EXPECT_NEAR(context.m_Waypoint.x, 2000, 0.5);
    EXPECT_NEAR(context.m_Waypoint.y, 100 - 1.5f * reach, 0.5) << "the leg passes below the centre";
    EXPECT_EQ(group.GetController().m_NextTargetPos, context.m_Waypoint);
}

TEST(PathFinder, AGoalInsideAnObstacleMovesOutAlongTheLineFromItsCentre)
{
    cGroupStage stage;
    cPlanet& planet = stage.MakePlanet({3000, 0, 0}, 400);
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1);

    const cPathFinderContext context = Solve(group, {3000, 200, 0});
    const float reach = (planet.GetOuterRadius() + context.m_Clearance) * 1.1f;
    EXPECT_NEAR(context.m_PushedGoal.y, reach, 0.5);
    EXPECT_NEAR(context.m_PushedGoal.x, 3000, 0.5);

    const cPathFinderContext onCentre = Solve(group, {3000, 0, 0.5f});
    EXPECT_NEAR(onCentre.m_PushedGoal.x, 3000 - reach, 0.5) << "a goal on the centre moves to the group's side";
}

TEST(PathFinder, WithoutPathFindingTheGroupFliesStraightAndArrivesWithin25)
{
    cGroupStage stage;
    stage.MakePlanet({2000, 0, 0}, 400);
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1);
    group.m_PathFinding = false;

    const cPathFinderContext context = Solve(group, {4000, 0, 0});
    EXPECT_EQ(context.m_Waypoint, tVec3<float>(4000, 0, 0));

    group.m_PathFinding = true;
    cGroupController& controller = group.GetController();
    controller.m_NextTargetPos = {7, 7, 7};
    cPathFinderContext atGoal(group, controller);
    controller.m_TargetPos = group.GetPosition();
    EXPECT_TRUE(atGoal.Solve());
    EXPECT_EQ(controller.m_NextTargetPos, tVec3<float>(7, 7, 7)) << "standing on the goal changes nothing";

    controller.m_TargetPos = group.GetPosition() + tVec3<float>(20, 0, 0);
    EXPECT_TRUE(cPathFinderContext(group, controller).Solve()) << "within 25 in a straight line";
    controller.m_TargetPos = group.GetPosition() + tVec3<float>(30, 0, 0);
    EXPECT_FALSE(cPathFinderContext(group, controller).Solve());
}

namespace
{
/// Notes the controller's command each time that the group fires its arrival event.
class cArrivalWatch : public cRoot
{
public:
    explicit cArrivalWatch(cGroup& group) : m_Group(group), m_Controller(group.GetController())
    {
        group.GetEvents().Add(cEvent::Make<&cArrivalWatch::OnArrival>(ENTITY_EVENT_ARRIVED, this));
    }

    ~cArrivalWatch() override { m_Group.GetEvents().RemoveTarget(this); }

    void OnArrival() { m_Modes.push_back(m_Controller.m_CommandMode); }

    cGroup& m_Group;
    cGroupController& m_Controller;
    std::vector<int> m_Modes;
};
} // namespace

TEST(PathFinder, AMoveStopsBeforeItsArrivalIsToldAndAGuardIsToldEverySecond)
{
    cGroupStage stage;
    cGroup& mover = stage.MakeGroup(stage.Red(), {0, 0, 0}, 2);
    cGroup& guard = stage.MakeGroup(stage.Red(), {0, 5000, 0}, 2);
    cPlanet& planet = stage.MakePlanet({0, 5000, 0}, 100);
    const cArrivalWatch moverWatch(mover);
    const cArrivalWatch guardWatch(guard);
    mover.GetController().ExecutePosCommand(cGroupController::MOVE, {1500, 0, 0});
    guard.GetController().ExecuteEntityCommand(cGroupController::GUARD, &planet);

    stage.Advance(20);

    EXPECT_THAT(moverWatch.m_Modes, testing::ElementsAre(cGroupController::STOP));
    EXPECT_GE(guardWatch.m_Modes.size(), 5u) << "a guard that stands at its planet arrives again every second";
    EXPECT_THAT(guardWatch.m_Modes, testing::Each(cGroupController::GUARD));
}

TEST(PathFinder, OnlyAComputerPlayersGroupStepsAroundABlackHole)
{
    cGroupStage stage;
    stage.MakeBlackHole({2000, 50, 0});
    cGroup& computers = stage.MakeGroup(stage.Blue(), {0, 0, 0}, 1);
    cGroup& humans = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1);

    const cPathFinderContext human = Solve(humans, {5000, 0, 0});
    EXPECT_EQ(human.m_Waypoint, tVec3<float>(5000, 0, 0));

    const cPathFinderContext computer = Solve(computers, {5000, 0, 0});
    EXPECT_NEAR(computer.m_Waypoint.x, 2000, 0.5);
    EXPECT_NEAR(computer.m_Waypoint.y, 50 - (500 + computer.m_Clearance), 0.5) << "the field's own reach, no more";
}

TEST(PathFinder, AGroupInNoSolarSystemMeetsNoGroupOnItsWay)
{
    cGroupStage stage;
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1);
    cGroup& other = stage.MakeGroup(stage.Blue(), {3000, 0, 0}, 3);
    const tVec3<float> goal{6000, 0, 0};
    EXPECT_NE(Solve(group, goal).m_Waypoint, goal) << "in a solar system the other group is stepped around";

    for (cGroup* outside : {&group, &other})
        outside->SetSolarSystem(-1);
    EXPECT_EQ(Solve(group, goal).m_Waypoint, goal) << "outside any solar system there is no list of groups to read";
}
