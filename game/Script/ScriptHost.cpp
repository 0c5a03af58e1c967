#include "game/Script/ScriptHost.h"

#include "game/Script/ScriptContext.h"
#include "game/Settings/DebugSwitches.h"
#include "game/Settings/GameParameters.h"

cScriptHost::cScriptHost(cScriptCommandList commands) : m_Context(std::make_shared<cScriptContext>(std::move(commands)))
{
}

bool cScriptHost::BreakOnErrorToDebugger()
{
    return cGameParameters::Get().BreakOnErrorToDebugger;
}

int& cScriptHost::StepCounter()
{
    return ScriptStepLimit;
}
