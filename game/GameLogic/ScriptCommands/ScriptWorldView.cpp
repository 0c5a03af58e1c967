#include "game/GameLogic/ScriptCommands/ScriptWorldView.h"

#include "COMMON/Datatypes/AtExit.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"
#include "game/GameLogic/ScriptCommands/ScriptParameterGiven.h"
#include "game/GameLogic/World.h"
#include "game/Script/ScriptContext.h"

#include <cmath>

namespace
{
/// The walks over every object are charged to the script's step budget, a step for so many objects.
constexpr size_t ENTITIES_PER_STEP = 64;
constexpr float DEFAULT_DISTANCE = 1000;

CString& NotedSolarSystem()
{
    static CString noted;
    static const bool registered = (AtExitRegister(ForgetNotedSolarSystem), true);
    (void)registered;
    return noted;
}

/// The star map shows the system, found by the index among the live systems before it.
void ShowSolarSystem(const CString& identifier)
{
    const cSolarSystem* wanted = FindNamed<cSolarSystem>(identifier);
    if (!wanted)
        return;
    int index = 0;
    for (const cSolarSystem& system : AllProducts<cSolarSystem>())
    {
        if (&system == wanted)
        {
            GameUI().SwitchToSolarSystem(index);
            return;
        }
        if (system.IsAlive())
            ++index;
    }
}

CString SystemOf(const cSpaceEntity& entity)
{
    const cSolarSystem* system = entity.GetSolarSystem();
    return system ? system->GetStringID() : CString();
}

void FreezeOutside(const CString& systemIdentifier, const tVec3<float>& centre, float distance, eScriptForm form,
                   cScriptContext& budget)
{
    const CString system = StringToLower(systemIdentifier.Str());
    size_t walked = 0;
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
    {
        ++walked;
        const tVec3<float> offset = centre - entity.GetPosition();
        const bool outside = SystemOf(entity) != system ||
                             std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z) > distance;
        if (!outside)
            continue;
        entity.SetFreezed(true);
        if (form == eScriptForm::Statement)
            ScriptRunLog.Write("Freezed: %s", entity.GetStringID());
    }
    budget.Spend(walked / ENTITIES_PER_STEP);
}

/// The statement's system when it names none.
CString DefaultFrozenSystem()
{
    const cWorld* world = cWorld::GetIfExists();
    if (!world)
        return {};
    if (cGame::IsSinglePlayer())
    {
        const cSolarSystem* shown = world->GetActiveSolarSystem();
        return shown ? shown->GetStringID() : CString();
    }
    const CString first = world->m_SolarSystems.empty() ? CString() : world->m_SolarSystems.front()->GetStringID();
    ScriptLog.Write("SetWorldOff: a network game keeps the level's first solar system, %s", first);
    return first;
}
} // namespace

void ForgetNotedSolarSystem()
{
    NotedSolarSystem().Empty();
}

cScriptSetActSolarSystem::cValues cScriptSetActSolarSystem::Defaults()
{
    const cWorld* world = cWorld::GetIfExists();
    return {CStringFormat("%d", world ? world->m_ActSolarSystemID : 0)};
}

void cScriptSetActSolarSystem::Run(const cValues& values, eScriptForm)
{
    ShowSolarSystem(std::get<0>(values));
}

void WorldViewActions::SaveActSolarSystem(eScriptForm)
{
    const cWorld* world = cWorld::GetIfExists();
    const cSolarSystem* shown = world ? world->GetActiveSolarSystem() : nullptr;
    NotedSolarSystem() = shown ? shown->GetStringID() : CString();
}

void WorldViewActions::LoadActSolarSystem(eScriptForm)
{
    if (!NotedSolarSystem().IsEmpty())
        ShowSolarSystem(NotedSolarSystem());
}

cScriptSetWorldOff::cScriptSetWorldOff(CScriptFunctions& registry)
    : cScriptCommand(registry, NAME, {None, String, Vector, Number})
{
}

bool cScriptSetWorldOff::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue&)
{
    if (arguments.size() >= 3)
        FreezeOutside(arguments[0].GetString(), CommandVector(arguments[1].GetVector()),
                      CommandNumber(arguments[2].GetNumber()), eScriptForm::Function, *GetRegistry().GetContext());
    return true;
}

void cScriptSetWorldOff::Execute(const cScriptParameters& parameters)
{
    CString system;
    float distance = DEFAULT_DISTANCE;
    tVec3<float> centre{0, 0, 0};
    ReadParameters(parameters, {{"systemid", system}, {"distance", distance}, {"position", centre}});
    if (!IsParameterGiven(parameters, "systemid"))
        system = DefaultFrozenSystem();
    FreezeOutside(system, centre, distance, eScriptForm::Statement, *GetRegistry().GetContext());
}

void cScriptSetWorldOn::Run(const cValues&, eScriptForm form)
{
    size_t walked = 0;
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
    {
        ++walked;
        if (!entity.m_Freezed)
            continue;
        entity.SetFreezed(false);
        if (form == eScriptForm::Statement)
            ScriptRunLog.Write("UnFreezed: %s", entity.GetStringID());
    }
    GetRegistry().GetContext()->Spend(walked / ENTITIES_PER_STEP);
}

template <bool On> void tScriptSetRadarranges<On>::Run(const std::tuple<CString>& values, eScriptForm)
{
    if (cSolarSystem* system = FindNamed<cSolarSystem>(std::get<0>(values)))
    {
        system->m_HideRadarRange = !On;
        system->SetVisibleRadarRange(On);
    }
}

template class tScriptSetRadarranges<true>;
template class tScriptSetRadarranges<false>;
