#include "game/EntityAssistantClasses/GroupController/PathFinderContext.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Fields/MicroAsteroids.h"
#include "game/Entities/Space/Fields/Nebulae.h"
#include "game/Entities/Space/Fields/StrategicEntity.h"
#include "game/Entities/Space/Fields/Sun.h"
#include "game/Entities/Space/Objects/Comet.h"
#include "game/Entities/Space/Objects/SpaceObject.h"
#include "game/Entities/Space/Objects/Wreckage.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Special/Kamikaze.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/GameLogic/World.h"

#include <algorithm>
#include <vector>

namespace
{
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

/// A computer player's group whose sun protection is above this flies through suns.
constexpr float SUN_PROTECTION_LIMIT = 80.0f;

bool IsAliveIn(const cSpaceEntity& entity, int solarSystemID)
{
    return entity.IsAlive() && entity.GetSolarSystemID() == solarSystemID;
}

/// Appends the products of a class with its subclasses that the test accepts, in the holder's order or, as the
/// per-system registries are walked, the last made first.
template <class T, class Obstacle, class Accept>
void Gather(std::vector<Obstacle>& obstacles, bool lastFirst, Accept accept)
{
    const size_t first = obstacles.size();
    for (T& entity : AllProducts<T>())
        if (accept(entity))
            obstacles.push_back({&entity, entity.GetOuterRadius()});
    if (lastFirst)
        std::reverse(obstacles.begin() + static_cast<std::ptrdiff_t>(first), obstacles.end());
}

/// The list of a run, kept between runs so that a run allocates nothing once it has grown. Runs never nest.
template <class Obstacle> std::vector<Obstacle>& ScratchList()
{
    static std::vector<Obstacle> list;
    return list;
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

void cPathFinderContext::GatherObstacles(std::vector<cObstacle>& obstacles) const
{
    obstacles.clear();
    const int system = m_pGroup->GetSolarSystemID();
    const auto obstacle = [this](const cSpaceEntity& entity) { return IsObstacle(entity, false); };
    // Outside any solar system there is no registry of groups, planets, wrecks or space objects to read. The
    // products of the system stand in for the computer player's per-system lists: the same entities, but a group
    // that a jump or a new owner moved to the end of its list comes here at its place among the products, which
    // changes a pushed goal only where the goal lies in two overlapping spheres. Kept so, as the lists miss groups
    // that scripts and the campaign place in a system without registering them there.
    if (system >= 0)
    {
        // Whether a group lives asks each of its ships; most groups are no obstacle, which is asked first.
        Gather<cGroup>(obstacles, true, [&](const cGroup& group) {
            return obstacle(group) && group.IsAlive() && &group != m_ExemptTarget;
        });
        Gather<cPlanet>(obstacles, true, obstacle);
        Gather<cWreckage>(obstacles, true, obstacle);
        Gather<cSpaceObject>(obstacles, true, obstacle);
    }
    Gather<cComet>(obstacles, false, [&](const cComet& comet) { return IsAliveIn(comet, system) && obstacle(comet); });
    Gather<cSun>(obstacles, false, [&](const cSun& sun) { return IsAliveIn(sun, system) && obstacle(sun); });
}

bool cPathFinderContext::CountsAsField(const cStrategicEntity& field) const
{
    if (const auto* nebula = KindCast<cNebulae>(&field))
        return m_GoalDistance > Distance(m_Position, nebula->GetPosition()) + nebula->GetFieldRadius();
    if (field.IsKindOf<cSun>())
        return m_pGroup->GetModifier(MODIFIER_SUN_PROTECTION) <= SUN_PROTECTION_LIMIT;
    return !field.IsKindOf<cMicroAsteroids>();
}

void cPathFinderContext::DetourAroundFields()
{
    const cEmpire* owner = m_pGroup->GetOwner();
    if (!owner || !owner->IsComputerPlayer())
        return;
    for (cStrategicEntity& field : AllProducts<cStrategicEntity>())
        if (IsAliveIn(field, m_pGroup->GetSolarSystemID()) && CountsAsField(field))
            DetourAround(field, field.GetFieldRadius(), true);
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
        std::vector<cObstacle>& obstacles = ScratchList<cObstacle>();
        GatherObstacles(obstacles);
        for (const cObstacle& obstacle : obstacles)
            PushGoalOut(*obstacle.m_Entity, obstacle.m_Radius, false);

        m_PushedDirection = (m_PushedGoal - m_Position).Normalized();
        m_PushedDistance = (m_PushedGoal - m_Position).Length();
        m_Waypoint = m_PushedGoal;
        m_NearestBlock = START_NEAREST_BLOCK;
        for (const cObstacle& obstacle : obstacles)
            DetourAround(*obstacle.m_Entity, obstacle.m_Radius, false);
        DetourAroundFields();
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
