#include "game/AI/AIGroup.h"

#include "COMMON/GameEngine/TimerKinds.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIManager.h"
#include "game/AI/AIPlanet.h"
#include "game/AI/TargetListHolders.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/DevProbe.h"
#include "game/Entities/Special/ResBase.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace
{
/// Where an escape that ran out sends the group, from where it stands.
const tVec3<float> ESCAPE_RETURN{10000.0f, 0, 0};
/// A fleet leaves its groups to themselves only while it scouts.
constexpr int FLEET_MODE_SCOUT = 7;
/// Above the guarded entity, this far beyond both sizes, an escort looks for its station.
constexpr float ESCORT_CLEARANCE = 1000.0f;
constexpr float CLOSE_TO_STATION_SQ = 10000.0f;
constexpr float FOLLOW_THROUGH_NODE_SQ = 250000.0f;
constexpr float LOWEST_ESCORT_SPEED = 1.0f;
/// The money category of a group that is dissolved.
constexpr int MONEY_DISSOLVED_GROUP = 7;

bool IsAIOff()
{
    return cGameDataHolder::Get().m_AIControllOff;
}

bool InLists(const cGroupController& controller, const cSpaceEntity* entity)
{
    return controller.m_TargetEntityCannonArray.Contains(entity) ||
           controller.m_TargetEntityTurretArray.Contains(entity) ||
           controller.m_TargetEntityBlasterArray.Contains(entity);
}

bool InLists(const cAIPlanet& ai, const cSpaceEntity* entity)
{
    const auto holds = [&](const std::vector<cSpaceEntity*>& list) {
        return std::ranges::find(list, entity) != list.end();
    };
    return holds(ai.m_TargetEntityCannonArray) || holds(ai.m_TargetEntityTurretArray) ||
           holds(ai.m_TargetEntityBlasterArray);
}

float Square(float value)
{
    return value * value;
}
} // namespace

void cAIGroup::MoveTo(const tVec3<float>& position)
{
    m_OwnerGroup->GetController().ExecutePosCommand(cGroupController::MOVE, position);
}

void cAIGroup::RunAttackHandler()
{
    if (m_AttackHandler)
        (this->*m_AttackHandler)();
}

uint32_t cAIGroup::Refresh()
{
    PROFILE_SCOPE("AI", "Group_Refresh");
    if (!m_OwnerGroup)
        return TIMER_KEEP;
    cGroup& group = *m_OwnerGroup;
    if (const cShip* first = group.GetFirstShip(); first && first->m_MaxWeaponReachSq != 0)
        m_GuardedDistance = std::max(m_GuardedDistance, std::sqrt(first->m_MaxWeaponReachSq));
    if (m_EscapeTimer > 0)
    {
        --m_EscapeTimer;
        RunAttackHandler();
        if (m_EscapeTimer == 0)
            MoveTo(group.GetPosition() - ESCAPE_RETURN);
        return TIMER_KEEP;
    }
    const auto* fleet = KindCast<cAIFleet>(m_Fleet);
    if (IsAIOff() || (fleet && fleet->m_Mode != FLEET_MODE_SCOUT) || !group.IsAlive())
        return TIMER_KEEP;

    const cAIManager::cHealthMemo healthMemo;
    const cAIManager::cSearchMemo searchMemo(group);
    const float limitSq = Square(m_GuardedDistance);
    const bool computer = IsOwnerComputer();
    if (computer && !group.m_AttackCapable)
        DeployCommandCentre();
    if (computer && group.m_MilitaryBase && !group.m_Deployed && group.IsInCombat())
        group.DeployHere();
    bool attacked = group.m_AttackCapable && DetectAttackers(limitSq);
    ApplyKindRules();

    switch (m_Mode)
    {
    case GroupModeGuardPos:
        GuardPosModeStep(limitSq, attacked);
        break;
    case GroupModeGuardEntity:
        if (!GuardEntityModeStep(limitSq, attacked) && attacked)
            RunAttackHandler();
        break;
    case GroupModePatrol:
        PatrolModeStep(limitSq, attacked);
        break;
    case GroupModeCollectWreckage:
    case GroupModeColonize:
        if (group.GetController().m_CommandMode == cGroupController::STOP)
            m_InStoryAIMode = false;
        break;
    case GroupModeMilitaryBase:
        if (!attacked && group.m_MilitaryBase && group.m_Deployed)
            group.Undeploy();
        break;
    default:
        break;
    }
    if (!m_InStoryAIMode && attacked)
        RunAttackHandler();
    return TIMER_KEEP;
}

