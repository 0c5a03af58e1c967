#include "game/AI/AIFleet.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/RndSelect.h"
#include "game/AI/AIEmpire.h"
#include "game/AI/AIEntityHolder.h"
#include "game/AI/AIGroup.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Special/ResBase.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/GameDataHolder.h"

namespace
{
constexpr int RANDOM_CHANNEL_FLEET = 21;

constexpr int RAID_GROUP_WEIGHT = 60;
constexpr int RAID_PLANET_WEIGHT = 40;
/// A raiding group below this height climbs before it flies on.
constexpr float RAID_CLIMB_BELOW = 19000;
constexpr float ARRIVED_DISTANCE_SQ = 40000;
constexpr float HOME_SEARCH_DISTANCE_SQ = 400000000;

enum eTargetClass
{
    TARGET_CANNON,
    TARGET_TURRET,
    TARGET_BLASTER,
    TARGET_CLASSES
};

tArray<cSpaceEntity*>& TargetList(cGroupController& controller, int targetClass)
{
    switch (targetClass)
    {
    case TARGET_CANNON:
        return controller.m_TargetEntityCannonArray;
    case TARGET_TURRET:
        return controller.m_TargetEntityTurretArray;
    default:
        return controller.m_TargetEntityBlasterArray;
    }
}

void MoveGroup(cGroup& group, const tVec3<float>& position)
{
    group.GetController().ExecutePosCommand(cGroupController::MOVE, position);
    group.RestoreMaxSpeed();
}

bool IsAtWar(const cEmpire* from, const cEmpire* to)
{
    return from && to && from->GetRelation(*to) == RELATION_WAR;
}

/// The support, transport and base groups of the human player that raids go for.
bool IsRaidTarget(const cGroup& group)
{
    const cShip* first = group.GetFirstShip();
    return group.m_MineBase || (group.m_MilitaryBase && !group.m_Deployed) || group.m_Colonization ||
           group.m_SupplyShip || group.m_PopulationTransporter || group.m_JumpNodeInhibitor ||
           group.m_JumpNodeSignaller || group.m_MineDeployer || (first && first->IsVarekCommCenter()) ||
           (first && first->IsVarekShip() && first->m_Stranded) || (first && first->IsKindOf<cResBase>()) ||
           group.m_WreckageBase;
}

int AttackTargetTypeOfDifficulty()
{
    switch (cGameDataHolder::Get().m_Difficulty)
    {
    case 0:
        return 2;
    case 1:
        return 1;
    default:
        return 0;
    }
}
} // namespace

bool cAIFleet::FindKamikazeTargets(cSpaceEntity* best[TARGET_CLASSES], const cSolarSystem*& system)
{
    cAIManager& manager = cAIManager::Get();
    bool found = false;
    for (cAIGroup* member : m_AIGroupsArray)
    {
        if (found)
            break;
        cGroup* group = member->GetGroup();
        if (!group || !group->IsAlive() || !group->GetFirstShip() || group->FindJumpNodeFor())
            continue;
        if (group->GetController().m_CommandMode == cGroupController::ATTACK)
        {
            found = true;
            system = group->GetSolarSystem();
        }
        // The fleet's weapons are the filter of the search.
        manager.m_Weapons.m_IsCannon = m_IsCannon;
        manager.m_Weapons.m_IsBlaster = m_IsBlaster;
        manager.m_Weapons.m_IsTurret = m_IsTurret;
        manager.m_Weapons.m_HasWeapon = m_HasWeapon;
        manager.m_Weapons.m_CanKill = m_CanKill;
        if (manager.AI_SeekTargetGroups(*group, group->GetRadarRange(), true))
        {
            best[TARGET_CANNON] = manager.m_BestCannonTarget;
            best[TARGET_TURRET] = manager.m_BestTurretTarget;
            best[TARGET_BLASTER] = manager.m_BestBlasterTarget;
            found = true;
            system = group->GetSolarSystem();
        }
    }
    return found;
}

