#include "game/GameLogic/ScriptCommands/ScriptGameQueries.h"

#include "COMMON/GameEngine/Time.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/World.h"
#include "game/Settings/GameParameters.h"

CString GameAnswers::ActiveSolarSystem()
{
    const cWorld* world = cWorld::GetIfExists();
    const cSolarSystem* system = world ? world->GetActiveSolarSystem() : nullptr;
    return system ? system->GetStringID() : CString();
}

float GameAnswers::CampaignMode()
{
    return static_cast<float>(cGameDataHolder::Get().m_SelectedCampaign);
}

float GameAnswers::DifficultyLevel()
{
    return static_cast<float>(cGameDataHolder::Get().m_Difficulty);
}

float GameAnswers::LevelNumber()
{
    const cWorld* world = cWorld::GetIfExists();
    return world ? world->m_LevelNr : 1.0F;
}

float GameAnswers::Milliseconds()
{
    return static_cast<float>(cTime::Get().GetMilliseconds());
}

float GameAnswers::RandomEventProbability()
{
    return static_cast<float>(cGameDataHolder::Get().m_RandomEvents);
}

float GameAnswers::SkipAnimation()
{
    // A flag under a number's signature: the expressions take only a number where one is declared, so it is 1 or 0.
    return cGameParameters::Get().SkipScriptAnimation ? 1.0F : 0.0F;
}

float GameAnswers::ValueByDifficulty(float easy, float normal, float hard)
{
    switch (cGameDataHolder::Get().m_Difficulty)
    {
    case 0:
        return easy;
    case 2:
        return hard;
    default:
        return normal;
    }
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
