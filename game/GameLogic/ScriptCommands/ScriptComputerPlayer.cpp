#include "game/GameLogic/ScriptCommands/ScriptComputerPlayer.h"

#include "COMMON/System/Logs.h"
#include "game/AI/AIEmpire.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIGroup.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"

namespace
{
constexpr float DEFAULT_GUARD_DISTANCE = 2000;
constexpr int NO_SOLAR_SYSTEM = -1;

// The computer player's group modes and attack modes that the script's modes choose.
constexpr int GROUP_NO_TASK = 0;
constexpr int GROUP_GUARD_POSITION = 1;
constexpr int GROUP_GUARD_ENTITY = 2;
constexpr int GROUP_PATROL = 3;
constexpr int GROUP_ATTACK = 4;
constexpr int PATROL_BACK_AND_FORTH = 0;
constexpr int PATROL_LOOP = 1;

// And the empire's.
constexpr int EMPIRE_GUARD_SYSTEM = 1;
constexpr int EMPIRE_GUARD_ENTITY = 2;
constexpr int EMPIRE_OCCUPY_SYSTEM = 3;
constexpr int EMPIRE_OCCUPATION = 4;
constexpr int EMPIRE_KILL_EMPIRE = 5;
constexpr int EMPIRE_ATTACK = 6;

/// The attack mode of script modes 4, 5 and 6.
constexpr int AttackModeOf(int mode)
{
    return mode == 4 ? 1 : mode == 5 ? 0 : 2;
}

void LeaveFleet(cAIGroup& ai)
{
    if (auto* fleet = KindCast<cAIFleet>(ai.m_Fleet))
        fleet->RemoveGroup(&ai);
    ai.m_Fleet = nullptr;
}

void SetGroupTask(cAIGroup& ai, int task)
{
    ai.SetMode(task);
    ai.SetOrigMode(task);
}

void SetGroupMode(cAIGroup& ai, int mode, const CString& target, eScriptForm form)
{
    switch (mode)
    {
    case 0:
    case 1:
        LeaveFleet(ai);
        SetGroupTask(ai, mode == 0 ? GROUP_NO_TASK : GROUP_GUARD_POSITION);
        break;
    case 2:
        if (cSpaceEntity* guarded = FindNamed<cSpaceEntity>(target))
        {
            LeaveFleet(ai);
            SetGroupTask(ai, GROUP_GUARD_ENTITY);
            ai.SetGuardedEntity(guarded);
        }
        else if (form == eScriptForm::Statement)
            LogEntityNotFound(target, cScriptAISetMode::UNIT);
        break;
    case 3:
    case 7:
        LeaveFleet(ai);
        ai.m_PatrolMode = mode == 3 ? PATROL_LOOP : PATROL_BACK_AND_FORTH;
        SetGroupTask(ai, GROUP_PATROL);
        break;
    case 4:
    case 5:
    case 6:
        ai.SetAttackMode(AttackModeOf(mode));
        SetGroupTask(ai, GROUP_ATTACK);
        break;
    default:
        break;
    }
}

/// A solar system of the target for modes 1 and 3, set after the mode; a missing one leaves the empire as it is.
void SetEmpireSystemMode(cAIEmpire& ai, int empireMode, const CString& target, eScriptForm form)
{
    cSolarSystem* system = FindLiveNamed<cSolarSystem>(target);
    if (!system)
    {
        if (form == eScriptForm::Statement)
            LogEntityNotFound(target, cScriptAISetMode::UNIT);
        return;
    }
    ai.SetMode(empireMode);
    (empireMode == EMPIRE_GUARD_SYSTEM ? ai.m_GuardSystem : ai.m_OccupancySystem) = system;
}

void SetEmpireMode(cAIEmpire& ai, int mode, const CString& target, eScriptForm form)
{
    switch (mode)
    {
    case 0:
        ai.SetMode(0);
        break;
    case 1:
        SetEmpireSystemMode(ai, EMPIRE_GUARD_SYSTEM, target, form);
        break;
    case 2:
        if (cSpaceEntity* guarded = FindNamed<cSpaceEntity>(target))
        {
            ai.SetMode(EMPIRE_GUARD_ENTITY);
            ai.SetGuardedEntity(guarded);
        }
        else if (form == eScriptForm::Statement)
            LogEntityNotFound(target, cScriptAISetMode::UNIT);
        break;
    case 3:
        SetEmpireSystemMode(ai, EMPIRE_OCCUPY_SYSTEM, target, form);
        break;
    case 4:
    case 5:
    case 6:
        ai.SetAttackMode(AttackModeOf(mode));
        ai.SetMode(EMPIRE_ATTACK);
        break;
    case 7:
        ai.SetMode(EMPIRE_OCCUPATION);
        break;
    case 8:
        // The mode comes first, so a target that is not there leaves the empire the one that the mode chose.
        ai.SetMode(EMPIRE_KILL_EMPIRE);
        if (cEmpire* enemy = FindLiveNamed<cEmpire>(target))
            ai.m_KillEmpire = enemy;
        else if (form == eScriptForm::Statement)
            ScriptRunLog.Write("Entity Not Found: \"%s\" %s", target, cScriptAISetMode::UNIT);
        break;
    default:
        break;
    }
}

/// The group of the name with its computer-player record; a group without one is found and left alone.
template <class Command> cAIGroup* GroupAIOf(const CString& identifier, eScriptForm form)
{
    cGroup* group = FindNamed<cGroup>(identifier);
    if (!group && form == eScriptForm::Statement)
        LogEntityNotFound(identifier, Command::UNIT);
    return group ? group->GetAI() : nullptr;
}
} // namespace

