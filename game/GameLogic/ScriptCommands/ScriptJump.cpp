#include "game/GameLogic/ScriptCommands/ScriptJump.h"

#include "COMMON/Factory/Products.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIGroup.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"

namespace
{

/// The group of that identifier, if the node of the other exists; a ship's identifier is not a group's.
cGroup* FindGroupAndNode(const CString& groupName, const CString& nodeName, cJumpNode*& node)
{
    node = FindNamed<cJumpNode>(nodeName);
    return node ? FindNamed<cGroup>(groupName) : nullptr;
}

void LeaveFleet(cAIGroup& ai)
{
    if (auto* fleet = KindCast<cAIFleet>(ai.m_Fleet))
        fleet->RemoveGroup(&ai);
}
} // namespace

bool cScriptJump::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue&)
{
    cJumpNode* node = nullptr;
    cGroup* group = FindGroupAndNode(arguments[0].GetString(), arguments[1].GetString(), node);
    if (!group)
        return true;
    cAIGroup* ai = group->GetAI();
    if (ai)
    {
        LeaveFleet(*ai);
        ai->SetMode(AI_MODE_NONE);
        ai->SetOrigMode(AI_MODE_NONE);
    }
    // Ordered on this machine, as every machine runs the script alike; the order empties the target lists.
    group->GetController().OrderEntityCommand(cGroupController::JUMP, node);
    if (ai)
    {
        ai->m_InStoryAIMode = true;
        ai->SetMode(AI_MODE_NONE);
    }
    return true;
}

void cScriptJump::Execute(const cScriptParameters& parameters)
{
    CString groupName;
    CString nodeName;
    ReadParameters(parameters, {{"entityid", groupName}, {"wormholeid", nodeName}});
    cJumpNode* node = nullptr;
    cGroup* group = FindGroupAndNode(groupName, nodeName, node);
    if (!group)
        return;
    group->m_New4AI = false;
    cAIGroup* ai = group->GetAI();
    if (ai)
        LeaveFleet(*ai);
    group->GetController().ExecuteEntityCommand(cGroupController::JUMP, node);
    if (ai)
    {
        ai->m_InStoryAIMode = true;
        ai->SetMode(AI_MODE_NONE);
        ai->SetOrigMode(AI_MODE_NONE);
    }
}
