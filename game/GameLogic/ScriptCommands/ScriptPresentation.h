#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// What the player is shown rather than the world: the objective, the spying help topic, the closing freeze.

/// BEEP: does nothing, in either form; older scripts call it.
class cScriptBeep : public cScriptCommand
{
public:
    static constexpr auto NAME = "BEEP";
    explicit cScriptBeep(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {None}) {}
};