void cAIGroup::DeployCommandCentre()
{
    const cEmpire* owner = m_OwnerGroup->GetOwner();
    cAIManager& manager = cAIManager::Get();
    for (int i = manager.GetEmpireGroupCount(*owner) - 1; i >= 0; --i)
    {
        cGroup* group = manager.GetEmpireGroup(*owner, i);
        if (group->GetOwner() != owner)
            continue;
        const std::vector<cShip*>& ships = group->GetMembers();
        for (auto ship = ships.rbegin(); ship != ships.rend(); ++ship)
            if ((*ship)->IsVarekCommCenter())
            {
                group->DeployHere();
                return;
            }
    }
}

void cAIGroup::ApplyKindRules()
{
    cGroup& group = *m_OwnerGroup;
    const bool computer = IsOwnerComputer();
    if (group.m_Colonization && computer)
        SetMode(GroupModeColonize);
    if (group.m_MineBase && computer)
    {
        SetMode(GroupModeMineAsteroids);
        m_InStoryAIMode = false;
    }
    const cEmpire* owner = group.GetOwner();
    if (group.m_WreckageBase && (computer || (owner && owner->IsIndependent() && m_Mode != GroupModeCollectWreckage)))
    {
        SetMode(GroupModeCollectWreckage);
        m_InStoryAIMode = false;
    }
    if (group.m_WreckageBase && (m_Mode != GroupModePatrol || m_PatrolPositions.empty()))
    {
        SetMode(GroupModeCollectWreckage);
        m_InStoryAIMode = false;
    }
}

bool cAIGroup::IsInTargetLists(const cSpaceEntity& attacker, const cSpaceEntity& target) const
{
    const auto* group = KindCast<cGroup>(&attacker);
    return group && InLists(group->GetController(), &target);
}

bool cAIGroup::IsAttackedByGroup(float limitSq) const
{
    const cGroup& group = *m_OwnerGroup;
    const cAIGroupHolder* groups = cAIManager::Get().GetSystemGroups(group.GetSolarSystemID());
    if (!groups)
        return false;
    const tVec3<float> here = group.GetPosition();
    const auto attacks = [&](const cGroup& other) {
        return &other != &group && other.GetController().m_CommandMode == cGroupController::ATTACK &&
               !(DistanceSq(here, other.GetPosition()) > limitSq);
    };
    // Only the controllers that hold the group in a target list can be attacking it; any one of them that is listed
    // in the group's solar system and near enough answers.
    bool attacked = false;
    for (const cGroupController* holder : cTargetListHolders::Get().GetHolders(group))
    {
        const cGroup* other = holder->m_Group;
        if (other && &other->GetController() == holder && attacks(*other) && groups->Contains(*other))
        {
            attacked = true;
            break;
        }
    }
#ifndef NDEBUG
    bool walked = false;
    for (const cGroup* other : groups->GetEntities())
        walked = walked || (attacks(*other) && InLists(other->GetController(), &group));
    assert(attacked == walked);
#endif
    return attacked;
}

bool cAIGroup::DetectAttackers(float limitSq)
{
    cGroup& group = *m_OwnerGroup;
    cAIManager& manager = cAIManager::Get();
    const tVec3<float> here = group.GetPosition();
    bool attacked = IsAttackedByGroup(limitSq);
    if (attacked && group.m_MilitaryBase && !group.m_Deployed && IsOwnerComputer())
    {
        group.DeployHere();
        m_GuardedPos = group.GetPosition();
        SetMode(GroupModeMilitaryBase);
    }
    if (const cAIPlanetHolder* planets = manager.GetSystemPlanets(group.GetSolarSystemID()))
        for (int i = planets->GetCount() - 1; i >= 0; --i)
        {
            const cPlanet& planet = *planets->GetEntity(i);
            const cAIPlanet* ai = planet.GetAIPlanet();
            if (ai && InLists(*ai, &group) &&
                DistanceSq(here, planet.GetPosition()) - Square(planet.GetRadius()) <= limitSq)
            {
                attacked = true;
                break;
            }
        }
    if (attacked)
        RunAttackHandler();
    return attacked;
}

