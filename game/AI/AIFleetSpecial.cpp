#include "game/AI/AIFleet.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/System/Logs.h"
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
#include "game/Entities/Special/ResBase.h"
#include "game/Entities/Special/Spy.h"
#include "game/EntityAssistantClasses/DroneController.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/SpyMission.h"
#include "game/EntityAssistantClasses/SpyMissionServer.h"
#include "game/GameLogic/GameDataHolder.h"

#include <algorithm>

namespace
{
constexpr int RANDOM_CHANNEL_FLEET = 21;
constexpr int RANDOM_CHANNEL_CHOICE = 23;

/// Draws of Random(channel, 0, 100) below this make a planet at war the place to mine.
constexpr int MINE_PLANET_BELOW = 33;
constexpr int MINE_NODE_WEIGHT = 30;
/// An enemy this near a jump node, beyond both radii, makes the node worth mining.
constexpr float MINE_NODE_ENEMY_DISTANCE_SQ = 1000000;
/// Mines at a planet go this far below its centre; a group under fire withdraws to this depth.
constexpr float MINE_BELOW_PLANET = 500;
constexpr float WITHDRAW_DEPTH = -20000;

constexpr int SPY_PLANET_UNDER_ATTACK_WEIGHT = 100;
constexpr int SPY_PLANET_WEIGHT = 30;
constexpr int SPY_GROUP_WEIGHT = 20;

enum eSpyTargetType
{
    SPY_TARGET_PLANET_AT_WAR = 1,
    SPY_TARGET_NEAREST_PLANET = 2,
    SPY_TARGET_ENEMY_GROUP = 3,
};

bool IsAtWar(const cEmpire* from, const cEmpire* to)
{
    return from && to && from->GetRelation(*to) == RELATION_WAR;
}

/// As every move that the fleets order: at the group's own speed, whatever pace a formation gave it before.
void MoveGroup(cGroup& group, const tVec3<float>& position)
{
    group.GetController().ExecutePosCommand(cGroupController::MOVE, position);
    group.RestoreMaxSpeed();
}
} // namespace

void cAIFleet::DeployMine()
{
    PROFILE_SCOPE("AI", "Fleet_DeployMine");
    for (cAIGroup* member : std::vector<cAIGroup*>(m_AIGroupsArray))
    {
        cGroup* group = member->GetGroup();
        if (!group || !group->IsAlive())
            continue;
        if (group->IsInBattle())
        {
            // Under fire the group leaves its mines where it stands and withdraws.
            if (m_StartDeployMine && m_InMoveToGuardPos)
                continue;
            m_StartDeployMine = true;
            m_InMoveToGuardPos = true;
            group->StartDeployMines();
            SetGuardedEntity(nullptr);
            m_GuardedPos = group->GetPosition();
            m_GuardedPos.z = WITHDRAW_DEPTH;
            MoveGroup(*group, m_GuardedPos);
            continue;
        }
        if (!m_GuardedEntity)
        {
            ChooseMinePlace(*group);
            if (m_GuardedEntity)
                MoveGroup(*group, m_GuardedPos);
            continue;
        }
        if (group->GetController().m_CommandMode != cGroupController::MOVE)
        {
            if (auto* node = KindCast<cJumpNode>(m_GuardedEntity))
                group->StartDeployMinesAt(node);
            else
                group->StartDeployMines();
        }
        const cShip* lead = group->GetFirstShip();
        const cDroneController* drones = lead ? lead->GetDroneController() : nullptr;
        if (drones && drones->GetActiveDroneCount() == drones->GetMaxDroneCount())
            SetGuardedEntity(nullptr);
    }
}

