#include "game/GameLogic/ScriptCommands/ScriptGameQueries.h"

#include "COMMON/GameEngine/Time.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/World.h"
#include "game/Settings/GameParameters.h"

bool cScriptGetActSolarSystem::smtEvalFunc(std::span<const cScriptValue>, cScriptValue& result)
{
    const cWorld* world = cWorld::GetIfExists();
    const cSolarSystem* system = world ? world->GetActiveSolarSystem() : nullptr;
    result = system ? system->GetStringID() : CString();
    return true;
}

bool cScriptGetCampaign::smtEvalFunc(std::span<const cScriptValue>, cScriptValue& result)
{
    result = static_cast<float>(cGameDataHolder::Get().m_SelectedCampaign);
    return true;
}

bool cScriptGetDifficultLevel::smtEvalFunc(std::span<const cScriptValue>, cScriptValue& result)
{
    result = static_cast<float>(cGameDataHolder::Get().m_Difficulty);
    return true;
}

bool cScriptGetLevelNr::smtEvalFunc(std::span<const cScriptValue>, cScriptValue& result)
{
    const cWorld* world = cWorld::GetIfExists();
    result = world ? world->m_LevelNr : 1.0F;
    return true;
}

bool cScriptGetMTime::smtEvalFunc(std::span<const cScriptValue>, cScriptValue& result)
{
    result = static_cast<float>(cTime::Get().GetMilliseconds());
    return true;
}

bool cScriptGetRndEventProbability::smtEvalFunc(std::span<const cScriptValue>, cScriptValue& result)
{
    result = static_cast<float>(cGameDataHolder::Get().m_RandomEvents);
    return true;
}

bool cScriptGetSkipAnimation::smtEvalFunc(std::span<const cScriptValue>, cScriptValue& result)
{
    // A flag under a number's signature: the expressions take only a number where one is declared, so it is 1 or 0.
    result = cGameParameters::Get().SkipScriptAnimation ? 1.0F : 0.0F;
    return true;
}

bool cScriptGetValue2Difficulty::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const int level = cGameDataHolder::Get().m_Difficulty;
    const size_t chosen = level == 0 ? 0 : level == 2 ? 2 : 1;
    result = arguments[chosen].GetNumber();
    return true;
}

bool cScriptGetTimer::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    result = GetRegistry().GetTimer(arguments[0].GetString());
    return true;
}

void cScriptGetTimer::Execute(const cScriptParameters& parameters)
{
    CString name;
    ReadParameters(parameters, {{"timerid", name}});
    GetRegistry().GetTimer(name);
}

bool cScriptGetTimerRemaining::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    result = GetRegistry().GetTimerRemaining(arguments[0].GetString());
    return true;
}

void cScriptGetTimerRemaining::Execute(const cScriptParameters& parameters)
{
    CString name;
    ReadParameters(parameters, {{"timerid", name}});
    GetRegistry().GetTimerRemaining(name);
}