void cAIGroup::GuardPosModeStep(float limitSq, bool attacked)
{
    cGroup& group = *m_OwnerGroup;
    const float distanceSq = DistanceSq(group.GetPosition(), m_GuardedPos);
    if (m_InMoveToGuardPos && (distanceSq < Square(cGameParameters::Get().ArrangeRadiusforMove) ||
                               group.GetController().m_CommandMode != cGroupController::MOVE))
        m_InMoveToGuardPos = false;
    if ((m_InMoveToGuardPos || distanceSq > limitSq) && !m_InStoryAIMode)
        MoveTo(m_GuardedPos);
    else if (!m_InMoveToGuardPos && distanceSq < limitSq && attacked)
        RunAttackHandler();
}

void cAIGroup::PatrolModeStep(float limitSq, bool attacked)
{
    const bool onRoute = m_PatrolNr >= 0 && m_PatrolNr < static_cast<int>(m_PatrolPositions.size());
    if (onRoute)
    {
        const tVec3<float> target = m_PatrolPositions[m_PatrolNr].m_Position;
        const float distanceSq = DistanceSq(m_OwnerGroup->GetPosition(), target);
        if (m_InMoveToGuardPos && distanceSq < Square(cGameParameters::Get().ArrangeRadiusforMove))
            m_InMoveToGuardPos = false;
        if (!attacked && (m_InMoveToGuardPos || distanceSq > limitSq))
            MoveTo(target);
    }
    if (m_ModeHandler)
        (this->*m_ModeHandler)();
}

bool cAIGroup::GuardEntityModeStep(float limitSq, bool& attacked)
{
    cGroup& group = *m_OwnerGroup;
    cSpaceEntity* guarded = GetGuardedEntity();
    if (!guarded || guarded->m_Hidden)
        return false;
    const tVec3<float> guardedAt = guarded->GetPosition();
    if (m_GuardedEntityOffset == tVec3<float>{0, 0, 0})
    {
        const float own = std::max(group.GetRadius(), group.GetOuterRadius());
        const float other = std::max(guarded->GetRadius(), guarded->GetOuterRadius());
        if (const cSolarSystem* system = group.GetSolarSystem())
            m_GuardedEntityOffset =
                system->SearchFreeSpace(guardedAt + tVec3<float>{0, 0, own + other + ESCORT_CLEARANCE}, own, &group) -
                guardedAt;
    }
    const tVec3<float> station = guardedAt + m_GuardedEntityOffset;
    const float guardedRadiusSq = Square(guarded->GetRadius());

    cAIManager& manager = cAIManager::Get();
    if (const cAIGroupHolder* groups = manager.GetSystemGroups(group.GetSolarSystemID()))
        for (int i = groups->GetCount() - 1; i >= 0 && !attacked; --i)
        {
            const cGroup& other = *groups->GetEntity(i);
            if (&other == &group || other.GetController().m_CommandMode != cGroupController::ATTACK)
                continue;
            if (!InLists(other.GetController(), &group) && !InLists(other.GetController(), guarded))
                continue;
            const float e = DistanceSq(guardedAt, other.GetPosition()) - guardedRadiusSq;
            const cShip* first = other.GetFirstShip();
            attacked = e <= limitSq || (first && e <= first->m_MaxWeaponReachSq);
        }
    if (const cAIPlanetHolder* planets = manager.GetSystemPlanets(group.GetSolarSystemID()))
        for (int i = planets->GetCount() - 1; i >= 0 && !attacked; --i)
        {
            const cPlanet& planet = *planets->GetEntity(i);
            const cAIPlanet* ai = planet.GetAIPlanet();
            attacked = ai && (InLists(*ai, &group) || InLists(*ai, guarded)) &&
                       DistanceSq(guardedAt, planet.GetPosition()) - guardedRadiusSq <= limitSq;
        }

    if (group.GetSolarSystem() == guarded->GetSolarSystem())
    {
        if (auto* guardedGroup = KindCast<cGroup>(guarded))
            attacked = EscortGroup(*guardedGroup, station, limitSq, attacked);
        else if (guarded->IsKindOf<cPlanet>())
        {
            const tVec3<float> here = group.GetPosition();
            if (DistanceSq(guardedAt, here) - guardedRadiusSq > limitSq)
            {
                const tVec3<float> away = here - guardedAt;
                const float length = std::sqrt(Dot(away, away));
                const tVec3<float> unit = length > 0 ? away * (1.0f / length) : tVec3<float>{0, 0, 0};
                MoveTo(guardedAt + unit * ((guarded->GetRadius() + m_GuardedDistance) / 2));
                group.RestoreMaxSpeed();
                attacked = false;
            }
        }
    }
    if (attacked)
        RunAttackHandler();
    return true;
}

