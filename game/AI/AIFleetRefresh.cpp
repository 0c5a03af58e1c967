#include "game/AI/AIFleet.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerKinds.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "COMMON/System/RndSelect.h"
#include "game/AI/AIEmpire.h"
#include "game/AI/AIGroup.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/Spy.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"

#include <algorithm>

namespace
{
constexpr int RANDOM_CHANNEL_FLEET = 21;

constexpr int PLANET_APPROACH_WEIGHT = 60;
constexpr int EXIT_WEIGHT = 60;
constexpr int SEEK_WEIGHT = 50;
constexpr int SEEK_NEARER_WEIGHT = 70;
constexpr int SEEK_FARTHER_WEIGHT = 30;

/// How far beyond a jump node a group moves on, and how far above an enemy planet a fleet stops.
constexpr float SPREAD_AFTER_JUMP = 20000;
constexpr float ABOVE_PLANET = 2000;
/// Draws of Random(channel, 0, 100) below this send a group up after a jump, the others down.
constexpr int SPREAD_UP_BELOW = 76;

bool IsAtWar(const cEmpire* from, const cEmpire* to)
{
    return from && to && from->GetRelation(*to) == RELATION_WAR;
}

bool HoldsInTargetLists(const cGroupController& controller, const cGroup* group)
{
    for (const tArray<cSpaceEntity*>* list :
         {&controller.m_TargetEntityCannonArray, &controller.m_TargetEntityTurretArray,
          &controller.m_TargetEntityBlasterArray})
        for (const cSpaceEntity* entry : *list)
            if (entry == group)
                return true;
    return false;
}

bool IsSpyGroup(const cGroup& group)
{
    const cShip* first = group.GetFirstShip();
    return first && first->IsKindOf<cSpy>();
}

bool IsExitOf(const cJumpNode& node, const cSolarSystem* current, const cJumpNode* last)
{
    const cJumpNode* other = node.GetOtherNode();
    return &node != last && node.IsAlive() && node.GetSolarSystem() == current && node.IsUsable() && other &&
           other->GetSolarSystem() != current;
}
} // namespace

uint32_t cAIFleet::Refresh()
{
    if (!IsActive())
        return TIMER_KEEP;
    PROFILE_SCOPE("AI", "Fleet_Refresh");
    m_SeenEnemy = nullptr;
    if (m_AIGroupsArray.size() > 1 && !m_FormationComplet)
    {
        MoveToFormation();
        m_FormationComplet = true;
    }
    const bool attacked = SearchThreats();
    if (m_AIWaitTimeBeforeFirstAttack != 0)
        --m_AIWaitTimeBeforeFirstAttack;
    if (attacked)
    {
        m_AIWaitTimeBeforeFirstAttack = 0;
        // A raid answers fire by breaking off and picking another target. Sending its groups back into the fight
        // here would undo that on every tick, and the group would neither flee nor fight.
        if (m_AttackMode != ATTACK_RAID)
            KamikazeAttackMode();
    }
    return TIMER_KEEP;
}

bool cAIFleet::SearchThreats()
{
    bool attacked = false;
    const std::vector<cAIGroup*> members = m_AIGroupsArray;
    for (size_t i = 0; i < members.size() && !attacked; ++i)
    {
        const cGroup* group = members[i]->GetGroup();
        if (!group)
            continue;
        const cEmpire* owner = group->GetOwner();
        for (cGroup* other : cAIManager::Get().GetListedGroupsOfSystem(group->GetSolarSystemID()))
        {
            if (attacked)
                break;
            const bool atWar = IsAtWar(owner, other->GetOwner());
            if (atWar)
                m_SeenEnemy = other;
            if (other != group && other->GetOwner() != owner && atWar &&
                HoldsInTargetLists(other->GetController(), group) &&
                other->GetController().m_CommandMode == cGroupController::ATTACK)
            {
                m_SeenEnemy = other;
                attacked = true;
            }
        }
        if (m_SeenEnemy)
            continue;
        for (cPlanet* planet : cAIManager::Get().GetPlanetsOfSystem(group->GetSolarSystemID()))
            if (IsAtWar(owner, planet->GetOwner()))
            {
                m_SeenEnemy = planet;
                break;
            }
    }
    return attacked;
}