void cAIFleet::ChooseMinePlace(cGroup& group)
{
    m_InMoveToGuardPos = false;
    m_InMoveToMineLayerPos = false;
    m_StartDeployMine = false;
    const cEmpire* owner = group.GetOwner();
    const int system = group.GetSolarSystemID();
    std::vector<cGroup*> groups = cAIManager::Get().GetListedGroupsOfSystem(system);
    for (auto entry = groups.rbegin(); entry != groups.rend(); ++entry)
    {
        cGroup* base = *entry;
        if (base->GetOwner() == owner && base->GetFirstShip() && base->GetFirstShip()->IsKindOf<cResBase>())
        {
            SetGuardedEntity(base);
            m_GuardedPos = base->GetPosition();
        }
    }
    if (m_GuardedEntity)
        return;
    std::vector<cPlanet*> planets = cAIManager::Get().GetPlanetsOfSystem(system);
    for (auto entry = planets.rbegin(); entry != planets.rend(); ++entry)
    {
        cPlanet* planet = *entry;
        const bool chosen = IsAtWar(owner, planet->GetOwner())
                                ? Random(RANDOM_CHANNEL_FLEET, 0, 100) < MINE_PLANET_BELOW
                                : planet->GetOwner() == owner && planet->IsInBattle();
        if (!chosen)
            continue;
        SetGuardedEntity(planet);
        m_GuardedPos = planet->GetPosition();
        m_GuardedPos.z -= MINE_BELOW_PLANET;
    }
    if (m_GuardedEntity)
        return;
    cRndSelect select(RANDOM_CHANNEL_CHOICE);
    for (cJumpNode& node : AllProducts<cJumpNode>())
    {
        const cJumpNode* other = node.GetOtherNode();
        if (!node.m_Active || node.GetSolarSystemID() != system || !other || !other->m_Active ||
            other->GetSolarSystemID() == system)
            continue;
        for (auto entry = groups.rbegin(); entry != groups.rend(); ++entry)
        {
            const cGroup& enemy = **entry;
            const float reach = node.GetRadius() + enemy.GetRadius();
            if (!IsAtWar(owner, enemy.GetOwner()) ||
                (node.GetPosition() - enemy.GetPosition()).LengthSq() - reach * reach >= MINE_NODE_ENEMY_DISTANCE_SQ ||
                !select.Offer(MINE_NODE_WEIGHT))
                continue;
            SetGuardedEntity(&node);
            m_GuardedPos = node.GetPosition();
        }
    }
}

void cAIFleet::InSpyMode()
{
    PROFILE_SCOPE("AI", "Fleet_InSpyMode");
    if (WithdrawSpies())
        return;
    // One running choice serves the whole call; only a chosen mission starts its total afresh.
    cRndSelect select(RANDOM_CHANNEL_CHOICE);
    for (cAIGroup* member : std::vector<cAIGroup*>(m_AIGroupsArray))
    {
        cGroup* group = member->GetGroup();
        auto* spy = group ? KindCast<cSpy>(group->GetFirstShip()) : nullptr;
        if (!spy || !IsFreeForMission(*group, *spy))
            continue;
        cSpaceEntity* target = spy->m_TargetSpaceEntity;
        group->GetController().ExecuteCommand(cGroupController::STOP);
        const cSpyMission* mission = ChooseSpyMission(*group, *spy, select);
        if (!mission || (m_LastSpyMission && mission->m_TargetType == m_LastSpyMission->m_TargetType))
        {
            SetMode(MODE_JUMP);
            continue;
        }
        select.Reset();
        if (cSpaceEntity* chosen = ChooseSpyTarget(*group, mission->m_TargetType, select))
            target = chosen;
        if (!target)
            continue;
        m_LastSpyMission = mission;
        group->GetController().ExecuteSpyCommand(cGroupController::SPYING, target, mission);
        spy->m_Success4AI = false;
    }
}

bool cAIFleet::IsFreeForMission(const cGroup& group, const cSpy& spy)
{
    const int command = group.GetController().m_CommandMode;
    // A mission whose roll failed, or whose target changed hands, leaves the group spying at nothing, and no outcome
    // says that the spy is free again.
    return spy.m_Success4AI || command == cGroupController::STOP ||
           (command == cGroupController::SPYING && spy.HasFinishedMission());
}

