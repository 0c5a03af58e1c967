#include "game/GameLogic/ScriptCommands/ScriptWormholes.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"
#include "game/GameLogic/ScriptCommands/ScriptParameterGiven.h"
#include "game/Script/ScriptContext.h"

namespace
{
/// The walks over every node are charged to the script's step budget, a step for so many nodes.
constexpr size_t NODES_PER_STEP = 64;

template <class Row> void PutInForce(cJumpNode& node)
{
    node.m_TravelTime = Row::Of(node);
    if (cJumpNode* far = node.m_OtherNode.Get())
        far->m_TravelTime = Row::Of(*far);
}
} // namespace

float cWormholeFastRow::Of(const cJumpNode& node)
{
    return node.m_TravelTimeFast;
}

float cWormholeNormalRow::Of(const cJumpNode& node)
{
    return node.m_TravelTimeNormal;
}

float cWormholeSlowRow::Of(const cJumpNode& node)
{
    return node.m_TravelTimeSlow;
}

template <class Row>
bool tScriptSetWormholeSpeed<Row>::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue&)
{
    if (cJumpNode* node = arguments.empty() ? nullptr : FindNamed<cJumpNode>(arguments[0].GetString()))
        PutInForce<Row>(*node);
    return true;
}

template <class Row> void tScriptSetWormholeSpeed<Row>::Execute(const cScriptParameters& parameters)
{
    CString identifier;
    ReadParameters(parameters, {{"wormholeid", identifier}});
    const bool named = IsParameterGiven(parameters, "wormholeid");
    const CString wanted = StringToLower(identifier.Str());
    size_t walked = 0;
    for (cJumpNode& node : AllProducts<cJumpNode>())
    {
        ++walked;
        if (named && node.GetStringID() != wanted)
            continue;
        PutInForce<Row>(node);
        if (named)
            break;
    }
    GetRegistry().GetContext()->Spend(walked / NODES_PER_STEP);
}

template class tScriptSetWormholeSpeed<cWormholeFastRow>;
template class tScriptSetWormholeSpeed<cWormholeNormalRow>;
template class tScriptSetWormholeSpeed<cWormholeSlowRow>;

void WormholeActions::SetWormholeTarget(eScriptForm, const CString& identifier, const CString& targetIdentifier)
{
    cJumpNode* node = FindNamed<cJumpNode>(identifier);
    if (!node)
    {
        ScriptLog.Write("Nem talalt \"%s\" Wormhole-t! %s", identifier, "Script\\ScriptSetWormholeTarget");
        return;
    }
    if (targetIdentifier.IsEmpty())
    {
        node->SetOtherNode(nullptr);
        return;
    }
    if (cJumpNode* target = FindNamed<cJumpNode>(targetIdentifier))
        node->SetOtherNode(target);
    else
        ScriptLog.Write("Nem talalt \"%s\" TargetWormhole-t! %s", targetIdentifier, "Script\\ScriptSetWormholeTarget");
}
