#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// What a script hands from one empire to another. An empire or object that the script names and that does not exist
// changes nothing, without a word.

namespace OwnershipActions
{
void SetEntityOwner(eScriptForm form, const CString& identifier, const CString& empireName);
void SetPlanetOwner(eScriptForm, const CString& identifier, const CString& empireName);
} // namespace OwnershipActions

/// SETENTITYOWNER: hands a group, else a hero, a planet or any object in space to an empire. A group starts over for
/// its new owner's computer player, guarding where it stands. The function form also takes it out of its fleet, even
/// when its owner stays; the statement leaves a group that its empire already owns and that is in a fleet alone.
///
///     <command name="SETENTITYOWNER" entityid="'raiders'" empireid="'earthlings'"/>
using cScriptSetEntityOwner = tScriptAction<"SETENTITYOWNER", OwnershipActions::SetEntityOwner, "entityid", "empireid">;

/// SETPLANETOWNER: hands a planet to an empire, with what a change of owner brings; its rates go back to the rules'
/// even when the owner stays.
using cScriptSetPlanetOwner = tScriptAction<"SETPLANETOWNER", OwnershipActions::SetPlanetOwner, "planetid", "empireid">;