bool cAIFleet::WithdrawSpies()
{
    bool withdrawn = false;
    for (cAIGroup* member : m_AIGroupsArray)
    {
        cGroup* group = member->GetGroup();
        auto* spy = group ? KindCast<cSpy>(group->GetFirstShip()) : nullptr;
        if (!spy || (spy->m_MissionStatus != cSpy::MISSION_RECOVERING && !spy->IsForceVisible()))
            continue;
        withdrawn = true;
        spy->m_Success4AI = true;
        // The refuge is the farthest own planet or unguarded exit of the system.
        cSpaceEntity* refuge = nullptr;
        float farthestSq = 0;
        const auto consider = [&](cSpaceEntity& candidate) {
            const float distanceSq = (candidate.GetPosition() - group->GetPosition()).LengthSq();
            if (farthestSq == 0 || distanceSq > farthestSq)
            {
                refuge = &candidate;
                farthestSq = distanceSq;
            }
        };
        std::vector<cPlanet*> planets = cAIManager::Get().GetPlanetsOfSystem(group->GetSolarSystemID());
        for (auto planet = planets.rbegin(); planet != planets.rend(); ++planet)
            if ((*planet)->GetOwner() == group->GetOwner())
                consider(**planet);
        cAIManager& manager = cAIManager::Get();
        for (cJumpNode& node : AllProducts<cJumpNode>())
            if (node.IsAlive() && node.GetSolarSystemID() == group->GetSolarSystemID() && node.IsUsable() &&
                node.GetOtherNode() && !manager.AI_GetWeaponInfo(&node, false) &&
                !manager.AI_GetWeaponInfo(node.GetOtherNode(), false))
                consider(node);
        const int command = group->GetController().m_CommandMode;
        if (!refuge || command == cGroupController::MOVE || command == cGroupController::JUMP)
            continue;
        if (KindCast<cPlanet>(refuge))
            group->GetController().ExecutePosCommand(cGroupController::MOVE, refuge->GetPosition());
        else
            group->GetController().ExecuteEntityCommand(cGroupController::JUMP, refuge);
    }
    return withdrawn;
}

const cSpyMission* cAIFleet::ChooseSpyMission(const cGroup& group, const cSpy& spy, cRndSelect& select) const
{
    if (!m_AI)
        return nullptr;
    const int difficulty = cGameDataHolder::Get().m_Difficulty;
    const cSpyMission* chosen = nullptr;
    for (const cAISuggestion& suggestion : m_AI->m_SpyMissionSuggestions)
    {
        const cSpyMission* mission = cSpyMissionServer::Get().FindMission(suggestion.m_Name);
        if (!mission)
            continue;
        if (!spy.CanDoMission(*mission))
        {
            AILog.Write("Empire %s Spy %s Nem eleg kepzett a mission-hoz %s",
                        group.GetOwner() ? group.GetOwner()->GetStringID() : CString(), group.m_StringID,
                        mission->m_Name);
            continue;
        }
        if (suggestion.m_MinDifficulty <= difficulty && select.Offer(suggestion.m_Priority))
            chosen = mission;
    }
    return chosen;
}

cSpaceEntity* cAIFleet::ChooseSpyTarget(const cGroup& group, int targetType, cRndSelect& select) const
{
    const cEmpire* owner = group.GetOwner();
    cSpaceEntity* chosen = nullptr;
    std::vector<cPlanet*> planets = cAIManager::Get().GetPlanetsOfSystem(group.GetSolarSystemID());
    if (targetType == SPY_TARGET_PLANET_AT_WAR)
    {
        for (auto planet = planets.rbegin(); planet != planets.rend(); ++planet)
        {
            if (!IsAtWar(owner, (*planet)->GetOwner()))
                continue;
            // A planet under attack is taken whatever its draw.
            const bool attacked = (*planet)->IsUnderAttack();
            const bool taken = select.Offer(attacked ? SPY_PLANET_UNDER_ATTACK_WEIGHT : SPY_PLANET_WEIGHT);
            if (attacked || taken)
                chosen = *planet;
        }
    }
    else if (targetType == SPY_TARGET_NEAREST_PLANET)
    {
        float nearestSq = 0;
        for (auto planet = planets.rbegin(); planet != planets.rend(); ++planet)
        {
            const float distanceSq = ((*planet)->GetPosition() - group.GetPosition()).LengthSq();
            if (!chosen || distanceSq < nearestSq)
            {
                chosen = *planet;
                nearestSq = distanceSq;
            }
        }
    }
    else if (targetType == SPY_TARGET_ENEMY_GROUP)
    {
        std::vector<cGroup*> groups = cAIManager::Get().GetListedGroupsOfSystem(group.GetSolarSystemID());
        for (auto entry = groups.rbegin(); entry != groups.rend(); ++entry)
        {
            cGroup& enemy = **entry;
            if (!IsAtWar(owner, enemy.GetOwner()) || !enemy.IsVisibleTo(owner))
                continue;
            const cShip* lead = enemy.GetFirstShip();
            const bool prized = enemy.IsInCombat() || enemy.m_MilitaryBase ||
                                (lead && (lead->IsVarekCommCenter() || lead->IsKindOf<cResBase>()));
            if (prized || select.Offer(SPY_GROUP_WEIGHT))
                chosen = &enemy;
        }
    }
    return chosen;
}