uint32_t cAIFleet::RareRefresh()
{
    if (!IsActive())
        return TIMER_KEEP;
    PROFILE_SCOPE("AI", "Fleet_RareRefresh");
    if (m_Mode == MODE_ATTACK || m_Mode == MODE_SCOUT)
    {
        if (m_AIWaitTimeBeforeFirstAttack != 0)
        {
            if (m_AIGroupsArray.size() > 1 && !m_FormationComplet)
            {
                MoveToFormation();
                m_FormationComplet = true;
            }
            return TIMER_KEEP;
        }
        m_FormationComplet = true;
    }
    if (m_ModeHandler)
        (this->*m_ModeHandler)();
    return TIMER_KEEP;
}

void cAIFleet::JumpMode()
{
    PROFILE_SCOPE("AI", "Fleet_JumpMode");
    bool seenSpy = false;
    bool seenMineLayer = false;
    bool done = false;
    if (m_TargetJumpNode && !m_AIGroupsArray.empty() && m_TargetJumpNode->IsUsable())
        GoThroughJumpNode(done, seenSpy, seenMineLayer);
    else if (!m_AIGroupsArray.empty())
    {
        cGroup* first = m_AIGroupsArray.front()->GetGroup();
        if (!first)
            return;
        m_TargetJumpNode = nullptr;
        seenSpy = IsSpyGroup(*first);
        seenMineLayer = first->GetFirstShip() && first->GetFirstShip()->IsMineDeployer();
        ChooseExitOrPlanet(*first, done, seenSpy);
    }
    if (!done)
        return;
    m_TargetJumpNode = nullptr;
    if (seenSpy)
        SetMode(MODE_SPY);
    else if (seenMineLayer)
    {
        m_DeployMineToJumpnode = 0;
        SetMode(MODE_MINES);
    }
    else
        SetMode(m_Scout ? MODE_SCOUT : MODE_ATTACK);
}

void cAIFleet::GoThroughJumpNode(bool& done, bool& seenSpy, bool& seenMineLayer)
{
    done = true;
    const cSolarSystem* nearSide = m_TargetJumpNode->GetSolarSystem();
    const cJumpNode* farNode = m_TargetJumpNode->GetOtherNode();
    const cSolarSystem* farSide = farNode ? farNode->GetSolarSystem() : nullptr;
    for (size_t i = 0; i < m_AIGroupsArray.size(); ++i)
    {
        cAIGroup* member = m_AIGroupsArray[i];
        cGroup* group = member->GetGroup();
        if (!group)
            continue;
        seenSpy = seenSpy || IsSpyGroup(*group);
        seenMineLayer = seenMineLayer || (group->GetFirstShip() && group->GetFirstShip()->IsMineDeployer());
        cGroupController& controller = group->GetController();
        if (group->GetSolarSystem() == nearSide || group->FindJumpNodeFor())
        {
            done = false;
            if (member->m_Mode == AI_MODE_REFILL)
                RemoveGroup(member);
            else if (controller.m_CommandMode != cGroupController::JUMP)
            {
                controller.ExecuteEntityCommand(cGroupController::JUMP, m_TargetJumpNode);
                group->RestoreMaxSpeed();
            }
        }
        else if (farSide && group->GetSolarSystem() == farSide && controller.m_CommandMode != cGroupController::MOVE)
        {
            tVec3<float> point = group->GetPosition();
            point.z += Random(RANDOM_CHANNEL_FLEET, 0, 100) < SPREAD_UP_BELOW ? SPREAD_AFTER_JUMP : -SPREAD_AFTER_JUMP;
            controller.ExecutePosCommand(cGroupController::MOVE, point);
        }
    }
}

