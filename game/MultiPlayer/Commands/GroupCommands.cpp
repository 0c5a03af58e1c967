#include "game/MultiPlayer/Commands/GroupCommands.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Math/Vec3.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Random.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIGroup.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/DevProbe.h"
#include "game/Entities/Special/SpecialActs.h"
#include "game/Entities/Special/Spy.h"
#include "game/EntityAssistantClasses/GroupController/FormationTable.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/SpyMissionServer.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/CommandLookup.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>
#include <cmath>
#include <ranges>

namespace
{
/// Draws the damage of a devastation probe, the same on every machine.
constexpr int DETONATION_CHANNEL = 23;
/// The money category of a scuttled group's worth.
constexpr int SCUTTLE_MONEY = 7;
constexpr int HIGHEST_ATTACK_TARGET_TYPE = 2;

/// How the computer player's record walks a route: a move given at once is walked once and then guarded, queued
/// positions make a loop.
constexpr int PATROL_LOOP = 1;
constexpr int PATROL_ONCE = 2;

/// The last command of the controller that the computer player's record passes by.
constexpr int LAST_PLAIN_COMMAND = 14;

cGroup* FindOrderedGroup(int32_t id, Network::cClientNumber sender, const char* command)
{
    return FindOrdered<cGroup>(id, cCommandSender(sender), command);
}

/// A command from outside: the computer player's record of the group follows the story, and the group leaves its
/// fleet.
void TakeOverFromFleet(cAIGroup& ai)
{
    ai.m_InStoryAIMode = true;
    if (cAIFleet* fleet = KindCast<cAIFleet>(ai.m_Fleet))
        fleet->RemoveGroup(&ai);
    ai.LeaveFleet();
}

/// What a move does to the group's patrol route: positions already passed are dropped from a route walked once and go
/// to the end of any other, and the new position joins it.
void KeepPatrolRoute(cGroup& group, cAIGroup& ai, const tVec3<float>& position, cMoveFlags flags)
{
    std::vector<cAIGroup::cPatrolPos>& route = ai.m_PatrolPositions;
    if (ai.m_Mode == AI_MODE_PATROL)
    {
        for (; ai.m_PatrolNr > 0 && !route.empty(); --ai.m_PatrolNr)
        {
            if (ai.m_PatrolMode != PATROL_ONCE)
                route.push_back(route.front());
            route.erase(route.begin());
        }
    }
    ai.m_PatrolMode = flags.m_QueueOnly ? PATROL_LOOP : PATROL_ONCE;
    if (!flags.m_QueueOnly && !(flags.m_HoldForPatrol && ai.m_Mode == AI_MODE_PATROL && !ai.CheckPatrolPos()))
    {
        group.GetController().ExecutePosCommand(cGroupController::MOVE, position);
        route.clear();
        ai.m_PatrolNr = 0;
    }
    ai.m_EscapeTimer = 0;
    route.push_back({position, -1, nullptr});
    ai.SetMode(AI_MODE_PATROL);
    ai.m_InMoveToGuardPos = true;
}

/// A guard goes through the group's record alone: around a planet at its size and the refill distance, around
/// anything else as far as the group sees.
void Guard(cGroup& group, cAIGroup& ai, cSpaceEntity& target)
{
    ai.SetGuardedEntity(&target);
    ai.m_GuardedDistance = KindCast<cPlanet>(&target)
                               ? target.GetRadius() + cGameParameters::Get().ProductionRefillDistance
                               : group.GetRadarRange();
    ai.SetMode(AI_MODE_GUARD_ENTITY);
}

CString SolarSystemName(int id)
{
    const cWorld* world = cWorld::GetIfExists();
    if (!world || id < 0 || id >= static_cast<int>(world->m_SolarSystems.size()) || !world->m_SolarSystems[id])
        return {};
    return world->m_SolarSystems[id]->GetName();
}

/// The groups that the computer players list in the solar system, in the list's order, by identifier: a blast may
/// end any of them before the walk reaches it. A group that no list holds is out of the blast's reach.
std::vector<int> ListedGroupsOf(int solarSystemID)
{
    std::vector<int> ids;
    for (const cGroup* group : cAIManager::Get().GetListedGroupsOfSystem(solarSystemID))
        ids.push_back(group->GetID());
    return ids;
}

/// A listed group of the solar system, other than the detonating one and not hidden, that is still there.
cGroup* StruckGroup(int id, int detonatingID, int solarSystemID)
{
    cGroup* group = id == detonatingID ? nullptr : FindProductByID<cGroup>(id);
    const cAIGroupHolder* listed = cAIManager::Get().GetSystemGroups(solarSystemID);
    if (!group || group->m_Hidden || group->GetSolarSystemID() != solarSystemID || !listed || !listed->Contains(*group))
        return nullptr;
    return group;
}

/// One probe after another dies, and each strikes the groups within the shrinking group's radar range.
void Detonate(cGroup& group)
{
    const int groupID = group.GetID();
    const int solarSystemID = group.GetSolarSystemID();
    const tVec3<float> center = group.GetPosition();
    std::vector<CString> arguments(10);
    arguments[0] = SolarSystemName(solarSystemID);
    GameUI().ShowPrefixedMessage("devastator_message", arguments);

    for (int probes = group.GetShipCount(); probes > 0; --probes)
    {
        cGroup* detonating = FindProductByID<cGroup>(groupID);
        cShip* first = detonating ? detonating->GetFirstShip() : nullptr;
        if (!first)
            return;
        // Every ship of the group goes; one that is no probe has nothing to strike with.
        cDevProbe* probe = KindCast<cDevProbe>(first);
        if (!probe)
        {
            first->Death();
            continue;
        }
        const float range = detonating->GetRadarRange();
        const int low = probe->m_Keys.m_MinDamage;
        const int high = probe->m_Keys.m_MaxDamage;
        probe->m_DeathEffectIndex = 1;
        probe->m_CanMakeWreck = true;
        probe->Death();
        cSpecialActs::Count(cSpecialActs::DEVASTATION_STRIKE);

        // From the last group of the solar system's list to the first; the rolls go to the groups in that order.
        const std::vector<int> listed = ListedGroupsOf(solarSystemID);
        for (const int id : std::views::reverse(listed))
        {
            cGroup* target = StruckGroup(id, groupID, solarSystemID);
            if (!target || !((target->GetPosition() - center).Length() <= range))
                continue;
            const int percent = Random(DETONATION_CHANNEL, low, high);
            MultiLog.Write("SDHP: %s %d", "MultiPlayer\\GroupCommands", __LINE__);
            if (percent >= 100)
                cGroup::KillAllShips(*target, true, nullptr);
            else
                target->ScriptDamageHP(target->GetMaxHP() / 100 * static_cast<float>(percent), 0, 0, true, nullptr);
        }
    }
}

/// The group's worth goes to its owner before any ship dies; a spy leaves no death message.
void Scuttle(cGroup& group)
{
    const int groupID = group.GetID();
    if (cEmpire* owner = group.GetOwner())
        owner->AddMoney(group.GetValue(), SCUTTLE_MONEY, false);
    for (int ships = group.GetShipCount(); ships > 0; --ships)
    {
        cGroup* scuttled = FindProductByID<cGroup>(groupID);
        cShip* ship = scuttled ? scuttled->GetFirstShip() : nullptr;
        if (!ship)
            return;
        if (cSpy* spy = KindCast<cSpy>(ship))
            spy->m_NoDeathMessage = true;
        ship->m_CanMakeWreck = false;
        ship->Death();
    }
}
} // namespace

