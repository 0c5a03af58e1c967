// The attack manoeuvres of the group controller: a formation that closes in until its weapons reach, or, for the
// smallest ships near their target, passes that break away and close in again.

#include "COMMON/Factory/Products.h"
#include "COMMON/Math/Line3.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Special/Kamikaze.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/Pods/SurfacePod.h"

#include <cstdio>
#include <cstdlib>

namespace
{
enum eAttackManoeuvre : int
{
    MANOEUVRE_FORMATION = 0,
    MANOEUVRE_PASSES = 1,
};

enum ePassPhase : int
{
    PASS_NONE = 0,
    PASS_CLOSING_IN = 1,
    PASS_BREAKING_AWAY = 2,
};

/// The class size of the ships that fly passes, and how near the target they must be.
constexpr int PASSES_CLASS_SIZE = 1;
constexpr float PASSES_DISTANCE_SQ = 4000.0f * 4000.0f;

/// A target group this fast that is this far from the attackers' move target keeps them in formation.
constexpr float FAST_TARGET_SPEED = 170.0f;
constexpr float FAST_TARGET_DISTANCE_SQ = 2000.0f * 2000.0f;

/// A ship this near its target may give up the flank.
constexpr float FLANK_RELEASE_DISTANCE = 50.0f;
constexpr float FLANK_POINT_DISTANCE = 800.0f;

constexpr float NO_TARGET_SLOT_REACH = 10.0f;
constexpr float PASS_POINT_REACHED_SQ = 30.0f * 30.0f;
constexpr float PASS_PHASE_MAX_TICKS = 100.0f;
constexpr float CLOSING_IN_CLEARANCE = 50.0f;
constexpr float BREAK_AWAY_LENGTH = 1000.0f;
constexpr int BREAK_AWAY_SCATTER = 960;
constexpr int PASS_RANDOM_CHANNEL = 15;

/// Planets may hide every direction that the scatter draws; then the last candidate stands.
constexpr int BREAK_AWAY_TRIES = 16;

bool IsInsideAnyPlanet(const tVec3<float>& point, const tVec3<float>& midpoint)
{
    for (const cPlanet& planet : AllProducts<cPlanet>())
    {
        if (!planet.IsAlive())
            continue;
        const float radiusSq = planet.GetRadius() * planet.GetRadius();
        if (DistanceSq(planet.GetPosition(), point) < radiusSq || DistanceSq(planet.GetPosition(), midpoint) < radiusSq)
            return true;
    }
    return false;
}
} // namespace

void cGroupController::RefreshShips()
{
    if (m_Group->GetShipCount() == 0)
        return;
    ForgetPass();
    if (m_CommandMode == ATTACK)
        ChooseAttackManoeuvre();
    // From the last ship to the first: a kamikaze leaves the group when it explodes, and the last ship to leave
    // ends the group and this controller with it, which the identifier then no longer finds. Nothing else that a
    // ship's step does can end the group.
    const int groupID = m_Group->GetID();
    for (int i = m_Group->GetShipCount() - 1; i >= 0; --i)
        if (i < m_Group->GetShipCount() && RefreshShip(i) && !FindProductByID<cGroup>(groupID))
            return;
}

void cGroupController::ChooseAttackManoeuvre()
{
    if (!m_Group->m_MoveCapable || !m_Group->m_AttackCapable)
        return;
    cSpaceEntity* target = GetPassAttackTarget();
    if (!target)
        return;
    const cShip& leader = *m_Group->GetFirstShip();
    const bool small = leader.GetClassSize() == PASSES_CLASS_SIZE;
    const bool near = DistanceSq(m_Group->GetPosition(), target->GetPosition()) < PASSES_DISTANCE_SQ;

    int manoeuvre = MANOEUVRE_FORMATION;
    if (target->IsKindOf<cGroup>())
    {
        const bool fleeing = target->GetSpeed() > FAST_TARGET_SPEED &&
                             DistanceSq(target->GetPosition(), GetMoveTargetPos()) > FAST_TARGET_DISTANCE_SQ;
        if (small && near && !fleeing)
            manoeuvre = MANOEUVRE_PASSES;
    }
    else if (!target->IsKindOf<cPlanet>() && small && near)
        manoeuvre = MANOEUVRE_PASSES;
    m_Group->m_AttackManoeuvre = manoeuvre;
}