template <bool Off> void tScriptAIControl<Off>::Run(const typename tScriptAIControl::cValues& values, eScriptForm form)
{
    const CString& identifier = std::get<0>(values);
    if (cGroup* group = FindNamed<cGroup>(identifier))
    {
        group->SetDisableAIControl(Off);
        if (!Off && form == eScriptForm::Statement && group->GetAI())
            group->GetAI()->m_InStoryAIMode = false;
    }
    else if (cPlanet* planet = FindNamed<cPlanet>(identifier))
        planet->m_DisableAIControl = Off;
    else if (cEmpire* empire = FindNamed<cEmpire>(identifier))
        empire->m_AIControlOn = !Off;
}

template <bool Off>
void tScriptEmpireAIControl<Off>::Run(const typename tScriptEmpireAIControl::cValues& values, eScriptForm)
{
    if (cEmpire* empire = FindNamed<cEmpire>(std::get<0>(values)))
        empire->SetEmpireState(Off ? EMPIRE_STATE_HUMAN : EMPIRE_STATE_COMPUTER);
}

template class tScriptAIControl<true>;
template class tScriptAIControl<false>;
template class tScriptEmpireAIControl<true>;
template class tScriptEmpireAIControl<false>;

void cScriptAIAddPatrolPos::Run(const cValues& values, eScriptForm form)
{
    const auto& [identifier, position] = values;
    if (cAIGroup* ai = GroupAIOf<cScriptAIAddPatrolPos>(identifier, form))
    {
        ai->AddPatrolPos(position.x, position.y, position.z, NO_SOLAR_SYSTEM);
        ai->m_InStoryAIMode = false;
    }
}

cScriptAISetDistance::cValues cScriptAISetDistance::Defaults()
{
    return {CString(), DEFAULT_GUARD_DISTANCE};
}

void cScriptAISetDistance::Run(const cValues& values, eScriptForm form)
{
    const auto& [identifier, distance] = values;
    if (cAIGroup* ai = GroupAIOf<cScriptAISetDistance>(identifier, form))
    {
        ai->m_GuardedDistance = distance;
        ai->m_InStoryAIMode = false;
    }
}

void cScriptAISetMode::Run(const cValues& values, eScriptForm form)
{
    const auto& [identifier, mode, target] = values;
    if (cGroup* group = FindNamed<cGroup>(identifier))
    {
        cAIGroup* ai = group->GetAI();
        if (!ai)
            return;
        if (form == eScriptForm::Statement)
            group->m_New4AI = false;
        SetGroupMode(*ai, mode, target, form);
        ai->m_InStoryAIMode = false;
        return;
    }
    cEmpire* empire = FindNamed<cEmpire>(identifier);
    if (!empire)
    {
        if (form == eScriptForm::Statement)
            LogEntityNotFound(identifier, UNIT);
        return;
    }
    if (cAIEmpire* ai = empire->GetAIEmpire())
    {
        SetEmpireMode(*ai, mode, target, form);
        ai->m_InStoryAIMode = form == eScriptForm::Statement;
    }
}
