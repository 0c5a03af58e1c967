#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// Tests of entities and groups in space. Function forms only.

namespace GroupAnswers
{
bool IsDeployed(const CString& group);
bool IsSelected(const CString& name);
bool IsSigned(const CString& group);
bool IsSignedAll(const CString& name);
bool IsUnderProduction(const CString& group);
bool IsInBattle(const CString& name);
bool IsTravelling(const CString& name);
bool IsTravellingIn(const CString& name, const CString& node);
bool IsEnemyDetectedIn(const CString& name, float radius);
bool IsEntityDetectedIn(const tVec3<float>& position, float radius, const CString& empire, const CString& system);
} // namespace GroupAnswers

/// ISDEPLOYED(group): the group is deployed.
using cScriptIsDeployed = tScriptAnswer<"ISDEPLOYED", GroupAnswers::IsDeployed>;
/// ISSELECTED(name): the star map's selection holds the space entity. This machine's own answer.
using cScriptIsSelected = tScriptAnswer<"ISSELECTED", GroupAnswers::IsSelected>;
/// ISSIGNED(group): the group is marked.
using cScriptIsSigned = tScriptAnswer<"ISSIGNED", GroupAnswers::IsSigned>;
/// ISSIGNEDALL(name): the space entity is marked.
using cScriptIsSignedAll = tScriptAnswer<"ISSIGNEDALL", GroupAnswers::IsSignedAll>;
/// ISUNDERPRODUCTION(group): the group is where a planet's production gathers.
using cScriptIsUnderProduction = tScriptAnswer<"ISUNDERPRODUCTION", GroupAnswers::IsUnderProduction>;
/// ISINBATTLE(name): a group or a planet is in battle, or of an empire any of its groups or active planets.
using cScriptIsInBattle = tScriptAnswer<"ISINBATTLE", GroupAnswers::IsInBattle>;
/// ISTRAVELLING(name): a ship or group of that identifier is on its way through a jump node.
using cScriptIsTravelling = tScriptAnswer<"ISTRAVELLING", GroupAnswers::IsTravelling>;
/// ISTRAVELLINGIN(name, node): the same through that jump node.
using cScriptIsTravellingIn = tScriptAnswer<"ISTRAVELLINGIN", GroupAnswers::IsTravellingIn>;
/// ISENEMYDETECTEDIN(name, radius): an operational group of an empire at war with the entity's owner is within the
/// radius of it.
using cScriptIsEnemyDetectedIn = tScriptAnswer<"ISENEMYDETECTEDIN", GroupAnswers::IsEnemyDetectedIn>;
/// ISENTITYDETECTEDIN(position, radius, empire, system): the empire owns something in space within the radius of the
/// position in that solar system; groups count while operational.
using cScriptIsEntityDetectedIn = tScriptAnswer<"ISENTITYDETECTEDIN", GroupAnswers::IsEntityDetectedIn>;
