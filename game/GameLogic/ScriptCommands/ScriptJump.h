#pragma once

#include "game/Script/ScriptCommand.h"

// Jumps for mission scripts.

/// JUMP: takes a group from the computer player's fleet, leaves its AI in story mode and orders it through a jump node,
/// on this machine directly. The function form empties its target lists first, the statement form clears New4AI.
class cScriptJump : public cScriptCommand
{
public:
    static constexpr auto NAME = "JUMP";
    explicit cScriptJump(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {None, String, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;
};
