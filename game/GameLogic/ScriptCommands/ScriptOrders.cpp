#include "game/GameLogic/ScriptCommands/ScriptOrders.h"

#include "COMMON/System/Logs.h"
#include "game/AI/AIEntityHolder.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIGroup.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"

#include <optional>

namespace
{
constexpr int AI_NO_TASK = 0;
constexpr int AI_ATTACK = 4;
constexpr int WAR = 0;

/// "weapontarget" 1, 2, 3 to the group's aim at the hull, the weapons, the drives.
std::optional<int> AimOf(float weaponTarget)
{
    for (int aim = 0; aim < 3; ++aim)
        if (weaponTarget == static_cast<float>(aim + 1))
            return aim;
    return std::nullopt;
}

/// The group and its target, each looked up in the class given, the target first; the statement logs the first
/// name that finds nothing.
template <class Target>
std::pair<cGroup*, Target*> GroupAndTarget(const CString& groupName, const CString& targetName, eScriptForm form,
                                           std::string_view unit, bool functionLogs = false)
{
    const bool logs = form == eScriptForm::Statement || functionLogs;
    Target* target = FindNamed<Target>(targetName);
    if (!target)
    {
        if (logs)
            LogEntityNotFound(targetName, unit);
        return {nullptr, nullptr};
    }
    cGroup* group = FindNamed<cGroup>(groupName);
    if (!group && logs)
        LogEntityNotFound(groupName, unit);
    return {group, target};
}
} // namespace

void GiveScriptOrder(cGroup& group, int command, cSpaceEntity& target)
{
    if (cAIGroup* ai = group.GetAI())
    {
        if (auto* fleet = KindCast<cAIFleet>(ai->m_Fleet))
            fleet->RemoveGroup(ai);
        ai->m_Fleet = nullptr;
        ai->SetMode(AI_NO_TASK);
        ai->SetOrigMode(AI_NO_TASK);
    }
    group.GetController().OrderEntityCommand(command, &target);
    group.RestoreMaxSpeed();
    if (command != cGroupController::ATTACK)
        return;
    group.m_New4AI = false;
    if (cAIGroup* ai = group.GetAI())
    {
        ai->m_InStoryAIMode = true;
        ai->SetMode(AI_ATTACK);
    }
}

void OrderActions::AttackEnemyIn(eScriptForm form, const CString& identifier, float distance)
{
    const float reachSq = distance * distance;
    cGroup* group = FindNamed<cGroup>(identifier);
    if (!group)
    {
        if (form == eScriptForm::Statement)
            LogEntityNotFound(identifier, "Script/ScriptAttackEnemyIn");
        return;
    }
    const cAIGroupHolder* candidates = cAIManager::Get().GetSystemGroups(group->GetSolarSystemID());
    const cEmpire* owner = group->GetOwner();
    const tVec3<float> position = group->GetPosition();
    for (int i = candidates ? candidates->GetCount() - 1 : -1; i >= 0; --i)
    {
        cGroup* candidate = candidates->GetEntity(i);
        if (!candidate || candidate->GetOwner() == owner)
            continue;
        // Not-a-number is no nearer than the reach.
        if (!((candidate->GetPosition() - position).LengthSq() <= reachSq))
            continue;
        if (!group->GetController().CanExecuteEntityCommand(cGroupController::ATTACK, candidate, true))
            continue;
        if (!owner || !candidate->GetOwner() || owner->GetRelation(*candidate->GetOwner()) != WAR)
            continue;
        if (form == eScriptForm::Statement)
            ScriptRunLog.Write("Ellenseg ok ATTACK Kiadva %s", candidate->GetStringID());
        GiveScriptOrder(*group, cGroupController::ATTACK, *candidate);
        return;
    }
}

cScriptAttackEntity::cScriptAttackEntity(CScriptFunctions& registry)
    : cScriptCommand(registry, NAME, {None, String, String})
{
}

bool cScriptAttackEntity::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue&)
{
    if (arguments.size() < 2)
        return false;
    auto [group, target] =
        GroupAndTarget<cSpaceEntity>(arguments[0].GetString(), arguments[1].GetString(), eScriptForm::Function, UNIT);
    if (group)
        GiveScriptOrder(*group, cGroupController::ATTACK, *target);
    return true;
}

void cScriptAttackEntity::Execute(const cScriptParameters& parameters)
{
    CString groupName;
    CString targetName;
    float weaponTarget = 0;
    ReadParameters(parameters,
                   {{"entityid", groupName}, {"targetentityid", targetName}, {"weapontarget", weaponTarget}});
    auto [group, target] = GroupAndTarget<cSpaceEntity>(groupName, targetName, eScriptForm::Statement, UNIT);
    if (!group)
        return;
    GiveScriptOrder(*group, cGroupController::ATTACK, *target);
    // The aim is written as it stands; the ships choose their targets anew on their own time.
    if (const std::optional<int> aim = AimOf(weaponTarget); aim && FindNamed<cGroup>(groupName) == group)
        group->m_AttackTargetType = *aim;
}

void OrderActions::Colonize(eScriptForm form, const CString& groupName, const CString& planetName)
{
    auto [group, planet] = GroupAndTarget<cPlanet>(groupName, planetName, form, "Script/ScriptColonize", true);
    if (group)
        GiveScriptOrder(*group, cGroupController::COLONISATION, *planet);
}

void OrderActions::Follow(eScriptForm form, const CString& groupName, const CString& leaderName)
{
    auto [group, leader] = GroupAndTarget<cGroup>(groupName, leaderName, form, "Script/ScriptFollow");
    if (group)
        GiveScriptOrder(*group, cGroupController::GUARD, *leader);
}
