#include "game/AI/AIGroup.h"

#include "COMMON/Math/Scalar.h"
#include "COMMON/Sound/SoundServer.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/World.h"
#include "game/Settings/GameParameters.h"

#include <array>

namespace
{
const tVec3<float> ESCAPE_OFFSET{10000.0f, 0, 0};
constexpr float PATROL_POINT_REACHED_SQ = 500.0f * 500.0f;
/// The fast ticks of a second, in which the escaping time is counted.
constexpr float REFRESHES_PER_SECOND = 5;
constexpr float ESCAPE_REPLY_VOLUME = 100.0f;

/// How many targets a group keeps in each list, by its class size 1 to 4.
constexpr std::array<int, 5> TARGETS_KEPT = {0, 1, 2, 3, 3};

float Square(float value)
{
    return value * value;
}

bool IsAtWar(const cEmpire* from, const cEmpire* to)
{
    return from && to && from->GetRelation(*to) == RELATION_WAR;
}

bool IsFriendOf(const cEmpire* owner, const cEmpire* other)
{
    return other && owner && (other == owner || owner->GetRelation(*other) == RELATION_ALLIANCE);
}

/// Whether the sorting pass swaps the two neighbours.
bool MovesAhead(const cSpaceEntity* before, const cSpaceEntity* after, bool smallestFirst)
{
    const auto* beforeGroup = KindCast<cGroup>(before);
    const auto* afterGroup = KindCast<cGroup>(after);
    if (!afterGroup)
        return false;
    return !beforeGroup || (smallestFirst ? beforeGroup->m_ClassSize > afterGroup->m_ClassSize
                                          : beforeGroup->m_ClassSize < afterGroup->m_ClassSize);
}

/// One pass that moves a newly appended target forward by class size: the cannons take the smallest first, the
/// others the largest. Entry 0, the one being fought, stays.
void SortByClassSize(tArray<cSpaceEntity*>& list, bool smallestFirst)
{
    for (int i = list.GetCount() - 1; i >= 2; --i)
        if (MovesAhead(list[i - 1], list[i], smallestFirst))
            std::swap(list[i - 1], list[i]);
}
} // namespace

bool cAIGroup::IsFightable(const cGroup& other) const
{
    const cEmpire* owner = m_OwnerGroup->GetOwner();
    return other.m_AttackableByAI && other.GetOwner() != owner && IsAtWar(owner, other.GetOwner());
}

void cAIGroup::AttackFirstNear(const tVec3<float>& centre, float rangeSq, const cEmpire* alsoExcept, float minusSq,
                               bool needsSight)
{
    const cAIGroupHolder* groups = cAIManager::Get().GetSystemGroups(m_OwnerGroup->GetSolarSystemID());
    if (!groups)
        return;
    const cEmpire* owner = m_OwnerGroup->GetOwner();
    for (int i = groups->GetCount() - 1; i >= 0; --i)
    {
        const cGroup& other = *groups->GetEntity(i);
        if (!IsFightable(other) || (alsoExcept && other.GetOwner() == alsoExcept) ||
            (needsSight && !other.IsVisibleTo(owner)))
            continue;
        if (DistanceSq(other.GetPosition(), centre) - minusSq <= rangeSq)
        {
            RunAttackHandler();
            return;
        }
    }
}

void cAIGroup::AggressiveAttack()
{
    cGroup& group = *m_OwnerGroup;
    const float limitSq = Square(group.GetRadius() + m_GuardedDistance);
    if (!group.m_AttackCapable || !group.IsAlive())
        return;
    PruneTargets(limitSq);
    cAIManager& manager = cAIManager::Get();
    if (!manager.AI_SeekTargetGroups(group, group.GetRadarRange(), false))
        return;
    cGroupController& controller = group.GetController();
    const cSpaceEntity* old = controller.GetAttackTarget(nullptr);
    const bool adding =
        controller.m_CommandMode == cGroupController::ATTACK || controller.m_CommandMode == cGroupController::JUMP ||
        (m_Mode == GroupModePatrol && m_PatrolMode == 2) || m_EscapeTimer != 0 ||
        (m_InStoryAIMode && m_Mode != GroupModeGuardPos && m_Mode != GroupModeGuardEntity && m_Mode != GroupModeAttack);
    if (!adding)
    {
        cSpaceEntity* target = manager.m_BestBlasterTarget  ? manager.m_BestBlasterTarget
                               : manager.m_BestTurretTarget ? manager.m_BestTurretTarget
                                                            : manager.m_BestCannonTarget;
        controller.ExecuteEntityCommand(cGroupController::ATTACK, target);
        group.RestoreMaxSpeed();
    }
    else
        AddSearchedTargets();
    if (controller.GetAttackTarget(nullptr) != old)
        group.StopPods();
}