void cCommandMessage::Use(Network::cClientNumber sender)
{
    MultiLog.Write("cCommandMessage::Use");
    cGroup* group = FindOrderedGroup(m_Group, sender, "cCommandMessage");
    if (!group)
        return;
    group->NoteOrder();
    if (cAIGroup* ai = group->GetAI())
    {
        TakeOverFromFleet(*ai);
        if (m_Command == cGroupController::STOP)
        {
            ai->m_GuardedPos = group->GetPosition();
            ai->SetMode(AI_MODE_GUARD_POSITION);
        }
        else if (m_Command < 0 || m_Command > LAST_PLAIN_COMMAND)
            ai->SetMode(AI_MODE_NONE);
    }
    group->GetController().ExecuteCommand(m_Command);
    if (cGroup* still = FindProductByID<cGroup>(m_Group))
    {
        still->RestoreMaxSpeed();
        still->m_DeployMinesMode = false;
    }
}

void cCommandWithPosMessage::Use(Network::cClientNumber sender)
{
    MultiLog.Write("cCommandWithPosMessage::Use");
    cGroup* group = FindOrderedGroup(m_Group, sender, "cCommandWithPosMessage");
    if (!group)
        return;
    group->NoteOrder();
    group->RestoreMaxSpeed();
    cAIGroup* ai = group->GetAI();
    if (ai)
        TakeOverFromFleet(*ai);
    if (m_Command != cGroupController::MOVE)
    {
        if (ai && (m_Command < 0 || m_Command > LAST_PLAIN_COMMAND))
            ai->SetMode(AI_MODE_NONE);
        return;
    }
    if (!group->GetController().CanExecutePosCommand(cGroupController::MOVE, {}, true))
        return;
    const tVec3<float> position{m_X, m_Y, m_Z};
    if (ai)
        KeepPatrolRoute(*group, *ai, position, GetFlags());
    else if (!GetFlags().m_QueueOnly)
        group->GetController().ExecutePosCommand(cGroupController::MOVE, position);
}

