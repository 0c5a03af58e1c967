#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// What a script grants to an empire, a planet, a group or a hero. An identifier that names nothing changes nothing;
// the statement form then writes the script log's "Entity Not Found" line, the function form as a rule nothing.

namespace GrantActions
{
void AddMoney(eScriptForm form, const CString& identifier, float amount);
void AddResearchPoints(eScriptForm form, const CString& identifier, float points);
void CheatResearchInventions(eScriptForm form, const CString& identifier, float points);
void AddPopulation(eScriptForm form, const CString& empireIdentifier, const CString& planetIdentifier, float amount);
void AddHeroXp(eScriptForm form, const CString& identifier, int amount);
void AddXp(eScriptForm form, const CString& identifier, int amount);
void AssignHero(eScriptForm form, const CString& heroIdentifier, const CString& targetIdentifier);
void AddHeroSkill(eScriptForm form, const CString& identifier, float);
} // namespace GrantActions

/// ADDMONEY: adds money to an empire (a negative amount takes it away), counted as the script's, at once. The
/// empire is looked up alive; the statement prints its identifier in lower case when it names none.
///
///     <command name="ADDMONEY" empireid="'earthlings'" value="500"/>     ADDMONEY("earthlings", 500)
using cScriptAddMoney = tScriptAction<"ADDMONEY", GrantActions::AddMoney, "empireid", "value">;

/// ADDRESEARCHPOINTS: adds research points to an empire; the statement prints its identifier in lower case when it
/// names none.
///
///     <command name="ADDRESEARCHPOINTS" empireid="'earthlings'" points="40"/>
using cScriptAddResearchPoints =
    tScriptAction<"ADDRESEARCHPOINTS", GrantActions::AddResearchPoints, "empireid", "points">;

/// CHEATRESEARCHINVENTIONS: a computer empire completes research worth the points, as its computer player would
/// choose it. An empire of no computer player is left alone. Both forms log an empire that is not there.
using cScriptCheatResearchInventions =
    tScriptAction<"CHEATRESEARCHINVENTIONS", GrantActions::CheatResearchInventions, "empireid", "points">;

/// ADDPOPULATION: adds population to a planet of the empire (a negative amount takes it away). A planet that is
/// hidden, dead, missing or another's is logged in both forms and left as it is.
///
///     <command name="ADDPOPULATION" empireid="'earthlings'" planetid="'Terra'" value="2"/>
using cScriptAddPopulation =
    tScriptAction<"ADDPOPULATION", GrantActions::AddPopulation, "empireid", "planetid", "value">;

/// ADDHEROXP: experience for a living hero, whole points; the local player hears of it when the hero is theirs.
using cScriptAddHeroXp = tScriptAction<"ADDHEROXP", GrantActions::AddHeroXp, "heroid", "xpamount">;

/// ADDXP: experience for a group, whole points, shared out by the group; the local player hears of it when the
/// group is theirs ("UNIT_EXP" with the group's name and the amount).
///
///     <command name="ADDXP" entityid="'Wing1'" xp="25"/>
using cScriptAddXp = tScriptAction<"ADDXP", GrantActions::AddXp, "entityid", "xp">;

/// ASSIGNHERO: sets a hero to govern a planet, or else to lead a group, quietly; a planet and a group of one name
/// give the planet. The statement's target "_new", in any case, makes the hero a new hero again.
///
///     <command name="ASSIGNHERO" heroid="'Vorlan'" targetentityid="'Terra'"/>     ASSIGNHERO("Vorlan", "Wing1")
using cScriptAssignHero = tScriptAction<"ASSIGNHERO", GrantActions::AssignHero, "heroid", "targetentityid">;

/// ADDHEROSKILL: finds the living hero and changes nothing; there is no skill to give by number.
using cScriptAddHeroSkill = tScriptAction<"ADDHEROSKILL", GrantActions::AddHeroSkill, "heroid", "skill">;