void cAIGroup::PruneTargets(float limitSq)
{
    cGroup& group = *m_OwnerGroup;
    cGroupController& controller = group.GetController();
    using cRemove = void (cGroupController::*)(cSpaceEntity*);
    const std::array<std::pair<tArray<cSpaceEntity*>*, cRemove>, 3> lists = {{
        {&controller.m_TargetEntityCannonArray, &cGroupController::RemoveTargetEntityCannon},
        {&controller.m_TargetEntityTurretArray, &cGroupController::RemoveTargetEntityTurret},
        {&controller.m_TargetEntityBlasterArray, &cGroupController::RemoveTargetEntityBlaster},
    }};
    for (const auto& [list, remove] : lists)
        for (int i = list->GetCount() - 1; i >= 0; --i)
        {
            if (i >= list->GetCount() || (i == 0 && m_InStoryAIMode))
                continue;
            cSpaceEntity* entry = (*list)[i];
            const auto* enemy = KindCast<cGroup>(entry);
            if (!group.IsEnemyNear(enemy, limitSq))
                (controller.*remove)(entry);
        }
}

void cAIGroup::AddSearchedTargets()
{
    cGroup& group = *m_OwnerGroup;
    cGroupController& controller = group.GetController();
    cAIManager& manager = cAIManager::Get();
    const bool cannon = manager.m_Weapons.m_IsCannon;
    const bool turret = manager.m_Weapons.m_IsTurret;
    if (const auto* blaster = KindCast<cGroup>(manager.m_BestBlasterTarget);
        blaster && blaster->m_ClassSize == 1 && (cannon || turret))
        manager.m_BestBlasterTarget = nullptr;

    using cAdd = void (cGroupController::*)(cSpaceEntity*, bool);
    using cRemove = void (cGroupController::*)(cSpaceEntity*);
    struct cClassList
    {
        cSpaceEntity* m_Best;
        tArray<cSpaceEntity*>* m_List;
        cAdd m_Add;
        cRemove m_Remove;
        bool m_SmallestFirst;
    };
    const std::array<cClassList, 3> classes = {{
        {manager.m_BestCannonTarget, &controller.m_TargetEntityCannonArray, &cGroupController::AddTargetEntityCannon,
         &cGroupController::RemoveTargetEntityCannon, true},
        {manager.m_BestTurretTarget, &controller.m_TargetEntityTurretArray, &cGroupController::AddTargetEntityTurret,
         &cGroupController::RemoveTargetEntityTurret, false},
        {manager.m_BestBlasterTarget, &controller.m_TargetEntityBlasterArray, &cGroupController::AddTargetEntityBlaster,
         &cGroupController::RemoveTargetEntityBlaster, false},
    }};
    const bool trims = group.m_ClassSize >= 1 && group.m_ClassSize <= 4;
    const int kept = trims ? TARGETS_KEPT[group.m_ClassSize] : 0;
    const bool sorts = !m_InStoryAIMode;
    // A new target that the sorting pass would leave last in a list that is then one too long would be taken out
    // again at once; it is not put in, and its list keeps its length. The subscription that it would have made and
    // dropped again on the target's events walks all of them, and a target in battle has many.
    const auto goesAgainAtOnce = [&](const tArray<cSpaceEntity*>& list, const cSpaceEntity* best, bool smallestFirst) {
        return trims && list.GetCount() + 1 > kept &&
               !(sorts && list.GetCount() >= 2 && MovesAhead(list.GetLast(), best, smallestFirst));
    };
    std::array<bool, 3> heldBack{};
    for (size_t k = 0; k < classes.size(); ++k)
    {
        const cClassList& entry = classes[k];
        if (!entry.m_Best || entry.m_List->Contains(entry.m_Best))
            continue;
        heldBack[k] = goesAgainAtOnce(*entry.m_List, entry.m_Best, entry.m_SmallestFirst);
        if (!heldBack[k])
            (controller.*entry.m_Add)(entry.m_Best, false);
    }
    if (!trims)
        return;
    for (size_t k = 0; k < classes.size(); ++k)
    {
        const cClassList& entry = classes[k];
        if (!entry.m_Best)
            continue;
        if (entry.m_List->GetCount() > 1 && sorts)
            SortByClassSize(*entry.m_List, entry.m_SmallestFirst);
        if (!heldBack[k] && entry.m_List->GetCount() > kept)
            (controller.*entry.m_Remove)(entry.m_List->GetLast());
    }
}

