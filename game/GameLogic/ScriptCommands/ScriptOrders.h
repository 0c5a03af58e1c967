#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

class cGroup;
class cSpaceEntity;

// Orders that a script gives a group as a player would: attack, follow, colonise. Once the group and its target are
// found, the group leaves its computer player's fleet with no task, and the group's controller is told directly,
// on every machine alike as the script runs there; whether it takes the order is the controller's test, which the
// command does not see. An attack also puts the computer player into its attack mode for the group, holds it to the
// order and clears the group's mark as new to it.

/// Gives the group the order with the target, with what goes with it (above). For the commands of this folder.
void GiveScriptOrder(cGroup& group, int command, cSpaceEntity& target);

namespace OrderActions
{
void AttackEnemyIn(eScriptForm form, const CString& identifier, float distance);
void Colonize(eScriptForm form, const CString& groupName, const CString& planetName);
void Follow(eScriptForm form, const CString& groupName, const CString& leaderName);
} // namespace OrderActions

/// ATTACKENEMYIN (group, distance): the group attacks the last group in its solar system's list of the computer
/// player that belongs to an empire at war with it, stands within the distance and that the controller would take
/// as a target. The statement logs the target it chose.
///
///     <command name="ATTACKENEMYIN" entityid="'Wing1'" distance="3000"/>
using cScriptAttackEnemyIn = tScriptAction<"ATTACKENEMYIN", OrderActions::AttackEnemyIn, "entityid", "distance">;

/// ATTACKENTITY (group, target): the group attacks an object in space. The statement's "weapontarget" 1, 2 or 3
/// aims the group's weapons at the hull, the weapons or the drives; another value leaves the aim.
///
///     <command name="ATTACKENTITY" entityid="'Wing1'" targetentityid="'Pirates'" weapontarget="3"/>
class cScriptAttackEntity : public cScriptCommand
{
public:
    static constexpr auto NAME = "ATTACKENTITY";
    static constexpr auto UNIT = "Script/ScriptAttackEntity";
    explicit cScriptAttackEntity(CScriptFunctions& registry);

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;
};

/// COLONIZE (group, planet): the group colonises the planet. Both forms log what they do not find.
using cScriptColonize = tScriptAction<"COLONIZE", OrderActions::Colonize, "entityid", "planetid">;

/// FOLLOW (group, leader): the group escorts another group.
using cScriptFollow = tScriptAction<"FOLLOW", OrderActions::Follow, "entityid", "targetentityid">;
