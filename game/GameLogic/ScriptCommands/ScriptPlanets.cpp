#include "game/GameLogic/ScriptCommands/ScriptPlanets.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"

#include <algorithm>

namespace
{
/// In a network game a warning box would stop every machine; there the script log hears of what is unknown, and
/// an unknown look becomes a random one as the box would have left it. False when the type is unknown.
bool CheckTypeForNetwork(const CString& typeName, CString& modelName)
{
    if (cGame::IsSinglePlayer())
        return true;
    const cPlanetType* type = cPlanetType::FindByName(typeName);
    if (!type)
    {
        ScriptLog.Write("SetPlanetType: there is no planet type \"%s\"", typeName);
        return false;
    }
    const bool known = modelName.IsEmpty() ||
                       std::ranges::any_of(type->m_PlanetModelInfos, [&modelName](const cPlanetModelInfo& info) {
                           return StringEqualsNoCase(info.m_Name, modelName);
                       });
    if (!known)
    {
        ScriptLog.Write("SetPlanetType: the planet type \"%s\" has no look \"%s\"", typeName, modelName);
        modelName.Empty();
    }
    return true;
}
} // namespace

void PlanetActions::SetPlanetType(eScriptForm form, const CString& identifier, const CString& typeName,
                                  const CString& modelName)
{
    cPlanet* planet = FindNamed<cPlanet>(identifier);
    if (!planet)
        return;
    CString model = modelName;
    if (CheckTypeForNetwork(typeName, model))
        planet->SetPlanetType(typeName, model);
    if (form == eScriptForm::Function)
        MultiLog.Write("SetPlanetType --- PlanetID: %s TypeID: %s ModelID: %s", identifier, typeName, modelName);
}

void PlanetActions::SetPlanetSurface(eScriptForm, const CString& identifier, const CString& surface)
{
    cPlanetType* type = FindNamed<cPlanetType>(surface);
    cPlanet* planet = type ? FindNamed<cPlanet>(identifier) : nullptr;
    if (planet)
        planet->m_PlanetType = type;
}

template <bool Forward> void tScriptTerraform<Forward>::Run(const std::tuple<CString>& values, eScriptForm)
{
    if (cPlanet* planet = FindNamed<cPlanet>(std::get<0>(values)))
        planet->ChangePlanetType(Forward, 1);
}

template class tScriptTerraform<true>;
template class tScriptTerraform<false>;

void PlanetActions::SetPopulation(eScriptForm form, const CString& empireName, const CString& identifier, float value)
{
    const cEmpire* empire = FindNamed<cEmpire>(empireName);
    if (!empire)
        return;
    cPlanet* planet = FindLiveNamed<cPlanet>(identifier);
    if (planet && planet->GetOwner() == empire)
    {
        planet->m_Population = value;
        return;
    }
    (form == eScriptForm::Function ? ScriptLog : ScriptRunLog)
        .Write("A %s Planet nem a %s Empire-e", identifier, empireName);
}

float& cPopulationGrowthBonusRow::Of(cPlanet& planet)
{
    return planet.m_PopulationGrowthBonus;
}

float& cProductionBonusRow::Of(cPlanet& planet)
{
    return planet.m_ProductionCapacityBonus;
}

float& cMoraleRow::Of(cPlanet& planet)
{
    return planet.m_Morale;
}

template <class Row> void tScriptSetPlanetValue<Row>::Run(const std::tuple<CString, float>& values, eScriptForm)
{
    if (cPlanet* planet = FindNamed<cPlanet>(std::get<0>(values)))
        Row::Of(*planet) = std::get<1>(values);
}

template class tScriptSetPlanetValue<cPopulationGrowthBonusRow>;
template class tScriptSetPlanetValue<cProductionBonusRow>;
template class tScriptSetPlanetValue<cMoraleRow>;

void PlanetActions::SetMineAbundance(eScriptForm, const CString& identifier, float value)
{
    if (cMineableAsteroid* asteroid = FindNamed<cMineableAsteroid>(identifier))
        asteroid->m_Capacity = value;
}
