#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

class cAIGroup;
class cGroup;

// What a script orders groups and other objects in space to do: move, stop, hold their speed, find their way, land,
// carry people, mine and stand still. The orders act at once on this machine's objects; scripts run alike on every
// machine, so no game message is sent. A group that a script orders is first taken from the computer player.

/// The group's record leaves its computer fleet, out of the fleet's own list too.
void LeaveComputerFleet(cAIGroup& ai);

/// Takes the group from the computer player: it leaves its fleet, and its record's mode and the mode it goes back to
/// become 0. A group without a record is left alone.
void TakeFromComputer(cGroup& group);

/// MOVEENTITY: sends a group, else any object in space, to a position. The function form also holds the group's
/// ships at speed 100; the statement's "speed" does so at its own speed (-1 gives the ships their own back), and
/// without it the speeds stay.
///
///     <command name="MOVEENTITY" entityid="'scouts'" position="[100, 0, 0]" speed="-1"/>
class cScriptMoveEntity : public cScriptCommand
{
public:
    static constexpr auto NAME = "MOVEENTITY";
    explicit cScriptMoveEntity(CScriptFunctions& registry);
    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;
};

/// MOVEENTITYINSTANT: puts a group with its ships, keeping their places in the formation, or any other object in
/// space, at a position at once. The statement's "targetentityid" is evaluated and not used.
class cScriptMoveEntityInstant : public tScriptForms<cScriptMoveEntityInstant, CString, tVec3<float>>
{
public:
    static constexpr auto NAME = "MOVEENTITYINSTANT";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"entityid", "position"};
    using tScriptForms::tScriptForms;
    void Execute(const cScriptParameters& parameters) override;
    void Run(const cValues& values, eScriptForm form);
};

namespace UnitOrderActions
{
void MoveEntityRelative(eScriptForm, const CString& identifier, const CString& targetIdentifier,
                        const tVec3<float>& offset);
void StopEntity(eScriptForm, const CString& identifier);
void SetLanding(eScriptForm, const CString& identifier, const CString& planetIdentifier);
void PopTransport(eScriptForm, const CString& identifier, const CString& planetIdentifier);
void MineAsteroid(eScriptForm, const CString& identifier, const CString& asteroidIdentifier);
} // namespace UnitOrderActions

/// MOVEENTITYRELATIVE: sends a group to the place of another object plus an offset, taken once.
using cScriptMoveEntityRelative =
    tScriptAction<"MOVEENTITYRELATIVE", UnitOrderActions::MoveEntityRelative, "entityid", "targetentityid", "offset">;

/// STOPENTITY: the group halts where it is, at its ships' own speed.
using cScriptStopEntity = tScriptAction<"STOPENTITY", UnitOrderActions::StopEntity, "entityid">;

/// SETENTITYMAXSPEED: holds a group's ships at a speed (-1 gives them their own back), or sets the speed of another
/// object's straight moves. The group gets no order.
class cScriptSetEntityMaxSpeed : public tScriptForms<cScriptSetEntityMaxSpeed, CString, float>
{
public:
    static constexpr auto NAME = "SETENTITYMAXSPEED";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"entityid", "speed"};
    using tScriptForms::tScriptForms;
    static cValues Defaults() { return {CString(), 100.0F}; }
    void Run(const cValues& values, eScriptForm form);
};

/// SETPATHFINDINGON and SETPATHFINDINGOFF: whether a group plans its way around obstacles.
template <bool On> class tScriptSetPathfinding : public tScriptForms<tScriptSetPathfinding<On>, CString>
{
public:
    static constexpr auto NAME = On ? "SETPATHFINDINGON" : "SETPATHFINDINGOFF";
    static constexpr std::array<std::string_view, 1> PARAMETERS = {"entityid"};
    using tScriptForms<tScriptSetPathfinding<On>, CString>::tScriptForms;
    void Run(const std::tuple<CString>& values, eScriptForm form);
};
using cScriptSetPathfindingOn = tScriptSetPathfinding<true>;
using cScriptSetPathfindingOff = tScriptSetPathfinding<false>;

/// STRANDEDENTITYON and STRANDEDENTITYOFF: a group's present ships stand still and repair nothing, or move again.
template <bool On> class tScriptStrandedEntity : public tScriptForms<tScriptStrandedEntity<On>, CString>
{
public:
    static constexpr auto NAME = On ? "STRANDEDENTITYON" : "STRANDEDENTITYOFF";
    static constexpr std::array<std::string_view, 1> PARAMETERS = {"entityid"};
    using tScriptForms<tScriptStrandedEntity<On>, CString>::tScriptForms;
    void Run(const std::tuple<CString>& values, eScriptForm form);
};
using cScriptStrandedEntityOn = tScriptStrandedEntity<true>;
using cScriptStrandedEntityOff = tScriptStrandedEntity<false>;

/// SETLANDING: the first ship of a group flies into a planet, any planet, and lands there.
using cScriptSetLanding = tScriptAction<"SETLANDING", UnitOrderActions::SetLanding, "entityid", "planetid">;

/// POPTRANSPORT: a group of transporters carries people to a planet of its owner that has room.
using cScriptPopTransport = tScriptAction<"POPTRANSPORT", UnitOrderActions::PopTransport, "entityid", "planetid">;

/// MINEASTEROID: a mining base deploys on an asteroid with ore that nobody works.
using cScriptMineAsteroid = tScriptAction<"MINEASTEROID", UnitOrderActions::MineAsteroid, "entityid", "targetentityid">;
