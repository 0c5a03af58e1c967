#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// What a script does to the view and to the stillness of the world: which solar system the star map shows, which
// parts of the world stand frozen, and whether a system shows its radar ranges.

/// SETACTSOLARSYSTEM: the star map shows the solar system of that identifier. It changes only what this machine
/// shows. The statement's default is the shown system's index written as a number, as an identifier.
class cScriptSetActSolarSystem : public tScriptForms<cScriptSetActSolarSystem, CString>
{
public:
    static constexpr auto NAME = "SETACTSOLARSYSTEM";
    static constexpr std::array<std::string_view, 1> PARAMETERS = {"systemid"};
    using tScriptForms::tScriptForms;
    static cValues Defaults();
    void Run(const cValues& values, eScriptForm form);
};

namespace WorldViewActions
{
void SaveActSolarSystem(eScriptForm);
void LoadActSolarSystem(eScriptForm);
} // namespace WorldViewActions

/// SAVEACTSOLARSYSTEM: notes the shown solar system for the rest of the program's run, across levels and outside
/// any save.
using cScriptSaveActSolarSystem = tScriptAction<"SAVEACTSOLARSYSTEM", WorldViewActions::SaveActSolarSystem>;

/// LOADACTSOLARSYSTEM: shows the noted solar system again, as SETACTSOLARSYSTEM does; nothing before one is noted.
using cScriptLoadActSolarSystem = tScriptAction<"LOADACTSOLARSYSTEM", WorldViewActions::LoadActSolarSystem>;

/// SETWORLDOFF: freezes every object in space outside a sphere of one solar system, and every one of the other
/// systems: they cannot be attacked, and what moves stands still. The statement's default sphere is 1000 around the
/// origin of the shown system; in a network game, whose machines show what their players choose, the level's first
/// system, with a line in the script log.
///
///     <command name="SETWORLDOFF" systemid="'kesh'" position="[0, 0, 0]" distance="3000"/>
class cScriptSetWorldOff : public cScriptCommand
{
public:
    static constexpr auto NAME = "SETWORLDOFF";
    explicit cScriptSetWorldOff(CScriptFunctions& registry);
    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;
};

/// SETWORLDON: every frozen object in space thaws; a stranded one stays stranded while the scripted scene runs.
class cScriptSetWorldOn : public tScriptForms<cScriptSetWorldOn>
{
public:
    static constexpr auto NAME = "SETWORLDON";
    static constexpr std::array<std::string_view, 0> PARAMETERS = {};
    using tScriptForms::tScriptForms;
    void Run(const cValues& values, eScriptForm form);
};

/// SETRADARRANGESON and SETRADARRANGESOFF: whether the star map shows the radar ranges in a solar system, and
/// whether its groups look for each other by radar. The statement's default identifier is "0".
template <bool On> class tScriptSetRadarranges : public tScriptForms<tScriptSetRadarranges<On>, CString>
{
public:
    static constexpr auto NAME = On ? "SETRADARRANGESON" : "SETRADARRANGESOFF";
    static constexpr std::array<std::string_view, 1> PARAMETERS = {"systemid"};
    using tScriptForms<tScriptSetRadarranges<On>, CString>::tScriptForms;
    static std::tuple<CString> Defaults() { return {CString("0")}; }
    void Run(const std::tuple<CString>& values, eScriptForm form);
};
using cScriptSetRadarrangesOn = tScriptSetRadarranges<true>;
using cScriptSetRadarrangesOff = tScriptSetRadarranges<false>;

/// Forgets the solar system that SAVEACTSOLARSYSTEM noted.
void ForgetNotedSolarSystem();