bool cAIGroup::EscortGroup(cGroup& guarded, const tVec3<float>& station, float limitSq, bool attacked)
{
    cGroup& group = *m_OwnerGroup;
    const cGroupController& theirs = guarded.GetController();
    cGroupController& ours = group.GetController();
    const float guardedRadiusSq = Square(guarded.GetRadius());
    const tVec3<float> here = group.GetPosition();
    cSpaceEntity* node = theirs.m_CommandMode == cGroupController::JUMP ? theirs.m_TargetEntity : nullptr;
    float distance = 0;
    float limit = limitSq;
    if (node)
    {
        const auto* jumpNode = KindCast<cJumpNode>(node);
        limit = Square(m_GuardedDistance + (jumpNode ? jumpNode->m_ArrivingRadius : 0));
        if (DistanceSq(node->GetPosition(), here) <= limit)
            attacked = false;
        distance = DistanceSq(node->GetPosition(), guarded.GetPosition()) - guardedRadiusSq;
    }
    else
        distance = DistanceSq(station, here) - guardedRadiusSq;

    if (distance > limit)
    {
        MoveTo(station);
        group.RestoreMaxSpeed();
        attacked = false;
    }
    if ((distance <= limit || distance < CLOSE_TO_STATION_SQ) && !attacked)
    {
        if (node &&
            (DistanceSq(node->GetPosition(), here) - guardedRadiusSq <= limit || distance < FOLLOW_THROUGH_NODE_SQ))
        {
            ours.ExecuteEntityCommand(cGroupController::JUMP, node);
            group.RestoreMaxSpeed();
        }
        else if (ours.m_CommandMode != cGroupController::ATTACK)
        {
            if (distance > CLOSE_TO_STATION_SQ)
            {
                MoveTo(station);
                group.RestoreMaxSpeed();
            }
            else if (node || (theirs.m_CommandMode != cGroupController::STOP && !guarded.m_Deployed))
                FollowGuardedGroup(guarded);
        }
    }
    return attacked;
}

void cAIGroup::FollowGuardedGroup(const cGroup& guarded)
{
    cGroup& group = *m_OwnerGroup;
    MoveTo(guarded.GetController().GetMoveTargetPos());
    const float speed = guarded.GetSpeed();
    if (speed < group.GetMaxSpeed())
        group.SetMaxSpeed(std::max(speed, LOWEST_ESCORT_SPEED));
}

uint32_t cAIGroup::RareRefresh()
{
    PROFILE_SCOPE("AI", "Group_RareRefresh");
    if (!m_OwnerGroup)
        return TIMER_KEEP;
    cGroup& group = *m_OwnerGroup;
    const auto* fleet = KindCast<cAIFleet>(m_Fleet);
    if (m_EscapeTimer == 0 && !IsAIOff() && (!fleet || fleet->m_Mode == FLEET_MODE_SCOUT) && group.IsAlive())
    {
        const bool deployedBase = group.m_MilitaryBase && group.m_Deployed;
        if (deployedBase && IsOwnerComputer())
        {
            m_InStoryAIMode = false;
            m_InMoveToGuardPos = false;
            m_GuardedDistance = group.GetRadarRange();
        }
        const cShip* first = group.GetFirstShip();
        if (IsOwnerComputer() && first && first->IsKindOf<cResBase>() && !group.m_Deployed &&
            group.GetController().m_CommandMode == cGroupController::STOP)
            OnTargetArrived();
        if ((!m_InStoryAIMode || deployedBase) && m_ModeHandler)
            (this->*m_ModeHandler)();
    }
    if (m_ThisGroupMustDie && group.GetFirstShip())
        DissolveGroup();
    return TIMER_KEEP;
}

void cAIGroup::DissolveGroup()
{
    cGroup& group = *m_OwnerGroup;
    // A devastation probe goes off where it stands, on every machine through the game's message.
    if (group.GetFirstShip()->IsKindOf<cDevProbe>())
    {
        group.SendDetonate();
        return;
    }
    if (cHero* hero = group.m_Hero)
        hero->Unassign(false);
    MultiLog.Write("AddMoney --- cAIGroup::RareRefresh");
    if (cEmpire* owner = group.GetOwner())
        owner->AddMoney(group.GetValue(), MONEY_DISSOLVED_GROUP, false);
    cGroup::DestroyAllShips(group, false);
}