void cAIFleet::KamikazeAttackMode()
{
    PROFILE_SCOPE("AI", "Fleet_KamikazeAttackMode");
    if (!m_FormationComplet && m_AIGroupsArray.size() > 1)
        MoveToFormation();
    m_FormationComplet = true;
    cSpaceEntity* best[TARGET_CLASSES] = {};
    const cSolarSystem* system = nullptr;
    if (!FindKamikazeTargets(best, system))
    {
        SetMode(MODE_JUMP);
        return;
    }
    // An attack may destroy members, so each is looked up again.
    std::vector<int> ids;
    for (const cAIGroup* member : m_AIGroupsArray)
        if (const cGroup* group = member->GetGroup())
            ids.push_back(group->GetID());
    for (const int id : ids)
    {
        cGroup* group = FindProductByID<cGroup>(id);
        if (!group || !group->IsAlive() || group->GetSolarSystem() != system)
            continue;
        if (!m_HasWeapon)
        {
            SetMode(MODE_JUMP);
            return;
        }
        AttackWith(*group, best);
    }
}

void cAIFleet::AttackWith(cGroup& group, cSpaceEntity* const best[TARGET_CLASSES])
{
    cGroupController& controller = group.GetController();
    const cSpaceEntity* previous = controller.GetAttackTarget();
    if (controller.m_CommandMode != cGroupController::ATTACK)
    {
        for (const int targetClass : {TARGET_BLASTER, TARGET_TURRET, TARGET_CANNON})
            if (best[targetClass])
            {
                controller.ExecuteEntityCommand(cGroupController::ATTACK, best[targetClass]);
                break;
            }
    }
    else
    {
        const cAIWeaponFlags weapons = SummaryOf(group);
        const bool has[TARGET_CLASSES] = {weapons.m_IsCannon, weapons.m_IsTurret, weapons.m_IsBlaster};
        if (!has[TARGET_BLASTER])
            controller.ClearTargetEntityBlasterArray();
        if (!has[TARGET_CANNON])
            controller.ClearTargetEntityCannonArray();
        if (!has[TARGET_TURRET])
            controller.ClearTargetEntityTurretArray();
        bool grown[TARGET_CLASSES] = {};
        for (int targetClass = 0; targetClass < TARGET_CLASSES; ++targetClass)
        {
            tArray<cSpaceEntity*>& list = TargetList(controller, targetClass);
            cSpaceEntity* target = best[targetClass];
            if (!target || !has[targetClass] || std::find(list.begin(), list.end(), target) != list.end())
                continue;
            if (targetClass == TARGET_CANNON)
                controller.AddTargetEntityCannon(target);
            else if (targetClass == TARGET_TURRET)
                controller.AddTargetEntityTurret(target);
            else
                controller.AddTargetEntityBlaster(target);
            grown[targetClass] = true;
        }
        for (int targetClass = 0; targetClass < TARGET_CLASSES; ++targetClass)
            if (grown[targetClass])
                TidyTargetList(group, targetClass);
    }
    if (controller.GetAttackTarget() != previous)
        group.StopPods();
    group.m_AttackTargetType = KindCast<cPlanet>(controller.GetAttackTarget()) ? 1 : AttackTargetTypeOfDifficulty();
}

void cAIFleet::ReorderTargets(cGroup& group, tArray<cSpaceEntity*>& list, bool preferSmaller)
{
    // One pass from the end towards the front moves the best entry of the pass forward; the first place goes to
    // whoever attacks the group.
    cAIManager& manager = cAIManager::Get();
    for (int k = list.GetCount() - 1; k >= 1; --k)
    {
        const bool swap = k >= 2 ? manager.AI_IsThisTargetBetter(group, *list[k - 1], *list[k], preferSmaller, true)
                                 : manager.AI_IsThisAttackerBetter(group, *list[0], *list[1]);
        if (swap)
            std::swap(list[k - 1], list[k]);
    }
}

void cAIFleet::TidyTargetList(cGroup& group, int targetClass)
{
    cGroupController& controller = group.GetController();
    tArray<cSpaceEntity*>& list = TargetList(controller, targetClass);
    const auto remove = [&](cSpaceEntity* target) {
        if (targetClass == TARGET_CANNON)
            controller.RemoveTargetEntityCannon(target);
        else if (targetClass == TARGET_TURRET)
            controller.RemoveTargetEntityTurret(target);
        else
            controller.RemoveTargetEntityBlaster(target);
    };
    const bool preferSmaller = targetClass == TARGET_CANNON;
    const int size = group.m_ClassSize;
    if (list.GetCount() <= 1 || size < 1 || size > 4)
        return;
    if (size == 4 && group.m_MilitaryBase)
    {
        // A base keeps every target within the fleet's reach.
        const float limitSq = m_GuardedDistance * m_GuardedDistance;
        for (int i = list.GetCount() - 1; i >= 0; --i)
            if ((list[i]->GetPosition() - group.GetPosition()).LengthSq() > limitSq)
                remove(list[i]);
        ReorderTargets(group, list, preferSmaller);
        return;
    }
    // A group keeps as many targets as its class size, three at most; what is dropped is the entry left last.
    ReorderTargets(group, list, preferSmaller);
    if (list.GetCount() > std::min(size, 3))
        remove(list[list.GetCount() - 1]);
}