bool cGroupController::RefreshShipAttack(int index)
{
    cShip& ship = *m_Group->GetShip(index);
    if (!m_Group->m_MoveCapable || !m_Group->m_AttackCapable)
        return false;
    cSpaceEntity* target = GetPassAttackTarget();
    if (!target)
    {
        MoveInFormation(ship);
        return false;
    }
    if (m_Group->m_AttackManoeuvre == MANOEUVRE_FORMATION)
        return AttackInFormation(ship, *target);
    FlyPasses(ship);
    return false;
}

cSpaceEntity* cGroupController::GetPassAttackTarget()
{
    if (!m_PassTarget.m_Known)
        m_PassTarget = {true, GetAttackTarget(nullptr)};
#ifndef NDEBUG
    // The checked build asks again each time.
    if (m_PassTarget.m_Entity != GetAttackTarget(nullptr))
    {
        std::fprintf(stderr, "Group %x: the attack target changed within a pass over the ships\n", m_Group->GetID());
        std::abort();
    }
#endif
    return m_PassTarget.m_Entity;
}

void cGroupController::ForgetPass()
{
    m_LineOfFire = {};
    m_PassTarget = {};
    m_PassFormationAttack = {};
}

auto cGroupController::GetPassFormationAttack(const cSpaceEntity& target) -> const cPassFormationAttack&
{
    if (!m_PassFormationAttack.m_Known)
        m_PassFormationAttack = {true, GetReachRule(target), target.IsKindOf<cPlanet>(), GetLeaderAnchor()};
#ifndef NDEBUG
    // The checked build works both out again each time.
    const cReachRule rule = GetReachRule(target);
    const cReachRule& kept = m_PassFormationAttack.m_Reach;
    if (rule.m_NoTarget != kept.m_NoTarget || rule.m_IsGroup != kept.m_IsGroup ||
        rule.m_AnyWeapon != kept.m_AnyWeapon || rule.m_Factor != kept.m_Factor ||
        target.IsKindOf<cPlanet>() != m_PassFormationAttack.m_TargetIsPlanet ||
        GetLeaderAnchor() != m_PassFormationAttack.m_LeaderAnchor)
    {
        std::fprintf(stderr, "Group %x: the formation attack changed within a pass over the ships\n", m_Group->GetID());
        std::abort();
    }
#endif
    return m_PassFormationAttack;
}

bool cGroupController::IsLineOfFireBlocked(cSpaceEntity& target, bool targetIsGroup)
{
    cSpaceEntity* aimed = targetIsGroup ? static_cast<cGroup&>(target).GetFirstShip() : &target;
    cShip& leader = *m_Group->GetFirstShip();
    if (m_LineOfFire.m_LeaderID == leader.GetID() && m_LineOfFire.m_AimedID == aimed->GetID())
        return m_LineOfFire.m_Blocked;
    const line3 ray(leader.GetPosition(), (aimed->GetPosition() - leader.GetPosition()).Normalized());
    const bool blocked = cBulletEntity::IsLineOfFireBlockedByPlanet(ray, aimed, &leader, leader.GetSolarSystemID());
    m_LineOfFire = {leader.GetID(), aimed->GetID(), blocked};
    return blocked;
}

void cGroupController::TestFlank(cShip& ship, cSpaceEntity& target, bool targetIsPlanet)
{
    // Only a planet's building is flanked; the building's matrix is worked out only for one.
    const auto* planet = targetIsPlanet ? static_cast<const cPlanet*>(&target) : nullptr;
    const auto* pod = planet ? KindCast<cSurfacePod>(ship.GetAutoAttackTargetPod()) : nullptr;
    const mat4x4* podMatrix = pod ? pod->GetSubObjectWorldMatrix() : nullptr;
    if (!podMatrix)
    {
        m_Group->m_FlankNeeded = false;
        return;
    }
    const tVec3<float> podPosition = podMatrix->Translation();
    const tVec3<float> out = (podPosition - planet->GetPosition()).Normalized();
    if (Dot(out, ship.GetPosition() - podPosition) >= 0)
    {
        m_Group->m_FlankNeeded = false;
        return;
    }
    m_Group->m_FlankNeeded = true;
    m_Group->m_FlankPoint = podPosition + out * FLANK_POINT_DISTANCE;
    ship.m_AutoAttackTargetBlocked = true;
}

