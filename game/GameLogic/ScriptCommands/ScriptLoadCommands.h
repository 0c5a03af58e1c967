#pragma once

#include "game/Script/ScriptCommand.h"

// What an earlier mission stored in the campaign, brought back.

/// LOADVARIABLE: the saved variable of that name gets its value back in this script. The value is set as it was saved,
/// never run as an expression.
class cScriptLoadVariable : public cScriptCommand
{
public:
    static constexpr auto NAME = "LOADVARIABLE";
    explicit cScriptLoadVariable(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {None, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;
};

/// LOADSYSTEM: restores a solar system from a numbered slot of the campaign.
class cScriptLoadSystem : public cScriptCommand
{
public:
    static constexpr auto NAME = "LOADSYSTEM";
    explicit cScriptLoadSystem(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {None, String, Number}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;
};
