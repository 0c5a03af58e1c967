#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// Deploying groups: a base settles where it stands or goes to its target, a mine layer starts laying, a drone
// carrier is ordered to a position. They call the group and its controller directly, as the script runs on every
// machine, and leave the group in its computer player's fleet.

namespace DeploymentActions
{
void DeployEntityInstant(eScriptForm form, const CString& identifier);
void DeployMine(eScriptForm form, const CString& identifier, const tVec3<float>&);
void DeployDrone(eScriptForm form, const CString& identifier, const tVec3<float>& position);
} // namespace DeploymentActions

/// DEPLOYENTITYINSTANT: the group stops and every ship is deployed where it stands.
using cScriptDeployEntityInstant =
    tScriptAction<"DEPLOYENTITYINSTANT", DeploymentActions::DeployEntityInstant, "entityid">;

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
using cScriptDeployMine = tScriptAction<"DEPLOYMINE", DeploymentActions::DeployMine, "entityid", "position">;

/// DEPLOYDRONE (group, position): orders the group's drones out to the position. No controller takes that order, so
/// only what an order does to the computer player's record and the group's full speed come of it.
using cScriptDeployDrone = tScriptAction<"DEPLOYDRONE", DeploymentActions::DeployDrone, "entityid", "position">;
