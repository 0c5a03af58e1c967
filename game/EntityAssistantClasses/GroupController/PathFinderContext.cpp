#include "game/EntityAssistantClasses/GroupController/PathFinderContext.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Special/Kamikaze.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/World.h"

#include <algorithm>
#include <vector>

namespace
{
// The classes whose products stand in the way, in the order in which each pass visits them. The holder walks a
// class with its subclasses, so the space objects take in the asteroids.
constexpr int OBSTACLE_CLASSES[] = {
    40, // groups
    34, // planets
    37, // wrecks
    35, // passive space objects
    39, // comets
    98, // suns
};
constexpr int GROUP_CLASS = 40;
constexpr int COMET_CLASS = 39;
constexpr int SUN_CLASS = 98;

/// A group keeps at least this far from any obstacle.
constexpr float MIN_CLEARANCE = 240.0f;

/// A goal inside an obstacle moves out to this share beyond the combined radius.
constexpr float GOAL_PUSH_FACTOR = 1.1f;

/// A detour point lies this share of the combined radius out from the obstacle's centre.
constexpr float DETOUR_FACTOR = 1.5f;

constexpr float START_NEAREST_BLOCK = 1.0e8f;
constexpr float ZERO_OFFSET = 0.01f;
constexpr float ON_LINE_SQ = 1.0f;
constexpr float PARALLEL_SQ = 0.01f;

// The arrival test for a detour point: the group has come as near as it will.
constexpr float DETOUR_ARRIVAL_FACTOR = 1.2f;
constexpr float DETOUR_ARRIVAL_MARGIN = 30.0f;

/// The products of a class with its subclasses, the last made first, as the per-system registries are walked.
std::vector<cSpaceEntity*> CollectFromLast(int classID)
{
    std::vector<cSpaceEntity*> entities;
    for (auto walk = cProductHolder::iterator::Begin(classID); cProduct* product = walk.Current(); walk.Next())
        if (auto* entity = KindCast<cSpaceEntity>(product))
            entities.push_back(entity);
    std::reverse(entities.begin(), entities.end());
    return entities;
}
} // namespace

cPathFinderContext::cPathFinderContext(cGroup& group, cGroupController& controller)
    : m_pGroup(&group), m_pController(&controller)
{
}

bool cPathFinderContext::IsObstacle(const cSpaceEntity& entity, bool forced) const
{
    if (&entity == m_pGroup || entity.GetSolarSystemID() != m_pGroup->GetSolarSystemID())
        return false;
    const cBaseSpaceEntity* base = entity.GetBase();
    return forced || (base && base->m_Obstacle);
}

void cPathFinderContext::PushGoalOut(const cSpaceEntity& entity, float radius, bool forced)
{
    if (!IsObstacle(entity, forced))
        return;
    const float reach = (radius + m_Clearance) * GOAL_PUSH_FACTOR;
    const tVec3<float> centre = entity.GetPredictedPosition();
    tVec3<float> v = m_PushedGoal - centre;
    if (v.LengthSq() >= reach * reach)
        return;
    // A goal on the centre moves out towards the group's side.
    if (v.LengthSq() < ON_LINE_SQ)
        v = m_Position - centre;
    m_PushedGoal = centre + v.Normalized() * reach;
}

void cPathFinderContext::DetourAround(const cSpaceEntity& entity, float radius, bool forced)
{
    if (!IsObstacle(entity, forced))
        return;
    const float reach = radius + m_Clearance;
    const tVec3<float> centre = entity.GetPredictedPosition();
    const tVec3<float> w = centre - m_Position;
    tVec3<float> c = Vec3Perpendicular(m_PushedDirection, w);
    if (c.LengthSq() >= reach * reach)
        return;
    if (c.LengthSq() < ON_LINE_SQ)
    {
        c = Vec3Perpendicular(m_PushedDirection, Vec3UnitX);
        if (c.LengthSq() < PARALLEL_SQ)
            c = Vec3Perpendicular(m_PushedDirection, Vec3UnitY);
    }
    c = c.Normalized();

    const float along = Dot(w, m_PushedDirection);
    if (!(along > 0 && along < m_PushedDistance && along < m_NearestBlock))
        return;
    const tVec3<float> side = Vec3Perpendicular(m_PushedDirection, c).Normalized();
    m_Waypoint = centre + side * (reach * (forced ? 1.0f : DETOUR_FACTOR));
    m_NearestBlock = along;
}

template <class Pass> void cPathFinderContext::VisitObstacles(Pass pass)
{
    const bool inSystem = m_pGroup->GetSolarSystemID() >= 0;
    for (int classID : OBSTACLE_CLASSES)
    {
        const bool perSystemRegistry = classID != COMET_CLASS && classID != SUN_CLASS;
        // Outside any solar system there is no registry to read.
        if (perSystemRegistry && !inSystem)
            continue;
        for (cSpaceEntity* entity : CollectFromLast(classID))
        {
            if (classID == GROUP_CLASS && (!entity->IsAlive() || entity == m_ExemptTarget))
                continue;
            if ((classID == COMET_CLASS || classID == SUN_CLASS) &&
                (!entity->IsAlive() || entity->GetSolarSystemID() != m_pGroup->GetSolarSystemID()))
                continue;
            (this->*pass)(*entity, entity->GetOuterRadius(), false);
        }
    }
}

bool cPathFinderContext::Solve()
{
    m_Goal = m_pController->GetMoveTargetPos();
    m_PushedGoal = m_Waypoint = m_Goal;
    m_Position = m_pGroup->GetPosition();
    m_GoalDistance = (m_Goal - m_Position).Length();

    const cShip* lead = m_pGroup->GetFirstShip();
    if (lead && lead->IsKindOf<cKamikaze>() && m_pController->m_CommandMode == cGroupController::ATTACK)
        m_ExemptTarget = m_pController->m_TargetEntity;

    if (m_pGroup->m_PathFinding)
    {
        if (Vec3IsZero(m_Goal - m_Position, ZERO_OFFSET))
            return true;
        m_Clearance = std::max(MIN_CLEARANCE, m_pGroup->GetRadius());
        VisitObstacles(&cPathFinderContext::PushGoalOut);

        m_PushedDirection = (m_PushedGoal - m_Position).Normalized();
        m_PushedDistance = (m_PushedGoal - m_Position).Length();
        m_Waypoint = m_PushedGoal;
        m_NearestBlock = START_NEAREST_BLOCK;
        VisitObstacles(&cPathFinderContext::DetourAround);
    }

    if (!Vec3IsEqual(m_pController->m_NextTargetPos, m_Waypoint, ARRIVAL_REACH))
    {
        m_pController->m_RefreshFormationNeeded = true;
        m_pController->m_NextTargetPos = m_Waypoint;
    }

    if (Vec3IsEqual(m_Position, m_PushedGoal, ARRIVAL_REACH))
        return true;
    return DETOUR_ARRIVAL_FACTOR * m_GoalDistance < (m_Goal - m_Waypoint).Length() + DETOUR_ARRIVAL_MARGIN;
}
