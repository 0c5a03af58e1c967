// Formation keeping, ship movement outside of attacks, and the steering targets of the group controller.

#include "COMMON/Math/Rotation.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Special/Kamikaze.h"
#include "game/Entities/Special/Spy.h"
#include "game/EntityAssistantClasses/GroupController/Formation.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"

namespace
{
/// Within this of its spot a ship of a stopped group counts as in place.
constexpr float STOP_SLOT_REACH = 1.5f;

/// An offset from group to target below this on every axis counts as none.
constexpr float ZERO_OFFSET = 0.01f;

/// Where an attacking group stands off its target's aim point, beyond the target's keep-off radius.
constexpr float ATTACK_STAND_OFF = 250.0f;
constexpr float MILITARY_BASE_CLEARANCE = 20.0f;
constexpr float MINING_STATION_RADIUS_SHARE = 0.75f;
constexpr float MINING_STATION_CLEARANCE = 200.0f;
constexpr float SPYING_STAND_OFF = 500.0f;

// The share of a weapon's range at which a ship counts as in reach, by formation and target.
constexpr float REACH_FACTOR = 0.8f;
constexpr float CLOSE_FORMATION_REACH_FACTOR = 0.65f;
constexpr float MOVING_TARGET_REACH_FACTOR = 0.4f;
constexpr float KAMIKAZE_REACH_FACTOR = 1.0f;
constexpr float MOVING_TARGET_SPEED = 20.0f;

/// The formation whose ships stop when any weapon reaches, and the one that closes in further.
constexpr int ANY_WEAPON_FORMATION = 0;
constexpr int CLOSE_FORMATION = 2;

/// A unit vector; the zero vector stays zero.
tVec3<float> Direction(const tVec3<float>& v)
{
    return v.Normalized();
}
} // namespace

tVec3<float> cGroupController::GetShipOffset(const cShip& ship, int formationIndex) const
{
    if (!m_Formation)
        return Vec3Zero;
    return m_FormationMatrix.TransformPoint(m_Formation->GetShipOffset(formationIndex, ship));
}

tVec3<float> cGroupController::GetShipOffset(const cShip& ship) const
{
    return GetShipOffset(ship, ship.m_FormationIndex);
}

tVec3<float> cGroupController::GetWaypointSpot(const tVec3<float>& shipOffset) const
{
    return m_NextTargetPos - m_FormationVector + shipOffset;
}

tVec3<float> cGroupController::GetLeaderAnchor() const
{
    const cShip& leader = *m_Group->GetFirstShip();
    return leader.GetPosition() - GetShipOffset(leader);
}

void cGroupController::RefreshFormation()
{
    if (m_Group->GetShipCount() == 0)
        return;
    m_RefreshFormationNeeded = false;
    m_Group->CenterOnShips();
    const tVec3<float> groupPosition = m_Group->GetPosition();

    if (m_CommandMode != STOP)
    {
        tVec3<float> direction = m_NextTargetPos - groupPosition;
        if (direction.LengthSq() == 0)
            direction = Vec3UnitX;
        m_DirectionVector = Direction(direction);
        m_FormationMatrix = Mat4x4FromQuat(RotateToAxis(m_DirectionVector, 0, Vec3UnitX));
    }

    // The sum takes the offsets of the places that the ships had before they are numbered again.
    tVec3<float> sum;
    const int count = m_Group->GetShipCount();
    for (int i = 0; i < count; ++i)
    {
        cShip& ship = *m_Group->GetShip(i);
        if (m_Formation)
            sum += m_Formation->GetShipOffset(ship.m_FormationIndex, ship);
        ship.m_FormationIndex = i;
    }
    m_FormationVector = m_FormationMatrix.TransformPoint(sum * (1.0f / static_cast<float>(count)));

    if (m_LastFormationTargetPos == UNSET_VECTOR)
        m_LastFormationTargetPos = groupPosition;
    if (m_CommandMode != STOP)
        m_LastFormationTargetPos = m_NextTargetPos;
}

void cGroupController::MoveInFormation(cShip& ship)
{
    const tVec3<float> offset = GetShipOffset(ship);
    ship.SetTargetAndFormationPosition(GetWaypointSpot(offset), GetLeaderAnchor() + offset);
    if (m_Group->GetShipCount() > 1)
    {
        ship.m_TargetDirection = m_DirectionVector;
        ship.m_SetDirectionNeeded = true;
    }
}