bool cGroupController::AttackInFormation(cShip& ship, cSpaceEntity& target)
{
    if (ship.m_PassPhase != PASS_NONE)
    {
        ship.m_PassPhase = PASS_NONE;
        ship.m_PassTicks = 0;
    }
    if (m_Group->m_FlankNeeded &&
        (ship.m_MoveMode == cMobileEntity::MOVE_MODE_IDLE || ship.IsWithinTargetDistance(FLANK_RELEASE_DISTANCE)))
        m_Group->m_FlankNeeded = false;

    const cPassFormationAttack& pass = GetPassFormationAttack(target);
    const bool targetIsGroup = pass.m_Reach.m_IsGroup;
    // Only a kamikaze that reaches a group explodes.
    cKamikaze* kamikaze = targetIsGroup ? KindCast<cKamikaze>(&ship) : nullptr;
    bool inRange = IsTargetInWeaponRange(ship, target, pass.m_Reach, kamikaze != nullptr);
    if (inRange && IsLineOfFireBlocked(target, targetIsGroup))
        inRange = false;

    bool goOn = !inRange;
    if (goOn)
        m_Group->m_FlankNeeded = false;
    TestFlank(ship, target, pass.m_TargetIsPlanet);
    if (m_Group->m_FlankNeeded)
        goOn = true;

    if (goOn)
    {
        const tVec3<float> offset = GetShipOffset(ship);
        ship.SetTargetAndFormationPosition(GetWaypointSpot(offset), pass.m_LeaderAnchor + offset);
    }
    else
        ship.ClearTargetPosition();

    if (kamikaze && inRange)
    {
        // What the blast destroys may have stood in the line of fire, or led the target.
        ForgetPass();
        kamikaze->Explode(); // It has left the group: nothing may touch it after this.
        return true;
    }
    return false;
}

void cGroupController::FlyPasses(cShip& ship)
{
    cSpaceEntity* aimed = ship.GetAutoAttackTarget();
    if (!aimed)
    {
        aimed = GetPassAttackTarget();
        if (auto* group = KindCast<cGroup>(aimed))
            aimed = group->GetFirstShip();
    }
    if (!aimed)
    {
        if (ship.m_PassPhase != PASS_NONE)
        {
            ship.m_PassPhase = PASS_NONE;
            ship.m_PassTicks = 0;
        }
        KeepSlotAround(ship, m_Group->GetPosition(), NO_TARGET_SLOT_REACH);
        return;
    }

    ship.m_PassTicks += 1;
    const bool change = ship.m_PassPhase == PASS_NONE ||
                        DistanceSq(ship.GetPosition(), ship.m_PassPoint) < PASS_POINT_REACHED_SQ ||
                        ship.m_MoveMode == cMobileEntity::MOVE_MODE_IDLE || ship.m_PassTicks > PASS_PHASE_MAX_TICKS;
    if (change)
    {
        ship.m_PassPhase = ship.m_PassPhase == PASS_BREAKING_AWAY ? PASS_CLOSING_IN : PASS_BREAKING_AWAY;
        ship.m_PassTicks = 0;
    }
    if (!change && ship.m_PassPhase != PASS_CLOSING_IN)
        return;

    const tVec3<float> centre = aimed->GetPosition();
    if (ship.m_PassPhase == PASS_CLOSING_IN)
    {
        const tVec3<float> away = (ship.GetPosition() - centre).Normalized();
        ship.m_PassPoint = centre + away * (aimed->GetOuterRadius() + CLOSING_IN_CLEARANCE);
    }
    else
        ship.m_PassPoint = ChooseBreakAwayPoint(ship, *aimed);
    ship.SetTargetAndFormationPosition(ship.m_PassPoint, ship.m_PassPoint);
}

tVec3<float> cGroupController::ChooseBreakAwayPoint(const cShip& ship, const cSpaceEntity& target) const
{
    const tVec3<float> centre = target.GetPosition();
    const float reach = target.GetOuterRadius() + BREAK_AWAY_LENGTH;
    tVec3<float> candidate;
    for (int attempt = 0; attempt < BREAK_AWAY_TRIES; ++attempt)
    {
        tVec3<float> offset = (ship.GetPosition() - centre).Normalized() * BREAK_AWAY_LENGTH;
        offset.z += static_cast<float>(Random(PASS_RANDOM_CHANNEL, -BREAK_AWAY_SCATTER, BREAK_AWAY_SCATTER));
        offset.y += static_cast<float>(Random(PASS_RANDOM_CHANNEL, -BREAK_AWAY_SCATTER, BREAK_AWAY_SCATTER));
        offset.x += static_cast<float>(Random(PASS_RANDOM_CHANNEL, -BREAK_AWAY_SCATTER, BREAK_AWAY_SCATTER));
        const tVec3<float> direction = offset.LengthSq() > 0 ? offset.Normalized() : Vec3UnitX;
        candidate = centre + direction * reach;
        if (!IsInsideAnyPlanet(candidate, centre + direction * (reach * 0.5f)))
            break;
    }
    return candidate;
}
