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
