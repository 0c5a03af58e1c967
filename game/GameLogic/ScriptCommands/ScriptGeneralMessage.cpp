#include "game/GameLogic/ScriptCommands/ScriptGeneralMessage.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"

#include <vector>

namespace
{
constexpr int ARGUMENT_COUNT = 11;

/// The empire that the statement names is not the one this machine's player leads.
bool IsForeignEmpire(const CString& name)
{
    const cEmpire* named = nullptr;
    for (const cEmpire& empire : ProductsNamed<cEmpire>(name))
    {
        named = &empire;
        break;
    }
    const cWorld* world = cWorld::GetIfExists();
    return !world || named != world->GetOwnEmpire();
}

CString OwnEmpireName()
{
    const cWorld* world = cWorld::GetIfExists();
    const cEmpire* own = world ? world->GetOwnEmpire() : nullptr;
    return own ? own->GetName() : CString();
}

/// No result, and eleven texts.
std::vector<eScriptType> Signature()
{
    std::vector<eScriptType> signature(ARGUMENT_COUNT + 1, eScriptType::String);
    signature.front() = eScriptType::None;
    return signature;
}
} // namespace

cScriptGeneralMessage::cScriptGeneralMessage(CScriptFunctions& registry) : cScriptCommand(registry, NAME, Signature())
{
}

bool cScriptGeneralMessage::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue&)
{
    std::vector<CString> parameters(PARAMETER_COUNT);
    for (size_t i = 0; i + 1 < PARAMETER_COUNT && i + 1 < arguments.size(); ++i)
        parameters[i] = arguments[i + 1].GetString();
    GameUI().ShowScriptMessage(arguments.empty() ? CString() : arguments[0].GetString(), parameters);
    return true;
}

void cScriptGeneralMessage::Execute(const cScriptParameters& parameters)
{
    CString messageId;
    std::vector<CString> values(PARAMETER_COUNT);
    for (int index = 0; index + 1 < parameters.GetCount(); index += 2)
    {
        const CString name = StringToLower(parameters[index].Str());
        const CString& text = parameters[index + 1];
        if (name == "messageid")
            messageId = GetEvaluator().EvalString(text.View());
        else if (name == "empireid")
        {
            const CString empire = GetEvaluator().EvalString(text.View());
            if (!empire.IsEmpty() && IsForeignEmpire(empire))
            {
                ScriptRunLog.Write("General Message %s Az adott Empire (%s) NEM a Player-e (%s)", messageId, empire,
                                   OwnEmpireName());
                return;
            }
        }
        else if (name.GetLength() == 6 && name.StartsWith("param") && name[5] >= '0' && name[5] <= '9')
        {
            const int number = name[5] - '0';
            CString value = GetEvaluator().EvalString(text.View());
            if (number > 0 && value == OMITTED)
                value = CString();
            values[static_cast<size_t>(number)] = value;
        }
    }
    GameUI().ShowScriptMessage(messageId, values);
}
