#include "game/GameLogic/ScriptCommands/ScriptDeployment.h"

#include "COMMON/System/Logs.h"
#include "game/Entities/Ships/Group.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"

namespace
{
/// The group of the name; the statement logs one that is not there.
cGroup* GroupNamed(const CString& identifier, eScriptForm form, std::string_view unit)
{
    cGroup* group = FindNamed<cGroup>(identifier);
    if (!group && form == eScriptForm::Statement)
        LogEntityNotFound(identifier, unit);
    return group;
}
} // namespace

void DeploymentActions::DeployEntityInstant(eScriptForm form, const CString& identifier)
{
    if (cGroup* group = GroupNamed(identifier, form, "Script/ScriptDeployEntityInstant"))
        group->DeployHere();
}

cScriptDeployEntity::cScriptDeployEntity(CScriptFunctions& registry)
    : cScriptCommand(registry, NAME, {None, String, String})
{
}

bool cScriptDeployEntity::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue&)
{
    if (arguments.size() < 2)
        return false;
    const CString& groupName = arguments[0].GetString();
    const CString& targetName = arguments[1].GetString();
    cSpaceEntity* target = FindNamed<cSpaceEntity>(targetName);
    if (!target)
    {
        ScriptRunLog.Write("Deploy Nincs cel %s ", targetName);
        return true;
    }
    cGroup* group = FindNamed<cGroup>(groupName);
    if (!group)
        ScriptRunLog.Write("Deploy Nincs Base %s ", groupName);
    else if (group->GetShipCount() == 0)
        ScriptRunLog.Write("Deploy Nincs benne Base %s ", groupName);
    else if (!group->m_SelfDeployable)
        ScriptRunLog.Write("Deploy Base nem Deployolhato %s ", groupName);
    else if (group->m_MineBase)
    {
        ScriptRunLog.Write("Deploy Ki %s Hova %s ", group->GetStringID(), target->GetStringID());
        group->GetController().OrderEntityCommand(cGroupController::MINING_STATION_DEPLOY, target);
    }
    else
    {
        // A military base deploys on its target, a planet, as a player's order would have it.
        ScriptRunLog.Write("Deploy Base Ki %s Hova %s ", group->GetStringID(), target->GetStringID());
        group->GetController().OrderEntityCommand(cGroupController::MILITARY_BASE_DEPLOY, target);
    }
    return true;
}

void cScriptDeployEntity::Execute(const cScriptParameters& parameters)
{
    CString groupName;
    CString targetName;
    ReadParameters(parameters, {{"entityid", groupName}, {"targetentityid", targetName}});
    cGroup* group = FindNamed<cGroup>(groupName);
    if (!group)
    {
        ScriptLog.Write("Deploy Nincs kit deployolni! %s ", groupName);
        return;
    }
    if (group->m_MilitaryBase)
    {
        ScriptRunLog.Write("Deploy Military Base %s ", group->GetStringID());
        group->DeployHere();
        return;
    }
    if (!group->m_MineBase)
        return;
    cSpaceEntity* target = FindNamed<cSpaceEntity>(targetName);
    if (!target)
    {
        ScriptLog.Write("Deploy Nincs cel %s ", targetName);
        return;
    }
    ScriptRunLog.Write("Deploy Ki %s Hova %s ", group->GetStringID(), target->GetStringID());
    group->GetController().OrderEntityCommand(cGroupController::MINING_STATION_DEPLOY, target);
}

void DeploymentActions::DeployMine(eScriptForm form, const CString& identifier, const tVec3<float>&)
{
    if (cGroup* group = GroupNamed(identifier, form, "Script/ScriptDeployMine"))
    {
        group->StartDeployMines();
        group->RestoreMaxSpeed();
    }
}

void DeploymentActions::DeployDrone(eScriptForm form, const CString& identifier, const tVec3<float>& position)
{
    if (cGroup* group = GroupNamed(identifier, form, "Script/ScriptDeployDrone"))
    {
        group->GetController().OrderPosCommand(cGroupController::MINE_DEPLOY_POS, position);
        group->RestoreMaxSpeed();
    }
}