void cAIFleet::ChooseExitOrPlanet(cGroup& first, bool& done, bool& seenSpy)
{
    const cSolarSystem* here = first.GetSolarSystem();
    cJumpNode* exit = nullptr;
    switch (m_AI ? m_AI->m_Mode : cAIEmpire::MODE_NONE)
    {
    case cAIEmpire::MODE_GUARD:
    case cAIEmpire::MODE_OCCUPY:
    {
        const cSolarSystem* target =
            m_AI->m_Mode == cAIEmpire::MODE_GUARD ? m_AI->m_GuardSystem : m_AI->m_OccupancySystem;
        if (here != target && (exit = SeekSolarSystem(target, here, m_LastTargetJumpNode)) != nullptr)
            m_TargetJumpNode = m_LastTargetJumpNode = exit;
        break;
    }
    case cAIEmpire::MODE_ATTACK:
        exit = SeekEmpireSolarSystem(m_AI->m_KillEmpire, here, m_LastTargetJumpNode, first);
        if (exit)
        {
            m_TargetJumpNode = m_LastTargetJumpNode = exit;
            break;
        }
        if (m_Mennek && first.GetController().m_CommandMode != cGroupController::MOVE)
            m_Mennek = false;
        if (seenSpy)
            m_Mennek = true;
        done = true;
        ApproachEnemyPlanet(first);
        break;
    default:
        ApproachEnemyPlanet(first);
        ChooseExit(first);
        done = m_TargetJumpNode == nullptr;
        break;
    }
}

void cAIFleet::ApproachEnemyPlanet(cGroup& first)
{
    cRndSelect select(RANDOM_CHANNEL_FLEET);
    size_t next = 0;
    for (cPlanet& planet : AllProducts<cPlanet>())
    {
        if (m_Mennek)
            break;
        if (!planet.IsAlive() || planet.GetSolarSystemID() != first.GetSolarSystemID() ||
            !IsAtWar(first.GetOwner(), planet.GetOwner()) || !select.Offer(PLANET_APPROACH_WEIGHT))
            continue;
        m_Mennek = true;
        tVec3<float> above = planet.GetPosition();
        above.z += ABOVE_PLANET;
        for (; next < m_AIGroupsArray.size(); ++next)
            if (cGroup* group = m_AIGroupsArray[next]->GetGroup())
                group->GetController().ExecutePosCommand(cGroupController::MOVE, above);
    }
}

void cAIFleet::ChooseExit(cGroup& first)
{
    cRndSelect select(RANDOM_CHANNEL_FLEET);
    for (cJumpNode& node : AllProducts<cJumpNode>())
    {
        if (!IsExitOf(node, first.GetSolarSystem(), m_LastTargetJumpNode) || !select.Offer(EXIT_WEIGHT))
            continue;
        m_TargetJumpNode = m_LastTargetJumpNode = &node;
        m_Mennek = false;
    }
}

bool cAIFleet::MarkVisited(const cSolarSystem* system)
{
    const int id = system ? system->GetSolarSystemID() : -1;
    if (std::find(m_VisitedSolarSystems.begin(), m_VisitedSolarSystems.end(), id) != m_VisitedSolarSystems.end())
        return false;
    m_VisitedSolarSystems.push_back(id);
    return true;
}

cJumpNode* cAIFleet::SeekSolarSystem(const cSolarSystem* /*target*/, const cSolarSystem* current, const cJumpNode* last)
{
    PROFILE_SCOPE("AI", "Fleet_SeekSolarSystem");
    // The search walks at random and never twice from the same system, until the fleet stands in its target.
    if (!MarkVisited(current))
        return nullptr;
    cRndSelect select(RANDOM_CHANNEL_FLEET);
    cJumpNode* chosen = nullptr;
    for (cJumpNode& node : AllProducts<cJumpNode>())
        if (IsExitOf(node, current, last) && select.Offer(SEEK_WEIGHT))
            chosen = &node;
    return chosen;
}

cJumpNode* cAIFleet::SeekEmpireSolarSystem(const cEmpire* /*empire*/, const cSolarSystem* current,
                                           const cJumpNode* last, const cGroup& group)
{
    if (!MarkVisited(current))
        return nullptr;
    cRndSelect select(RANDOM_CHANNEL_FLEET);
    cJumpNode* chosen = nullptr;
    for (cJumpNode& node : AllProducts<cJumpNode>())
    {
        if (!IsExitOf(node, current, last))
            continue;
        int weight = SEEK_WEIGHT;
        if (chosen)
        {
            const float nodeSq = (node.GetPosition() - group.GetPosition()).LengthSq();
            const float chosenSq = (chosen->GetPosition() - group.GetPosition()).LengthSq();
            weight = nodeSq < chosenSq ? SEEK_NEARER_WEIGHT : SEEK_FARTHER_WEIGHT;
        }
        if (select.Offer(weight))
            chosen = &node;
    }
    return chosen;
}