void cCommandWithEntityMessage::Use(Network::cClientNumber sender)
{
    cSpaceEntity* target = FindCommanded<cSpaceEntity>(m_Target);
    cGroup* group = target ? FindOrderedGroup(m_Group, sender, "cCommandWithEntityMessage") : nullptr;
    if (!group)
        return;
    MultiLog.Write("cCommandWithEntityMessage::Use");
    group->NoteOrder();
    cAIGroup* ai = group->GetAI();
    if (ai)
    {
        ai->m_InStoryAIMode = true;
        ai->SetMode(AI_MODE_NONE);
        TakeOverFromFleet(*ai);
    }
    // A guard is the group's computer-player record's alone; the controller takes every other command.
    if (m_Command == cGroupController::GUARD)
    {
        if (ai)
            Guard(*group, *ai, *target);
    }
    else
    {
        if (ai && m_Command == cGroupController::ATTACK)
            ai->SetMode(AI_MODE_ATTACK);
        group->GetController().ExecuteEntityCommand(m_Command, target);
    }
    if (cGroup* still = FindProductByID<cGroup>(m_Group))
        still->RestoreMaxSpeed();
}

void cCommandWithEntitySpyMessage::Use(Network::cClientNumber sender)
{
    cSpaceEntity* target = FindCommanded<cSpaceEntity>(m_Target);
    const cSpyMission* mission = cSpyMissionServer::Get().GetAt(m_Mission);
    cGroup* group = target && mission ? FindOrderedGroup(m_Group, sender, "cCommandWithEntitySpyMessage") : nullptr;
    if (!group)
        return;
    MultiLog.Write("cCommandWithEntitySpyMessage::Use");
    group->NoteOrder();
    if (cAIGroup* ai = group->GetAI())
        ai->SetMode(AI_MODE_NONE);
    group->GetController().ExecuteSpyCommand(m_Command, target, mission);
    if (cGroup* still = FindProductByID<cGroup>(m_Group))
        still->RestoreMaxSpeed();
}

void cGroupSelfDeployHereMessage::Use(Network::cClientNumber sender)
{
    cGroup* group = FindOrderedGroup(m_Group, sender, "cGroupSelfDeployHereMessage");
    if (!group)
        return;
    MultiLog.Write("cGroupSelfDeployHereMessage::Use");
    if (m_Deploy == 0)
        return group->Undeploy();
    if (cAIGroup* ai = group->GetAI())
    {
        ai->m_InStoryAIMode = true;
        ai->m_GuardedPos = group->GetPosition();
        ai->SetMode(AI_MODE_GUARD_POSITION);
    }
    group->DeployHere();
    if (cGroup* still = FindProductByID<cGroup>(m_Group))
        still->RestoreMaxSpeed();
}