void cAIGroup::AggressiveGuardArea()
{
    if (!m_InMoveToGuardPos)
        AttackFirstNear(m_GuardedPos, Square(m_GuardedDistance), nullptr, 0, true);
}

void cAIGroup::GuardPosStepAggressive()
{
    if (!m_InMoveToGuardPos)
        RunAttackHandler();
}

void cAIGroup::GuardEntityStep()
{
    if (!GetGuardedEntity())
        ChooseGuardedEntity();
    cSpaceEntity* guarded = GetGuardedEntity();
    if (!guarded)
    {
        SetMode(GroupModeGuardPos);
        m_GuardedPos = m_OwnerGroup->GetPosition();
        return;
    }
    if (guarded->m_Hidden || m_OwnerGroup->GetSolarSystemID() != guarded->GetSolarSystemID())
        return;
    const cEmpire* guardedOwner = guarded->GetOwner();
    AttackFirstNear(guarded->GetPosition(), Square(m_GuardedDistance), guardedOwner, Square(guarded->GetRadius()),
                    false);
}

void cAIGroup::ChooseGuardedEntity()
{
    cGroup& group = *m_OwnerGroup;
    const cEmpire* owner = group.GetOwner();
    const tVec3<float> here = group.GetPosition();
    cAIManager& manager = cAIManager::Get();
    cSpaceEntity* chosen = nullptr;
    float best = 0;
    if (const cAIPlanetHolder* planets = manager.GetSystemPlanets(group.GetSolarSystemID()))
        for (int i = planets->GetCount() - 1; i >= 0; --i)
        {
            cPlanet* planet = planets->GetEntity(i);
            if (!planet->m_ForceGuardByAI || !IsFriendOf(owner, planet->GetOwner()))
                continue;
            const float distanceSq = DistanceSq(planet->GetPosition(), here);
            if (!chosen)
            {
                chosen = planet;
                best = distanceSq;
            }
            else if (const float d = distanceSq - planet->GetOuterRadius(); d < best)
            {
                chosen = planet;
                best = d;
            }
        }
    if (const cAIGroupHolder* groups = manager.GetSystemGroups(group.GetSolarSystemID()))
        for (int i = groups->GetCount() - 1; i >= 0; --i)
        {
            cGroup* other = groups->GetEntity(i);
            if (!other->m_ForceGuardByAI || !IsFriendOf(owner, other->GetOwner()))
                continue;
            if (const float d = DistanceSq(other->GetPosition(), here); !chosen || d < best)
            {
                chosen = other;
                best = d;
            }
        }
    SetGuardedEntity(chosen);
}

void cAIGroup::PatrolStep()
{
    const int count = static_cast<int>(m_PatrolPositions.size());
    if (count == 0)
        return;
    // A route that was cut short leaves the index past its end; the group then heads for its last position.
    m_PatrolNr = std::clamp(m_PatrolNr, 0, count - 1);
    cGroup& group = *m_OwnerGroup;
    cGroupController& controller = group.GetController();
    const cPatrolPos& current = m_PatrolPositions[m_PatrolNr];
    bool advance = true;
    if (!current.m_JumpNode)
    {
        const bool attacking = controller.m_CommandMode == cGroupController::ATTACK;
        if (DistanceSq(group.GetPosition(), current.m_Position) > PATROL_POINT_REACHED_SQ &&
            (!attacking || m_PatrolMode == 2))
        {
            MoveTo(current.m_Position);
            advance = controller.m_CommandMode != cGroupController::MOVE;
        }
    }
    else
    {
        cJumpNode* node = current.m_JumpNode;
        if (controller.m_CommandMode != cGroupController::JUMP)
            controller.ExecuteEntityCommand(cGroupController::JUMP, node);
        const cJumpNode* far = node->GetOtherNode();
        advance = far && group.GetSolarSystemID() == far->GetSolarSystemID();
    }
    if (advance)
        AdvancePatrol();
    if (!m_InMoveToGuardPos && !m_Fleet)
        AttackFirstNear(group.GetPosition(), Square(m_GuardedDistance), nullptr, 0, false);
}

