#pragma once

#include "COMMON/Math/Vec3.h"

#include <vector>

class cGroup;
class cGroupController;
class cSpaceEntity;
class cStrategicEntity;

/// One run of a group's path finder: local geometry, not a graph search. Every obstacle is a sphere. The run moves
/// the goal out of any sphere that holds it, then puts a detour point beside the nearest obstacle that blocks the
/// straight leg to it. Run once a second as the group moves, it leads the group along a chain of detour points.
///
/// It lives on the caller's stack; only the controller's NextTargetPos and RefreshFormationNeeded outlive it.
class cPathFinderContext
{
public:
    /// How near a group must come to a goal, on every axis, to have arrived.
    static constexpr float ARRIVAL_REACH = 10.0f;

    cPathFinderContext(cGroup& group, cGroupController& controller);

    /// Fills the context, writes the way point into the controller, and answers whether the group has arrived.
    bool Solve();

    /// The goal pass for one obstacle: may move the pushed goal out of its sphere.
    void PushGoalOut(const cSpaceEntity& entity, float radius, bool forced);

    /// The detour pass for one obstacle: may move the way point beside it, if it blocks the leg nearer than any so far.
    void DetourAround(const cSpaceEntity& entity, float radius, bool forced);

    cGroup* m_pGroup;
    cGroupController* m_pController;
    tVec3<float> m_Goal;
    tVec3<float> m_PushedGoal;
    tVec3<float> m_Waypoint;
    tVec3<float> m_Position;
    float m_GoalDistance = 0;
    tVec3<float> m_PushedDirection;
    float m_PushedDistance = 0;
    float m_NearestBlock = 0;
    float m_Clearance = 0;

private:
    /// An obstacle of sources 1 to 6 with the radius that both passes give it.
    struct cObstacle
    {
        const cSpaceEntity* m_Entity;
        float m_Radius;
    };

    bool IsObstacle(const cSpaceEntity& entity, bool forced) const;
    /// The obstacles of both passes, in the order in which they are visited. Nothing that the passes change decides
    /// which they are, so one walk over the products serves both.
    void GatherObstacles(std::vector<cObstacle>& obstacles) const;

    /// Only a computer player's group steers around strategic fields, and not around all of them.
    void DetourAroundFields();
    bool CountsAsField(const cStrategicEntity& field) const;

    const cSpaceEntity* m_ExemptTarget = nullptr; ///< A kamikaze's target, which it must not avoid.
};
