#pragma once

#include "game/Script/ScriptCommand.h"

// Tests of a planet and of a jump node. Function forms only.

/// ISMAXPOPULATION(planet): its population equals its maximum exactly.
class cScriptIsMaxPopulation : public cScriptCommand
{
public:
    static constexpr auto NAME = "ISMAXPOPULATION";
    explicit cScriptIsMaxPopulation(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Bool, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// ISENABLEWORMHOLE(node): the jump node is active; false for no such node.
class cScriptIsEnableWormhole : public cScriptCommand
{
public:
    static constexpr auto NAME = "ISENABLEWORMHOLE";
    explicit cScriptIsEnableWormhole(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Bool, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};
