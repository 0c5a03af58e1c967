// The command families of the group controller: senders, orders (with the computer player's briefing) and the local
// executions.

#include "COMMON/Network/MPApi.h"
#include "game/AI/AIGroup.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/EntityAssistantClasses/GroupController/Formation.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/SpyMission.h"
#include "game/MultiPlayer/Commands/GroupCommands.h"

namespace
{
cSpaceEntity* Redirect(cSpaceEntity* target)
{
    return target ? target->GetControlUnit() : nullptr;
}

void Send(tRef<cGameMessage> message)
{
    cMPApi::Get().Send(std::move(message), Network::EVERYBODY);
}
} // namespace

void cGroupController::SendSpyCommand(int command, cSpaceEntity* target, const cSpyMission* mission)
{
    Send(MakeRef<cCommandWithEntitySpyMessage>(m_Group, command, Redirect(target),
                                               mission ? mission->m_TableIndex : -1));
}

void cGroupController::SendEntityCommand(int command, cSpaceEntity* target)
{
    Send(MakeRef<cCommandWithEntityMessage>(m_Group, command, Redirect(target)));
}

void cGroupController::SendPosCommand(int command, tVec3<float> position, cMoveFlags flags)
{
    Send(MakeRef<cCommandWithPosMessage>(m_Group, command, position.x, position.y, position.z, flags));
}

void cGroupController::SendCommand(int command)
{
    Send(MakeRef<cCommandMessage>(m_Group, command));
}

void cGroupController::BriefComputerPlayer(int command, cSpaceEntity* target, const tVec3<float>* position,
                                           bool plainForm)
{
    if (!plainForm || command == STOP || command == ATTACK || command == SIGNALLER_JUMP)
        ClearAllTargetLists();
    cAIGroup* ai = m_Group->GetAI();
    if (!ai)
        return;
    switch (command)
    {
    case STOP:
        if (!plainForm)
            ai->m_InStoryAIMode = true;
        ai->m_GuardedPos = m_Group->GetPosition();
        ai->SetMode(AI_MODE_GUARD_POSITION);
        break;
    case MOVE:
        if (position)
        {
            ai->m_InStoryAIMode = true;
            ai->SetMode(AI_MODE_GUARD_POSITION);
            ai->m_GuardedPos = *position;
        }
        break;
    case GUARD:
        ai->m_InStoryAIMode = true;
        ai->m_GuardedDistance = m_Formation ? m_Formation->m_GuardDistance : 0;
        ai->SetGuardedEntity(target ? Redirect(target) : m_TargetEntity);
        ai->SetMode(AI_MODE_GUARD_ENTITY);
        break;
    case ATTACK:
        m_Group->ResetAttackState();
        break;
    case REPAIR_RELOAD:
    case MINE_DEPLOY:
        break;
    default:
        ai->SetMode(AI_MODE_NONE);
        break;
    }
}

void cGroupController::OrderSpyCommand(int command, cSpaceEntity* target, const cSpyMission* mission)
{
    // The spy form guards the present target, as the plain form does.
    BriefComputerPlayer(command, nullptr, nullptr, false);
    ExecuteSpyCommand(command, target, mission);
}

void cGroupController::OrderEntityCommand(int command, cSpaceEntity* target)
{
    BriefComputerPlayer(command, target, nullptr, false);
    ExecuteEntityCommand(command, target);
}

void cGroupController::OrderPosCommand(int command, tVec3<float> position)
{
    BriefComputerPlayer(command, nullptr, &position, false);
    ExecutePosCommand(command, position);
}

void cGroupController::OrderCommand(int command)
{
    BriefComputerPlayer(command, nullptr, nullptr, true);
    ExecuteCommand(command);
}

void cGroupController::ExecuteCommand(int command)
{
    if (!CanExecuteCommand(command, true))
        return;
    StopSpyMissions();
    m_CommandMode = static_cast<eCommandMode>(command);
    SetTargetEntity(nullptr);
    m_TargetPos = m_Group->GetPosition();
    m_SpyMission = nullptr;
    m_RefreshFormationNeeded = true;
    RefreshFormation();
    ApplyCommandToShips();
    UpdateTimers();
}

void cGroupController::ExecutePosCommand(int command, tVec3<float> position)
{
    if (!CanExecutePosCommand(command, position, true))
        return;
    if (m_CommandMode == command && m_TargetPos == position)
        return;
    StopSpyMissions();
    m_CommandMode = static_cast<eCommandMode>(command);
    SetTargetEntity(nullptr);
    m_TargetPos = position;
    m_SpyMission = nullptr;
    m_RefreshFormationNeeded = true;
    if (!PathFinder())
        ApplyCommandToShips();
    UpdateTimers();
}

bool cGroupController::IsRepeatedEntityCommand(int command, const cSpaceEntity* target) const
{
    if (command == ATTACK)
        return m_CommandMode == ATTACK && GetAttackTarget(nullptr) == target;
    return m_CommandMode == command && m_TargetEntity == target;
}

void cGroupController::FillAttackLists(cSpaceEntity* target)
{
    const cEmpire* owner = m_Group->GetOwner();
    if (owner && owner->IsHumanPlayer())
    {
        ClearAllTargetLists();
        AddTargetEntityCannon(target);
        AddTargetEntityTurret(target);
        AddTargetEntityBlaster(target);
        return;
    }
    const cAIGroup::cWeaponInfo weapons = cAIGroup::GetWeaponInfo(*m_Group);
    if (!weapons.m_HasWeapon)
        return;
    if (weapons.m_Cannon)
    {
        RemoveTargetEntityCannon(target);
        AddTargetEntityCannon(target);
    }
    if (weapons.m_Turret)
    {
        RemoveTargetEntityTurret(target);
        AddTargetEntityTurret(target);
    }
    if (weapons.m_Blaster)
    {
        RemoveTargetEntityBlaster(target);
        AddTargetEntityBlaster(target);
    }
}

void cGroupController::ExecuteEntityCommand(int command, cSpaceEntity* target)
{
    if (!CanExecuteEntityCommand(command, target, true))
        return;
    if (IsRepeatedEntityCommand(command, target))
        return;
    cSpaceEntity* unit = Redirect(target);
    StopSpyMissions();
    SetTargetEntity(unit);
    if (command == ATTACK)
        FillAttackLists(unit);
    m_CommandMode = static_cast<eCommandMode>(command);
    m_SpyMission = nullptr;
    m_RefreshFormationNeeded = true;
    ApplyCommandToShips();
    PathFinder();
    UpdateTimers();
}

void cGroupController::ExecuteSpyCommand(int command, cSpaceEntity* target, const cSpyMission* mission)
{
    if (!CanExecuteSpyCommand(command, target, mission, true))
        return;
    cSpaceEntity* unit = Redirect(target);
    StopSpyMissions();
    m_CommandMode = static_cast<eCommandMode>(command);
    ClearAllTargetLists();
    SetTargetEntity(unit);
    m_SpyMission = mission;
    m_RefreshFormationNeeded = true;
    ApplyCommandToShips();
    PathFinder();
    UpdateTimers();
}
