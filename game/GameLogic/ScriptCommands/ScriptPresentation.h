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

namespace PresentationActions
{
void ChangeObjective(eScriptForm, const CString& given);
void EnableSpyInfo(eScriptForm, bool enabled);
} // namespace PresentationActions

/// CHANGEOBJECTIVE (message): the mission's objective becomes the advisor message of the identifier, after the
/// briefing, which stays first, and the advisor announces it ("ING_4"). An identifier without a message definition
/// is logged and leaves the briefing alone.
///
///     <command name="CHANGEOBJECTIVE" messageid="'Obj_Escort'"/>
using cScriptChangeObjective = tScriptAction<"CHANGEOBJECTIVE", PresentationActions::ChangeObjective, "messageid">;

/// ENABLESPYINFO (flag): whether the help screen offers its spying topic; the statement's absent "value" is false.
using cScriptEnableSpyInfo = tScriptAction<"ENABLESPYINFO", PresentationActions::EnableSpyInfo, "value">;

/// ENABLEDEMOMODELOGOS: the close of a demonstration: the music changes to a new track at once, at full volume,
/// and the game freezes for good.
class cScriptEnableDemoModeLogos : public cScriptCommand
{
public:
    static constexpr auto NAME = "ENABLEDEMOMODELOGOS";
    explicit cScriptEnableDemoModeLogos(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {None}) {}

    bool smtEvalFunc(std::span<const cScriptValue>, cScriptValue&) override;
    void Execute(const cScriptParameters&) override;
};
