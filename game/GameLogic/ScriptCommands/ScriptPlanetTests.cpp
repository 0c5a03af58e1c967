#include "game/GameLogic/ScriptCommands/ScriptPlanetTests.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"

bool cScriptIsMaxPopulation::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const CString& name = arguments[0].GetString();
    const cPlanet* planet = FindNamed<cPlanet>(name);
    if (!planet)
        ScriptLog.Write("Planet Not Found: \"%s\" %s", name, "Script\\ScriptIsMaxPopulation");
    result = planet && planet->m_Population == planet->m_MaxPopulation;
    return true;
}

bool cScriptIsEnableWormhole::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const cJumpNode* node = FindNamed<cJumpNode>(arguments[0].GetString());
    result = node && node->m_Active;
    return true;
}
