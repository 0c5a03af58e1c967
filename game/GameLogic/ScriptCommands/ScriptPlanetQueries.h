#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// What mission scripts ask about planets and colonies. A colony is a planet that the empire owns, found by the
// identifier of its owner. Function forms only.

namespace PlanetAnswers
{
float AllColonies(const CString& empire);
float SystemColonies(const CString& empire, const CString& system);
float SystemPopulation(const CString& empire, const CString& system);
CString LargestColony(const CString& empire, const CString& system);
CString SmallestColony(const CString& empire, const CString& system);
float Population(const CString& empire, const CString& planet);
float Morale(const CString& empire, const CString& planet);
float DiseaseTime(const CString& planet);
float PlanetRadius(const CString& planet);
float ProductionCapacity(const CString& planet);
float OreContent(const CString& asteroid);
float OreMined(const CString& empire);
} // namespace PlanetAnswers

/// GETALLCOLONIES(empire): its colonies in every solar system.
using cScriptGetAllColonies = tScriptAnswer<"GETALLCOLONIES", PlanetAnswers::AllColonies>;
/// GETSYSTEMCOLONIES(empire, system): its colonies in that solar system.
using cScriptGetSystemColonies = tScriptAnswer<"GETSYSTEMCOLONIES", PlanetAnswers::SystemColonies>;
/// GETPOPSYSTEM(empire, system): the people of those colonies.
using cScriptGetPopSystem = tScriptAnswer<"GETPOPSYSTEM", PlanetAnswers::SystemPopulation>;
/// GETLARGESTCOLONY(empire, system): the most populous of those colonies, the last among equals.
using cScriptGetLargestColony = tScriptAnswer<"GETLARGESTCOLONY", PlanetAnswers::LargestColony>;
/// GETSMALLESTCOLONY(empire, system): the least populous, the last among equals.
using cScriptGetSmallestColony = tScriptAnswer<"GETSMALLESTCOLONY", PlanetAnswers::SmallestColony>;
/// GETPOPPLANET(empire, planet): the planet's population, for its owner only.
using cScriptGetPopulation = tScriptAnswer<"GETPOPPLANET", PlanetAnswers::Population>;
/// GETMORPLANET(empire, planet): the planet's morale, whoever owns it.
using cScriptGetMorPlanet = tScriptAnswer<"GETMORPLANET", PlanetAnswers::Morale>;
/// GETDISEASETIME(planet): how long its disease lasts yet.
using cScriptGetDiseaseTime = tScriptAnswer<"GETDISEASETIME", PlanetAnswers::DiseaseTime>;
/// GETPLANETRADIUS(planet): its radius.
using cScriptGetPlanetRadius = tScriptAnswer<"GETPLANETRADIUS", PlanetAnswers::PlanetRadius>;
/// GETPRODUCTIONCAPACITY(planet): its production capacity.
using cScriptGetProductionCapacity = tScriptAnswer<"GETPRODUCTIONCAPACITY", PlanetAnswers::ProductionCapacity>;
/// GETORECONTENT(asteroid): the ore a mineable asteroid holds yet.
using cScriptGetOreContent = tScriptAnswer<"GETORECONTENT", PlanetAnswers::OreContent>;
/// GETOREMINED(empire): the ore the empire has mined.
using cScriptGetOreMined = tScriptAnswer<"GETOREMINED", PlanetAnswers::OreMined>;