template <uint8_t Type> void tGroupMessage<Type>::Use(Network::cClientNumber sender)
{
    cGroup* group = FindOrderedGroup(m_Group, sender, "tGroupMessage");
    if (!group)
        return;
    switch (Type)
    {
    case Network::MESSAGE_GROUP_DEPLOY_MINE_HERE:
        MultiLog.Write("cGroupDeployMineHereMessage::Use");
        return group->StartDeployMines();
    case Network::MESSAGE_GROUP_DESTROY_MINES:
        MultiLog.Write("cGroupDestroyMinesMessage::Use");
        return group->DestroyMines();
    case Network::MESSAGE_GROUP_STOP_JUMP_NODE_INHIBITATION:
        MultiLog.Write("cGroupStopJumpNodeInhibitationMessage::Use");
        group->RestoreMaxSpeed();
        return group->StopJumpNodeInhibitation();
    default:
        return;
    }
}

template class tGroupMessage<Network::MESSAGE_GROUP_DEPLOY_MINE_HERE>;
template class tGroupMessage<Network::MESSAGE_GROUP_DESTROY_MINES>;
template class tGroupMessage<Network::MESSAGE_GROUP_STOP_JUMP_NODE_INHIBITATION>;
template class tGroupMessage<Network::MESSAGE_HOLD_POSITION>;

void cGroupSetFormationMessage::Use(Network::cClientNumber sender)
{
    cGroup* group = FindOrderedGroup(m_Group, sender, "cGroupSetFormationMessage");
    if (!group)
        return;
    MultiLog.Write("cGroupSetFormationMessage::Use");
    // The table falls back to its first formation; a name that it does not know gives the group none.
    const cFormation* formation = cFormationTable::Get().FindByName(m_Formation);
    group->SetFormation(formation && StringEqualsNoCase(formation->m_Key, m_Formation) ? formation : nullptr);
}

void cGroupSetAttackTargetTypeMessage::Use(Network::cClientNumber sender)
{
    cGroup* group = FindOrderedGroup(m_Group, sender, "cGroupSetAttackTargetTypeMessage");
    if (!group || m_Type < 0 || m_Type > HIGHEST_ATTACK_TARGET_TYPE)
        return;
    MultiLog.Write("cGroupSetAttackTargetTypeMessage::Use");
    group->SetAttackTargetType(m_Type);
}

void cGroupDestructMessage::Use(Network::cClientNumber sender)
{
    // Every machine sends the end of a computer player's group that its computer player gave up; any other group
    // only its leader may end.
    cGroup* group = FindCommanded<cGroup>(m_Group);
    const cAIGroup* ai = group ? group->GetAI() : nullptr;
    const bool givenUp =
        group && group->GetOwner() && group->GetOwner()->IsComputerPlayer() && ai && ai->m_ThisGroupMustDie;
    const cCommandSender from(sender);
    if (!group || !from.Allows(givenUp || from.MayOrder(group), "cGroupDestructMessage"))
        return;
    MultiLog.Write("cGroupDestructMessage::Use");
    group->RestoreMaxSpeed();
    if (group->m_Hero)
        group->m_Hero->Unassign(true);
    if (m_Detonate && KindCast<cDevProbe>(group->GetFirstShip()))
        Detonate(*group);
    else
        Scuttle(*group);
}

void cSetMaxSpeed::Use(Network::cClientNumber sender)
{
    cGroup* group = FindOrderedGroup(m_Group, sender, "cSetMaxSpeed");
    const cShip* first = group ? group->GetFirstShip() : nullptr;
    if (!first)
        return;
    MultiLog.Write("cSetMaxSpeed::Use");
    // The star map sends the pace of the slowest squad that moves with this one, which is never above what this
    // squad's drive gives; a faster, negative or broken number from a peer would move its ships at any speed.
    if (std::isfinite(m_Speed) && m_Speed >= 0.0F)
        group->SetMaxSpeed(std::min(m_Speed, first->GetBaseSpeed()));
}

void cChangeNameMessage::Use(Network::cClientNumber sender)
{
    // The name is saved and compared between the machines: only a group that may be renamed takes one, and only one
    // that the name field could have held.
    cGroup* group = FindOrderedGroup(m_Group, sender, "cChangeNameMessage");
    if (group && group->m_Renamable && m_Name.GetLength() <= cGroup::MAX_NAME_LENGTH)
        group->m_Name = LiteralText(m_Name.Str()); // shown as the player typed it, never read as markup
}
