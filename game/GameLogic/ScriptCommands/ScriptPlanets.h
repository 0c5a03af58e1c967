#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

class cPlanet;

// What a script changes of a planet or of an asteroid with ore: its type and look, its terraforming, its people and
// what it yields. Every planet command names the planet first in its function form.

namespace PlanetActions
{
void SetPlanetType(eScriptForm form, const CString& identifier, const CString& typeName, const CString& modelName);
void SetPlanetSurface(eScriptForm, const CString& identifier, const CString& surface);
void SetPopulation(eScriptForm form, const CString& empireName, const CString& identifier, float value);
void SetMineAbundance(eScriptForm, const CString& identifier, float value);
} // namespace PlanetActions

/// SETPLANETTYPE: another planet type with one of its looks, by name in any case, or a random ordinary one for an
/// empty name. The function form writes its arguments to the network trace. In a network game an unknown type or
/// look is told in the script log, and an unknown look becomes a random one, without the warning that stops a game.
using cScriptSetPlanetType =
    tScriptAction<"SETPLANETTYPE", PlanetActions::SetPlanetType, "planetid", "typeid", "modelid">;

/// SETPLANETSURFACE: another planet type, keeping the look.
using cScriptSetPlanetSurface =
    tScriptAction<"SETPLANETSURFACE", PlanetActions::SetPlanetSurface, "planetid", "surface">;

/// TERRAFORM and REVERSETERRAFORM: one step up or down the terraforming ladder of the owner's race.
template <bool Forward> class tScriptTerraform : public tScriptForms<tScriptTerraform<Forward>, CString>
{
public:
    static constexpr auto NAME = Forward ? "TERRAFORM" : "REVERSETERRAFORM";
    static constexpr std::array<std::string_view, 1> PARAMETERS = {"entityid"};
    using tScriptForms<tScriptTerraform<Forward>, CString>::tScriptForms;
    void Run(const std::tuple<CString>& values, eScriptForm form);
};
using cScriptTerraform = tScriptTerraform<true>;
using cScriptReverseTerraform = tScriptTerraform<false>;

/// SETPOPULATION: the people of a planet of the empire, stored as given. The first planet of the name that lives
/// counts; one of another owner is told, in the script log by the function form, in the trace by the statement.
using cScriptSetPopulation =
    tScriptAction<"SETPOPULATION", PlanetActions::SetPopulation, "empireid", "planetid", "value">;

/// SETPOPGROWTHPLANET, SETPRODBONUSPLANET and SETMORAL: one number of a planet, stored as given, without limits.
template <class Row> class tScriptSetPlanetValue : public tScriptForms<tScriptSetPlanetValue<Row>, CString, float>
{
public:
    static constexpr auto NAME = Row::NAME;
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"planetid", "value"};
    using tScriptForms<tScriptSetPlanetValue<Row>, CString, float>::tScriptForms;
    void Run(const std::tuple<CString, float>& values, eScriptForm form);
};

struct cPopulationGrowthBonusRow
{
    static constexpr auto NAME = "SETPOPGROWTHPLANET";
    static float& Of(cPlanet& planet);
};
struct cProductionBonusRow
{
    static constexpr auto NAME = "SETPRODBONUSPLANET";
    static float& Of(cPlanet& planet);
};
struct cMoraleRow
{
    static constexpr auto NAME = "SETMORAL";
    static float& Of(cPlanet& planet);
};
using cScriptSetPopGrowthPlanet = tScriptSetPlanetValue<cPopulationGrowthBonusRow>;
using cScriptSetProdBonusPlanet = tScriptSetPlanetValue<cProductionBonusRow>;
using cScriptSetMoral = tScriptSetPlanetValue<cMoraleRow>;

/// SETMINEABUNDANCE: how much ore an asteroid still holds.
using cScriptSetMineAbundance = tScriptAction<"SETMINEABUNDANCE", PlanetActions::SetMineAbundance, "entityid", "value">;
