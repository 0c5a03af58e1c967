#include "game/GameLogic/ScriptCommands/ScriptGeneralMessage.h"

#include "COMMON/System/Logs.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/ScriptCommands/ScriptMessageParameters.h"

#include <vector>

cScriptGeneralMessage::cScriptGeneralMessage(CScriptFunctions& registry)
    : cScriptCommand(registry, NAME, cScriptMessageParameters::Signature())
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
    cScriptMessageParameters message = cScriptMessageParameters::Read(GetEvaluator(), parameters);
    // An empty empire is no empire: every machine shows the line.
    if (message.m_Empire && message.m_Empire->IsEmpty())
        message.m_Empire.reset();
    if (message.NamesOtherEmpire())
    {
        ScriptRunLog.Write("General Message %s Az adott Empire (%s) NEM a Player-e (%s)", message.m_MessageId,
                           *message.m_Empire, cScriptMessageParameters::OwnEmpireName());
        return;
    }
    GameUI().ShowScriptMessage(message.m_MessageId, message.m_Texts);
}
