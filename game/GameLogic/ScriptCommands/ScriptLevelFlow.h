#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// How a script steers the course of the game: winning, pausing, starting the level again and choosing the level
// that follows.

/// WIN: the level is won, with the advisor message whose text the mission-end screen shows. The statement marks
/// every empire as a winner, or only the one it names, which ends the level only when it is the player's; an empty
/// message is "EMPTY". The function form always ends the level, marks nobody, and leaves at once, without the
/// screen, when its message is empty.
///
///     <command name="WIN" message="'ING_11'" empireid="'earthlings'"/>     WIN("ING_11", "")
class cScriptWin : public tScriptForms<cScriptWin, CString, CString>
{
public:
    static constexpr auto NAME = "WIN";
    static constexpr auto DEFAULT_MESSAGE = "EMPTY";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"message", "empireid"};
    using tScriptForms::tScriptForms;
    void Run(const cValues& values, eScriptForm form);
};

namespace LevelFlowActions
{
void Pause(eScriptForm);
void RestartLevel(eScriptForm);
void SetNextScenario(eScriptForm, const CString& levelName);
} // namespace LevelFlowActions

/// PAUSE: the game pauses as for the menu, on every machine alike; only the menu, the network's pause or the end of
/// the level lifts it.
using cScriptPause = tScriptAction<"PAUSE", LevelFlowActions::Pause>;

/// RESTARTLEVEL: the level starts again from its file, with its game mode and the campaign's difficulty, once the
/// running script has returned; the campaign's slots and saved variables stay.
using cScriptRestartLevel = tScriptAction<"RESTARTLEVEL", LevelFlowActions::RestartLevel>;

/// SETNEXTSCENARIO: the level that the campaign goes on with, a directory of game_inf/Levels. A name with a folder
/// or a way up in it is refused with a line in the script log, and no level follows.
using cScriptSetNextScenario = tScriptAction<"SETNEXTSCENARIO", LevelFlowActions::SetNextScenario, "scenarioid">;

/// MESSAGE: queues an advisor message for the player, with ten texts for its markers ^0 to ^9. The statement can
/// name the empire that it is for, and then every machine records it while only that empire's player sees it; in
/// the statement a text "-* Elhagyhato *-" of ^1 to ^9 stands for nothing. The function form fills ^0 to ^8 from
/// its arguments 2 to 10 and leaves ^9 empty. While the scripted scene runs the message is urgent.
///
///     <command name="MESSAGE" messageid="'Pirates'" empireid="'earthlings'" param0="$fleet"/>
class cScriptMessage : public cScriptCommand
{
public:
    static constexpr auto NAME = "MESSAGE";

    explicit cScriptMessage(CScriptFunctions& registry);
    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;
};
