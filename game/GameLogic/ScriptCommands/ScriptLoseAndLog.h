#pragma once

#include "game/Script/ScriptCommand.h"

/// LOSE: the level is lost, or one empire leaves the game. Without an empire every winner mark goes and the
/// mission-end screen opens in its lose mode with the advisor message (EMPTY by default). An empire named loses its
/// active ships at once and its active planets to the ownerless empire; the level ends only if it is the player's.
///
///     <command name="LOSE" message="'ING_10'" empireid="'Empire2'"/>
class cScriptLose : public cScriptCommand
{
public:
    static constexpr auto NAME = "LOSE";
    static constexpr auto DEFAULT_MESSAGE = "EMPTY";

    explicit cScriptLose(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {None, String, String}) {}

    /// Ends the level with the message; an empty one leaves for the menu. The second argument is read by nothing.
    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;
};

/// LOG: writes a line of the script's to the script run log and shows it as a white system message. The first
/// "%s" of the text takes the second; nothing else in either is read as a format.
///
///     <command name="LOG" messageid="'Wave %s'" param0="$wave"/>
class cScriptLog : public cScriptCommand
{
public:
    static constexpr auto NAME = "LOG";

    explicit cScriptLog(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {None, String, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    /// Without "param0" the text stands as it is, its marker too.
    void Execute(const cScriptParameters& parameters) override;
};
