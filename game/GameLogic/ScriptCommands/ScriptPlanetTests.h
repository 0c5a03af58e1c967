#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// Tests of a planet and of a jump node. Function forms only.

namespace PlanetTestAnswers
{
bool IsMaxPopulation(const CString& planet);
bool IsEnableWormhole(const CString& node);
} // namespace PlanetTestAnswers

/// ISMAXPOPULATION(planet): its population equals its maximum exactly.
using cScriptIsMaxPopulation = tScriptAnswer<"ISMAXPOPULATION", PlanetTestAnswers::IsMaxPopulation>;
/// ISENABLEWORMHOLE(node): the jump node is active; false for no such node.
using cScriptIsEnableWormhole = tScriptAnswer<"ISENABLEWORMHOLE", PlanetTestAnswers::IsEnableWormhole>;
