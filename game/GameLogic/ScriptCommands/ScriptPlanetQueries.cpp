#include "game/GameLogic/ScriptCommands/ScriptPlanetQueries.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"

#include <functional>

namespace
{
/// Calls `visit` with each live planet whose owner has the empire's identifier, in one solar system unless that is
/// null.
void ForEachColony(const CString& empireName, const cSolarSystem* system, const std::function<void(cPlanet&)>& visit)
{
    const CString empire = StringToLower(empireName.Str());
    for (cPlanet& planet : AllProducts<cPlanet>())
        if (planet.IsAlive() && planet.GetOwner() && planet.GetOwner()->GetStringID() == empire &&
            (!system || planet.GetSolarSystem() == system))
            visit(planet);
}

/// The solar system of that name, or null after the log line.
const cSolarSystem* FindSystemOrLog(const CString& name, const char* source)
{
    const cSolarSystem* system = FindNamed<cSolarSystem>(name);
    if (!system)
        LogEntityNotFound(name, source);
    return system;
}

/// The planet of that name, or null after the log line.
const cPlanet* FindPlanetOrLog(const CString& name, const char* source)
{
    const cPlanet* planet = FindNamed<cPlanet>(name);
    if (!planet)
        LogEntityNotFound(name, source);
    return planet;
}

/// The colony in the system that `better` prefers over the one chosen so far, the later among equals; empty for none.
CString ChooseColony(const CString& empire, const CString& systemName, const char* source,
                     const std::function<bool(float population, float chosen)>& better)
{
    CString chosenName;
    const cSolarSystem* system = FindSystemOrLog(systemName, source);
    if (!system)
        return chosenName;
    std::optional<float> chosen;
    ForEachColony(empire, system, [&](const cPlanet& planet) {
        if (!chosen || better(planet.m_Population, *chosen))
        {
            chosen = planet.m_Population;
            chosenName = planet.GetStringID();
        }
    });
    return chosenName;
}
} // namespace

bool cScriptGetAllColonies::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    int count = 0;
    ForEachColony(arguments[0].GetString(), nullptr, [&](const cPlanet&) { ++count; });
    result = static_cast<float>(count);
    return true;
}

bool cScriptGetSystemColonies::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    int count = 0;
    if (const cSolarSystem* system = FindSystemOrLog(arguments[1].GetString(), "Script/ScriptGetSystemColonies"))
        ForEachColony(arguments[0].GetString(), system, [&](const cPlanet&) { ++count; });
    result = static_cast<float>(count);
    return true;
}

bool cScriptGetPopSystem::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    float population = 0;
    if (const cSolarSystem* system = FindSystemOrLog(arguments[1].GetString(), "Script/ScriptGetPopSystem"))
        ForEachColony(arguments[0].GetString(), system,
                      [&](const cPlanet& planet) { population += planet.m_Population; });
    result = population;
    return true;
}

bool cScriptGetLargestColony::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    // The running best starts at 0, so a colony of no people is chosen too.
    result = ChooseColony(arguments[0].GetString(), arguments[1].GetString(), "Script/ScriptGetLargestColony",
                          [](float population, float chosen) { return population >= chosen; });
    return true;
}

bool cScriptGetSmallestColony::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    result = ChooseColony(arguments[0].GetString(), arguments[1].GetString(), "Script/ScriptGetSmallestColony",
                          [](float population, float chosen) { return population <= chosen; });
    return true;
}

bool cScriptGetPopulation::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    result = 0.0F;
    const CString& empireName = arguments[0].GetString();
    const CString& planetName = arguments[1].GetString();
    const cEmpire* empire = FindNamed<cEmpire>(empireName);
    if (!empire)
    {
        LogEntityNotFound(empireName, "Script/ScriptGetPopulation");
        return true;
    }
    const cPlanet* planet = FindNamed<cPlanet>(planetName);
    if (!planet || planet->GetOwner() != empire)
        LogEntityNotFound(planetName, "Script/ScriptGetPopulation");
    else
        result = planet->m_Population;
    return true;
}

bool cScriptGetMorPlanet::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    result = 0.0F;
    const CString& empireName = arguments[0].GetString();
    const CString& planetName = arguments[1].GetString();
    const cEmpire* empire = FindNamed<cEmpire>(empireName);
    const cPlanet* planet = FindNamed<cPlanet>(planetName);
    if (!planet)
    {
        ScriptRunLog.Write("Entity Not Found: \"%s\" %s", planetName, "Script/ScriptGetMorPlanet");
        return true;
    }
    result = planet->m_Morale;
    if (empire && planet->GetOwner() != empire)
        ScriptRunLog.Write("A %s Planet nem a %s Empire-e", planetName, empireName);
    return true;
}

bool cScriptGetDiseaseTime::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const cPlanet* planet = FindPlanetOrLog(arguments[0].GetString(), "Script/ScriptGetDiseaseTime");
    result = planet ? planet->m_DiseaseTime : 0.0F;
    return true;
}

bool cScriptGetPlanetRadius::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const cPlanet* planet = FindPlanetOrLog(arguments[0].GetString(), "Script/ScriptGetPlanetRadius");
    result = planet ? planet->GetRadius() : 0.0F;
    return true;
}

bool cScriptGetProductionCapacity::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const cPlanet* planet = FindPlanetOrLog(arguments[0].GetString(), "Script/ScriptGetProductionCapacity");
    result = planet ? planet->m_ProductionCapacity : 0.0F;
    return true;
}

bool cScriptGetOreContent::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const cMineableAsteroid* asteroid = FindNamed<cMineableAsteroid>(arguments[0].GetString());
    result = asteroid ? asteroid->m_Capacity : 0.0F;
    return true;
}

bool cScriptGetOreMined::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    const cEmpire* empire = FindNamed<cEmpire>(arguments[0].GetString());
    result = empire ? empire->m_OreMined : 0.0F;
    return true;
}
