#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// What a script grants to an empire, a planet, a group or a hero. An identifier that names nothing changes nothing;
// the statement form then writes the script log's "Entity Not Found" line, the function form as a rule nothing.

/// ADDMONEY: adds money to an empire (a negative amount takes it away), counted as the script's, at once. The
/// empire is looked up alive; the statement prints its identifier in lower case when it names none.
///
///     <command name="ADDMONEY" empireid="'earthlings'" value="500"/>     ADDMONEY("earthlings", 500)
class cScriptAddMoney : public tScriptForms<cScriptAddMoney, CString, float>
{
public:
    static constexpr auto NAME = "ADDMONEY";
    static constexpr auto UNIT = "Script/ScriptAddMoney";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"empireid", "value"};
    using tScriptForms::tScriptForms;

    void Run(const cValues& values, eScriptForm form);
};

/// ADDRESEARCHPOINTS: adds research points to an empire; the statement prints its identifier in lower case when it
/// names none.
///
///     <command name="ADDRESEARCHPOINTS" empireid="'earthlings'" points="40"/>
class cScriptAddResearchPoints : public tScriptForms<cScriptAddResearchPoints, CString, float>
{
public:
    static constexpr auto NAME = "ADDRESEARCHPOINTS";
    static constexpr auto UNIT = "Script/ScriptAddResearchPoints";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"empireid", "points"};
    using tScriptForms::tScriptForms;

    void Run(const cValues& values, eScriptForm form);
};

/// CHEATRESEARCHINVENTIONS: a computer empire completes research worth the points, as its computer player would
/// choose it. An empire of no computer player is left alone. Both forms log an empire that is not there.
class cScriptCheatResearchInventions : public tScriptForms<cScriptCheatResearchInventions, CString, float>
{
public:
    static constexpr auto NAME = "CHEATRESEARCHINVENTIONS";
    static constexpr auto UNIT = "Script/ScriptCheatResearchInventions";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"empireid", "points"};
    using tScriptForms::tScriptForms;

    void Run(const cValues& values, eScriptForm form);
};

/// ADDPOPULATION: adds population to a planet of the empire (a negative amount takes it away). A planet that is
/// hidden, dead, missing or another's is logged in both forms and left as it is.
///
///     <command name="ADDPOPULATION" empireid="'earthlings'" planetid="'Terra'" value="2"/>
class cScriptAddPopulation : public tScriptForms<cScriptAddPopulation, CString, CString, float>
{
public:
    static constexpr auto NAME = "ADDPOPULATION";
    static constexpr auto UNIT = "Script/ScriptAddPopulation";
    static constexpr std::array<std::string_view, 3> PARAMETERS = {"empireid", "planetid", "value"};
    using tScriptForms::tScriptForms;

    void Run(const cValues& values, eScriptForm form);
};

/// ADDHEROXP: experience for a living hero, whole points; the local player hears of it when the hero is theirs.
class cScriptAddHeroXp : public tScriptForms<cScriptAddHeroXp, CString, int>
{
public:
    static constexpr auto NAME = "ADDHEROXP";
    static constexpr auto UNIT = "Script/ScriptAddHeroXp";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"heroid", "xpamount"};
    using tScriptForms::tScriptForms;

    void Run(const cValues& values, eScriptForm form);
};

/// ADDXP: experience for a group, whole points, shared out by the group; the local player hears of it when the
/// group is theirs ("UNIT_EXP" with the group's name and the amount).
///
///     <command name="ADDXP" entityid="'Wing1'" xp="25"/>
class cScriptAddXp : public tScriptForms<cScriptAddXp, CString, int>
{
public:
    static constexpr auto NAME = "ADDXP";
    static constexpr auto UNIT = "Script/ScriptAddXp";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"entityid", "xp"};
    using tScriptForms::tScriptForms;

    void Run(const cValues& values, eScriptForm form);
};

/// ASSIGNHERO: sets a hero to govern a planet, or else to lead a group, quietly; a planet and a group of one name
/// give the planet. The statement's target "_new", in any case, makes the hero a new hero again.
///
///     <command name="ASSIGNHERO" heroid="'Vorlan'" targetentityid="'Terra'"/>     ASSIGNHERO("Vorlan", "Wing1")
class cScriptAssignHero : public tScriptForms<cScriptAssignHero, CString, CString>
{
public:
    static constexpr auto NAME = "ASSIGNHERO";
    static constexpr auto UNIT = "Script/ScriptAssignHero";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"heroid", "targetentityid"};
    using tScriptForms::tScriptForms;

    void Run(const cValues& values, eScriptForm form);
};

/// ADDHEROSKILL: finds the living hero and changes nothing; there is no skill to give by number.
class cScriptAddHeroSkill : public tScriptForms<cScriptAddHeroSkill, CString, float>
{
public:
    static constexpr auto NAME = "ADDHEROSKILL";
    static constexpr auto UNIT = "Script/ScriptAddHeroSkill";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"heroid", "skill"};
    using tScriptForms::tScriptForms;

    void Run(const cValues& values, eScriptForm form);
};
