#pragma once

#include "game/Script/ScriptCommand.h"

// A name for a mission script to give.

/// GENERATENAME(type, kind): a name of the name generator's type, translated. Kind 1, 2 or 3 draws again, up to 50
/// times in all, while a living hero, group or empire bears it; any other kind takes the first. Function form only.
class cScriptGenerateName : public cScriptCommand
{
public:
    static constexpr auto NAME = "GENERATENAME";
    explicit cScriptGenerateName(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {String, String, Number})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};