void cAIFleet::DiverzansAttackMode()
{
    PROFILE_SCOPE("AI", "Fleet_DiverzansAttackMode");
    bool busy = false;
    cRndSelect select(RANDOM_CHANNEL_FLEET);
    for (cAIGroup* member : std::vector<cAIGroup*>(m_AIGroupsArray))
    {
        cGroup* group = member->GetGroup();
        if (group && group->IsAlive())
            RaidWith(*group, *member, select, busy);
    }
    if (!busy)
        SetMode(MODE_JUMP);
}

void cAIFleet::RaidWith(cGroup& group, cAIGroup& member, cRndSelect& select, bool& busy)
{
    if (member.m_Mode == AI_MODE_REFILL)
    {
        busy = true;
        SetGuardedEntity(nullptr);
        m_GuardedPos = Lifted(group.GetController().GetMoveTargetPos());
        const tVec3<float> here = Lifted(group.GetPosition());
        if ((here - m_GuardedPos).LengthSq() > ARRIVED_DISTANCE_SQ && m_InMoveToGuardPos)
        {
            MoveGroup(group, m_GuardedPos);
            return;
        }
        m_InMoveToGuardPos = false;
        const cPlanet* home = nullptr;
        float homeSq = HOME_SEARCH_DISTANCE_SQ;
        for (const cPlanet& planet : AllProducts<cPlanet>())
        {
            const float distanceSq = (planet.GetPosition() - group.GetPosition()).LengthSq();
            if (planet.IsAlive() && planet.GetOwner() == group.GetOwner() && distanceSq < homeSq)
            {
                home = &planet;
                homeSq = distanceSq;
            }
        }
        MoveGroup(group, home ? home->GetPosition() : here);
        return;
    }
    if (m_GuardedEntity && m_GuardedEntity->GetSolarSystem() == group.GetSolarSystem() && !group.IsInCombat())
    {
        busy = true;
        if (!m_InMoveToGuardPos)
            return;
        if (group.GetPosition().z < RAID_CLIMB_BELOW)
        {
            m_GuardedPos = Lifted(group.GetPosition());
            MoveGroup(group, m_GuardedPos);
            return;
        }
        m_GuardedPos = Lifted(m_GuardedEntity->GetPosition());
        if ((group.GetPosition() - m_GuardedPos).LengthSq() > ARRIVED_DISTANCE_SQ)
            MoveGroup(group, m_GuardedPos);
        else
        {
            m_InMoveToGuardPos = false;
            group.GetController().ExecuteEntityCommand(cGroupController::ATTACK, m_GuardedEntity);
            group.RestoreMaxSpeed();
        }
        return;
    }
    SetGuardedEntity(nullptr);
    m_InMoveToGuardPos = false;
    m_GuardedPos = Lifted(group.GetPosition());
    MoveGroup(group, m_GuardedPos);
    const auto take = [&](cSpaceEntity* target) {
        SetGuardedEntity(target);
        m_InMoveToGuardPos = true;
        busy = true;
    };
    const cEmpire* owner = group.GetOwner();
    std::vector<cGroup*> groups = cAIManager::Get().GetListedGroupsOfSystem(group.GetSolarSystemID());
    for (auto entry = groups.rbegin(); entry != groups.rend(); ++entry)
    {
        cGroup* other = *entry;
        if (other == &group || other->GetOwner() == owner || !other->m_AttackableByAI || other->m_Hidden ||
            other->m_Sneak || !IsAtWar(owner, other->GetOwner()) || !other->GetOwner()->IsHumanPlayer() ||
            !IsRaidTarget(*other))
            continue;
        if (select.Offer(RAID_GROUP_WEIGHT))
            take(other);
    }
    if (!SummaryOf(group).m_CanKill)
        return;
    std::vector<cPlanet*> planets = cAIManager::Get().GetPlanetsOfSystem(group.GetSolarSystemID());
    for (auto planet = planets.rbegin(); planet != planets.rend(); ++planet)
        if (IsAtWar(owner, (*planet)->GetOwner()) && select.Offer(RAID_PLANET_WEIGHT))
            take(*planet);
}