void cGroupController::KeepSlotAround(cShip& ship, const tVec3<float>& point, float reachedDistance)
{
    const tVec3<float> spot = point - m_FormationVector + GetShipOffset(ship);
    if (DistanceSq(ship.GetPosition(), spot) <= reachedDistance * reachedDistance)
        ship.ClearTargetPosition();
    else
        ship.SetTargetAndFormationPosition(spot, spot);
}

bool cGroupController::RefreshShip(int index)
{
    cShip& ship = *m_Group->GetShip(index);
    ship.m_AutoAttackTargetBlocked = false;
    switch (m_CommandMode)
    {
    case STOP:
    case REPAIR_RELOAD:
    case MINE_DEPLOY:
    case SIGNALLER_JUMP:
        break;
    case MOVE:
    case GUARD:
    case JUMP:
        MoveInFormation(ship);
        break;
    case ATTACK:
        return RefreshShipAttack(index);
    case COLONISATION:
    case POPULATION_TRANSPORT:
        if (!ship.m_SelfDestroyAndLanding)
        {
            ship.SetTargetPosition(m_NextTargetPos);
            ship.m_TargetDirection = Vec3UnitX;
            ship.m_SetDirectionNeeded = true;
        }
        break;
    case MILITARY_BASE_DEPLOY:
    case MINING_STATION_DEPLOY:
    case INHIBITE_JUMP_NODE:
    case MINE_DEPLOY_POS:
    case SPYING:
    case JUMP_NODE_APPROACH:
    case DIPLOMATIC_MISSION:
        ship.SetTargetPosition(m_NextTargetPos);
        break;
    }
    return false;
}

void cGroupController::RefreshShipsRare()
{
    for (int i = 0; i < m_Group->GetShipCount(); ++i)
        RefreshShipRare(i);

    if (m_CommandMode != MINING_STATION_DEPLOY)
        return;
    // A target that did not come back with a saved game leaves nothing to deploy at.
    if (!m_TargetEntity)
        ExecuteCommand(STOP);
    else if (m_Group->m_MineBase && !m_Group->m_Deployed)
        if (const auto* asteroid = KindCast<cMineableAsteroid>(m_TargetEntity); asteroid && asteroid->m_Occupied)
            ExecuteCommand(STOP);
}

void cGroupController::RefreshShipRare(int index)
{
    cShip& ship = *m_Group->GetShip(index);
    switch (m_CommandMode)
    {
    case STOP:
        if (!ship.m_FormationPosValid && !ship.m_SelfDestroyAndLanding)
            KeepSlotAround(ship, m_TargetPos, STOP_SLOT_REACH);
        break;
    case JUMP:
        // The node decides whether the group is near enough, and stops it after the jump; the next calls then find
        // the group in another solar system. A node that did not come back with a saved game leaves nothing to
        // jump through.
        if (auto* node = KindCast<cJumpNode>(m_TargetEntity))
            node->StartJump(*m_Group);
        else
            ExecuteCommand(STOP);
        break;
    default:
        break;
    }
}

void cGroupController::ApplyCommandToShips()
{
    if (m_CommandMode == SIGNALLER_JUMP)
        m_Group->JumpToSignaller();
    for (int i = 0; i < m_Group->GetShipCount(); ++i)
        ApplyCommandToShip(i);
}

void cGroupController::ApplyCommandToShip(int index)
{
    cShip& ship = *m_Group->GetShip(index);
    switch (m_CommandMode)
    {
    case STOP:
        KeepSlotAround(ship, m_TargetPos, STOP_SLOT_REACH);
        ClearAllTargetLists();
        break;
    case ATTACK:
        if (ship.m_PassPhase != 0)
        {
            ship.m_PassPhase = 0;
            ship.m_PassTicks = 0;
        }
        break;
    case SPYING:
        if (auto* spy = KindCast<cSpy>(&ship))
            spy->StartMission(m_SpyMission, m_TargetEntity);
        break;
    default:
        break;
    }
    ship.StopPods();
}

void cGroupController::StopSpyMissions()
{
    for (int i = 0; i < m_Group->GetShipCount(); ++i)
        StopSpyMission(i);
}

void cGroupController::StopSpyMission(int index)
{
    if (m_CommandMode != SPYING)
        return;
    if (auto* spy = KindCast<cSpy>(m_Group->GetShip(index)))
        spy->StopMission();
}

