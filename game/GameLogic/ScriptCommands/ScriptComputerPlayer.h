#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// Handing groups, planets and empires to the computer player and back, and steering what it does with one group or
// one empire. They change flags of the objects and of their computer-player records, which the computer player reads
// on its own ticks. Lookups are plain, so a destroyed or hidden object of the name is changed too; an object without
// its computer-player record is left alone.

/// AICONTROLOFF and AICONTROLON: a group, else a planet, else an empire of the name is kept from or given back to
/// its computer player. For an empire that only pauses or resumes its computer player; who plays it stays. The
/// statement form of AICONTROLON also ends a group's scripted order, so its computer player takes it back.
///
///     <command name="AICONTROLOFF" entityid="'Wing1'"/>
template <bool Off> class tScriptAIControl : public tScriptForms<tScriptAIControl<Off>, CString>
{
public:
    static constexpr auto NAME = Off ? "AICONTROLOFF" : "AICONTROLON";
    static constexpr std::array<std::string_view, 1> PARAMETERS = {"entityid"};
    using tScriptForms<tScriptAIControl<Off>, CString>::tScriptForms;

    void Run(const typename tScriptAIControl::cValues& values, eScriptForm form);
};
using cScriptAIControlOff = tScriptAIControl<true>;
using cScriptAIControlOn = tScriptAIControl<false>;

/// EMPIREAICONTROLOFF and EMPIREAICONTROLON: the empire becomes a human player's, or a computer player's, with the
/// difficulty values of its new kind.
template <bool Off> class tScriptEmpireAIControl : public tScriptForms<tScriptEmpireAIControl<Off>, CString>
{
public:
    static constexpr auto NAME = Off ? "EMPIREAICONTROLOFF" : "EMPIREAICONTROLON";
    static constexpr std::array<std::string_view, 1> PARAMETERS = {"empireid"};
    using tScriptForms<tScriptEmpireAIControl<Off>, CString>::tScriptForms;

    void Run(const typename tScriptEmpireAIControl::cValues& values, eScriptForm form);
};
using cScriptEmpireAIControlOff = tScriptEmpireAIControl<true>;
using cScriptEmpireAIControlOn = tScriptEmpireAIControl<false>;

/// AIADDPATROLPOS: appends a point to a group's patrol, which it walks in its patrol modes, and ends its scripted
/// order.
class cScriptAIAddPatrolPos : public tScriptForms<cScriptAIAddPatrolPos, CString, tVec3<float>>
{
public:
    static constexpr auto NAME = "AIADDPATROLPOS";
    static constexpr auto UNIT = "Script/ScriptAIAddPatrolPos";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"entityid", "pos"};
    using tScriptForms::tScriptForms;

    void Run(const cValues& values, eScriptForm form);
};

/// AISETDISTANCE: the radius that a group keeps to while guarding (2000 when the statement leaves it out), and the
/// end of its scripted order.
class cScriptAISetDistance : public tScriptForms<cScriptAISetDistance, CString, float>
{
public:
    static constexpr auto NAME = "AISETDISTANCE";
    static constexpr auto UNIT = "Script/ScriptAISetDistance";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"entityid", "distance"};
    using tScriptForms::tScriptForms;

    static cValues Defaults();
    void Run(const cValues& values, eScriptForm form);
};

/// AISETMODE (name, mode, target): the task of a group's computer player, else of an empire's.
///
/// | mode | a group | an empire |
/// |---|---|---|
/// | 0 | no task | mode 0 |
/// | 1 | guard its position | guard the target solar system |
/// | 2 | guard the target object | guard the target object |
/// | 3 | patrol in a loop | occupy the target solar system |
/// | 4, 5, 6 | attack, attack mode 1, 0, 2, in its fleet | attack, attack mode 1, 0, 2 |
/// | 7 | patrol back and forth | occupation |
/// | 8 | | attack the target empire |
///
/// A group leaves its fleet for every task but attacking, and its scripted order ends; the statement also clears its
/// mark as new to the computer player. The statement keeps an empire's story mode on, the function form turns it
/// off.
class cScriptAISetMode : public tScriptForms<cScriptAISetMode, CString, int, CString>
{
public:
    static constexpr auto NAME = "AISETMODE";
    static constexpr auto UNIT = "Script/ScriptAISetMode";
    static constexpr std::array<std::string_view, 3> PARAMETERS = {"entityid", "mode", "targetentityid"};
    using tScriptForms::tScriptForms;

    void Run(const cValues& values, eScriptForm form);
};
