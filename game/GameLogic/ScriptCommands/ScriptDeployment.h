#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// Deploying groups: a base settles where it stands or goes to its target, a mine layer starts laying, a drone
// carrier is ordered to a position. They call the group and its controller directly, as the script runs on every
// machine, and leave the group in its computer player's fleet.

/// DEPLOYENTITYINSTANT: the group stops and every ship is deployed where it stands.
class cScriptDeployEntityInstant : public tScriptForms<cScriptDeployEntityInstant, CString>
{
public:
    static constexpr auto NAME = "DEPLOYENTITYINSTANT";
    static constexpr auto UNIT = "Script/ScriptDeployEntityInstant";
    static constexpr std::array<std::string_view, 1> PARAMETERS = {"entityid"};
    using tScriptForms::tScriptForms;

    void Run(const cValues& values, eScriptForm form);
};

/// DEPLOYENTITY (group, target): a military base deploys where it stands (statement), a mine base goes to deploy on
/// the target, a mineable asteroid. The function form first wants the target and a group with ships that can deploy
/// itself; a military base then deploys on the target, a planet, when its controller takes that. Each outcome has
/// its line, in the run log, or in the script log for the statement's misses.
///
///     <command name="DEPLOYENTITY" entityid="'Miners'" targetentityid="'Ore1'"/>
class cScriptDeployEntity : public cScriptCommand
{
public:
    static constexpr auto NAME = "DEPLOYENTITY";
    explicit cScriptDeployEntity(CScriptFunctions& registry);

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;
};

/// DEPLOYMINE (group, position): the group starts laying mines by its own rules; the position is read and not used.
class cScriptDeployMine : public tScriptForms<cScriptDeployMine, CString, tVec3<float>>
{
public:
    static constexpr auto NAME = "DEPLOYMINE";
    static constexpr auto UNIT = "Script/ScriptDeployMine";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"entityid", "position"};
    using tScriptForms::tScriptForms;

    void Run(const cValues& values, eScriptForm form);
};

/// DEPLOYDRONE (group, position): orders the group's drones out to the position. No controller takes that order, so
/// only what an order does to the computer player's record and the group's full speed come of it.
class cScriptDeployDrone : public tScriptForms<cScriptDeployDrone, CString, tVec3<float>>
{
public:
    static constexpr auto NAME = "DEPLOYDRONE";
    static constexpr auto UNIT = "Script/ScriptDeployDrone";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"entityid", "position"};
    using tScriptForms::tScriptForms;

    void Run(const cValues& values, eScriptForm form);
};