void cAIGroup::AdvancePatrol()
{
    const int count = static_cast<int>(m_PatrolPositions.size());
    m_InMoveToGuardPos = false;
    m_InStoryAIMode = false;
    switch (m_PatrolMode)
    {
    case 0:
        // A route of one position has nowhere to turn: the group stays at it.
        if (count == 1)
            m_PatrolNr = 0;
        else if (!m_PatrolIrany && --m_PatrolNr == -1)
        {
            m_PatrolNr = 1;
            m_PatrolIrany = true;
        }
        else if (m_PatrolIrany && ++m_PatrolNr == count)
        {
            m_PatrolNr = count - 2;
            m_PatrolIrany = false;
        }
        break;
    case 2:
        m_InMoveToGuardPos = true;
        if (++m_PatrolNr == count)
        {
            const tVec3<float> last = m_PatrolPositions.back().m_Position;
            SetMode(GroupModeGuardPos);
            m_GuardedPos = last;
            // Without the capability to guard, the group waits at its last position.
            m_PatrolNr = count - 1;
        }
        break;
    default:
        m_PatrolNr = (m_PatrolNr + 1) % count;
        break;
    }
}

bool cAIGroup::ShouldEscape(float percent) const
{
    const cGroup& group = *m_OwnerGroup;
    return group.IsInCombat() && group.GetHPPercent() < percent && !group.m_MilitaryBase;
}

void cAIGroup::StartEscape()
{
    cGroup& group = *m_OwnerGroup;
    const tVec3<float> point =
        m_EscapeTargetGroup ? m_EscapeTargetGroup->GetPosition() : group.GetPosition() + ESCAPE_OFFSET;
    MoveTo(point);
    m_InMoveToGuardPos = true;
    m_EscapeTimer = FloatToInt(cGameParameters::Get().EscapingTime * REFRESHES_PER_SECOND);

    // The reply is sound only: it reads what this machine shows and touches no game state.
    const cWorld* world = cWorld::GetIfExists();
    const cEmpire* local = world ? world->GetOwnEmpire() : nullptr;
    const cEmpire* owner = group.GetOwner();
    if (local && owner && owner != local && world->GetActiveSolarSystem() == group.GetSolarSystem() &&
        owner->GetRelation(*local) == RELATION_WAR)
        cSoundServer::Get().PlayUnitReply("Escaping", cReplyingUnit{.m_InShownSystem = true, .m_Male = group.m_Gender},
                                          ESCAPE_REPLY_VOLUME);
}

float cAIGroup::EscapePercent() const
{
    const cGameParameters& parameters = cGameParameters::Get();
    return m_AttackMode == AttackModeWatchful ? parameters.WatchFulPercent : parameters.NormalPercent;
}

void cAIGroup::GuardPosStepWatchful()
{
    if (m_InMoveToGuardPos)
        return;
    // The watchful group fires while it flees.
    if (ShouldEscape(EscapePercent()))
        StartEscape();
    RunAttackHandler();
}

void cAIGroup::GuardPosStepNormal()
{
    if (m_InMoveToGuardPos)
        return;
    if (ShouldEscape(EscapePercent()))
        StartEscape();
    else
        RunAttackHandler();
}

void cAIGroup::GuardEntityStepWatchful()
{
    if (ShouldEscape(EscapePercent()))
        StartEscape();
}

void cAIGroup::GuardEntityStepNormal()
{
    if (ShouldEscape(EscapePercent()))
        StartEscape();
    else
        GuardEntityStep();
}

void cAIGroup::PatrolStepCautious()
{
    if (ShouldEscape(EscapePercent()) && !m_InStoryAIMode)
        StartEscape();
    else if (!m_PatrolPositions.empty())
        PatrolStep();
}

void cAIGroup::AttackStepCautious()
{
    if (!m_OwnerGroup->m_AttackCapable)
        return;
    if (ShouldEscape(EscapePercent()) && m_EscapeTimer == 0)
        StartEscape();
    else
        AggressiveAttack();
}

void cAIGroup::GuardAreaStepWatchful()
{
    if (!m_InMoveToGuardPos && ShouldEscape(EscapePercent()))
        StartEscape();
}

void cAIGroup::GuardAreaStepNormal()
{
    if (m_InMoveToGuardPos)
        return;
    if (ShouldEscape(EscapePercent()))
        StartEscape();
    else
        AttackFirstNear(m_GuardedPos, Square(m_GuardedDistance), nullptr, 0, true);
}
