#pragma once

#include "game/Script/ScriptCommand.h"

/// GENERALMESSAGE: puts the text of an advisor message definition, with up to ten parameters in its ^0 to ^9
/// markers, on the general message line of the game screen; an empty identifier takes the line away. The statement
/// form can name an empire, and then shows the line only on the machine whose player leads it:
///
///     <command name="GENERALMESSAGE" messageid="'Pirates'" empireid="'Empire1'" param0="$fleet"/>
class cScriptGeneralMessage : public cScriptCommand
{
public:
    static constexpr auto NAME = "GENERALMESSAGE";

    static constexpr int PARAMETER_COUNT = 10;

    explicit cScriptGeneralMessage(CScriptFunctions& registry);

    /// The identifier and nine parameters; the eleventh argument is read by nothing, and parameter 9 stays empty.
    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;
};