tVec3<float> cGroupController::GetMoveTargetPos() const
{
    cSpaceEntity* target = GetAttackTarget(nullptr);
    if (!target)
        target = m_TargetEntity;
    if (!target || m_CommandMode == MOVE)
        return m_TargetPos;

    if (m_CommandMode == ATTACK && m_Group->m_AttackManoeuvre == 0 && m_Group->m_FlankNeeded)
        return m_Group->m_FlankPoint;

    const tVec3<float> aimPoint = target->GetPredictedPosition();
    const tVec3<float> offset = aimPoint - m_Group->GetPosition();
    if (Vec3IsZero(offset, ZERO_OFFSET))
        return aimPoint;
    const tVec3<float> direction = Direction(offset);

    if (m_CommandMode == ATTACK)
    {
        float standOff = ATTACK_STAND_OFF;
        const cShip* leader = m_Group->GetFirstShip();
        if (!leader || !leader->IsKindOf<cKamikaze>())
            standOff += target->GetOuterRadius();
        return aimPoint - direction * standOff;
    }

    const float radius = target->GetRadius();
    switch (m_CommandMode)
    {
    case COLONISATION:
    case POPULATION_TRANSPORT:
    case DIPLOMATIC_MISSION:
        return aimPoint - direction * radius;
    case MILITARY_BASE_DEPLOY:
        return aimPoint + tVec3<float>(0, 0, radius + MILITARY_BASE_CLEARANCE);
    case MINING_STATION_DEPLOY:
        return aimPoint + tVec3<float>(0, 0, MINING_STATION_RADIUS_SHARE * radius + MINING_STATION_CLEARANCE);
    case INHIBITE_JUMP_NODE:
        return aimPoint + tVec3<float>(0, 0, radius);
    case SPYING:
        return aimPoint - direction * (radius + SPYING_STAND_OFF);
    default:
        return aimPoint;
    }
}

bool cGroupController::IsTargetInWeaponRange(const cShip& ship, const cSpaceEntity& target) const
{
    const cReachRule rule = GetReachRule(target);
    return IsTargetInWeaponRange(ship, target, rule, rule.m_IsGroup && ship.IsKindOf<cKamikaze>());
}

auto cGroupController::GetReachRule(const cSpaceEntity& target) const -> cReachRule
{
    const int formationIndex = m_Formation ? m_Formation->m_Index : -1;
    cReachRule rule;
    rule.m_AnyWeapon = formationIndex == ANY_WEAPON_FORMATION;
    rule.m_Factor = formationIndex == CLOSE_FORMATION ? CLOSE_FORMATION_REACH_FACTOR : REACH_FACTOR;

    // Ships ask for the reach to ships every step, groups only when their pass over the ships begins; a ship is never
    // a group, so a ship is asked for its kind once.
    const auto* targetShip = KindCast<cShip>(&target);
    const auto* targetGroup = targetShip ? nullptr : KindCast<cGroup>(&target);
    rule.m_IsGroup = targetGroup != nullptr;
    // A group without ships is no target.
    if (targetGroup && targetGroup->GetShipCount() == 0)
        rule.m_NoTarget = true;
    else if (targetGroup && targetGroup->GetFirstShip()->GetSpeed() > MOVING_TARGET_SPEED)
        rule.m_Factor = MOVING_TARGET_REACH_FACTOR;
    else if (targetShip && targetShip->GetSpeed() > MOVING_TARGET_SPEED)
        rule.m_Factor = MOVING_TARGET_REACH_FACTOR;
    return rule;
}

bool cGroupController::IsTargetInWeaponRange(const cShip& ship, const cSpaceEntity& target, const cReachRule& rule,
                                             bool kamikazeAtGroup) const
{
    if (rule.m_NoTarget)
        return false;
    const float factor = kamikazeAtGroup ? KAMIKAZE_REACH_FACTOR : rule.m_Factor;
    if (rule.m_AnyWeapon)
        return ship.IsAnyWeaponInRange(target, factor);
    return ship.AreAllWeaponsInRange(target, factor);
}

void cGroupController::PlaceShipsInFormation()
{
    m_Group->CenterOnShips();
    RefreshFormation();
    const tVec3<float> groupPosition = m_Group->GetPosition();
    for (int i = 0; i < m_Group->GetShipCount(); ++i)
    {
        cShip& ship = *m_Group->GetShip(i);
        ship.SetPosition(groupPosition - m_FormationVector + GetShipOffset(ship));
        ship.ClearTargetPosition();
    }
}
