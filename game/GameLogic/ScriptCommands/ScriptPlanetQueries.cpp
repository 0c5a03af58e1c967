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

float PlanetAnswers::AllColonies(const CString& empire)
{
    int count = 0;
    ForEachColony(empire, nullptr, [&](const cPlanet&) { ++count; });
    return static_cast<float>(count);
}

float PlanetAnswers::SystemColonies(const CString& empire, const CString& systemName)
{
    int count = 0;
    if (const cSolarSystem* system = FindSystemOrLog(systemName, "Script/ScriptGetSystemColonies"))
        ForEachColony(empire, system, [&](const cPlanet&) { ++count; });
    return static_cast<float>(count);
}

float PlanetAnswers::SystemPopulation(const CString& empire, const CString& systemName)
{
    float population = 0;
    if (const cSolarSystem* system = FindSystemOrLog(systemName, "Script/ScriptGetPopSystem"))
        ForEachColony(empire, system, [&](const cPlanet& planet) { population += planet.m_Population; });
    return population;
}

CString PlanetAnswers::LargestColony(const CString& empire, const CString& system)
{
    // The running best starts at 0, so a colony of no people is chosen too.
    return ChooseColony(empire, system, "Script/ScriptGetLargestColony",
                        [](float population, float chosen) { return population >= chosen; });
}

CString PlanetAnswers::SmallestColony(const CString& empire, const CString& system)
{
    return ChooseColony(empire, system, "Script/ScriptGetSmallestColony",
                        [](float population, float chosen) { return population <= chosen; });
}

float PlanetAnswers::Population(const CString& empireName, const CString& planetName)
{
    const cEmpire* empire = FindNamed<cEmpire>(empireName);
    if (!empire)
    {
        LogEntityNotFound(empireName, "Script/ScriptGetPopulation");
        return 0;
    }
    const cPlanet* planet = FindNamed<cPlanet>(planetName);
    if (!planet || planet->GetOwner() != empire)
    {
        LogEntityNotFound(planetName, "Script/ScriptGetPopulation");
        return 0;
    }
    return planet->m_Population;
}

float PlanetAnswers::Morale(const CString& empireName, const CString& planetName)
{
    const cEmpire* empire = FindNamed<cEmpire>(empireName);
    const cPlanet* planet = FindNamed<cPlanet>(planetName);
    if (!planet)
    {
        ScriptRunLog.Write("Entity Not Found: \"%s\" %s", planetName, "Script/ScriptGetMorPlanet");
        return 0;
    }
    if (empire && planet->GetOwner() != empire)
        ScriptRunLog.Write("A %s Planet nem a %s Empire-e", planetName, empireName);
    return planet->m_Morale;
}

float PlanetAnswers::DiseaseTime(const CString& planetName)
{
    const cPlanet* planet = FindPlanetOrLog(planetName, "Script/ScriptGetDiseaseTime");
    return planet ? planet->m_DiseaseTime : 0.0F;
}

float PlanetAnswers::PlanetRadius(const CString& planetName)
{
    const cPlanet* planet = FindPlanetOrLog(planetName, "Script/ScriptGetPlanetRadius");
    return planet ? planet->GetRadius() : 0.0F;
}

float PlanetAnswers::ProductionCapacity(const CString& planetName)
{
    const cPlanet* planet = FindPlanetOrLog(planetName, "Script/ScriptGetProductionCapacity");
    return planet ? planet->m_ProductionCapacity : 0.0F;
}

float PlanetAnswers::OreContent(const CString& asteroidName)
{
    const cMineableAsteroid* asteroid = FindNamed<cMineableAsteroid>(asteroidName);
    return asteroid ? asteroid->m_Capacity : 0.0F;
}

float PlanetAnswers::OreMined(const CString& empireName)
{
    const cEmpire* empire = FindNamed<cEmpire>(empireName);
    return empire ? empire->m_OreMined : 0.0F;
}
