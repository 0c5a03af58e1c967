#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// What a script hands from one empire to another. An empire or object that the script names and that does not exist
// changes nothing, without a word.

/// SETENTITYOWNER: hands a group, else a hero, a planet or any object in space to an empire. A group starts over for
/// its new owner's computer player, guarding where it stands. The function form also takes it out of its fleet, even
/// when its owner stays; the statement leaves a group that its empire already owns and that is in a fleet alone.
///
///     <command name="SETENTITYOWNER" entityid="'raiders'" empireid="'earthlings'"/>
class cScriptSetEntityOwner : public tScriptForms<cScriptSetEntityOwner, CString, CString>
{
public:
    static constexpr auto NAME = "SETENTITYOWNER";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"entityid", "empireid"};
    using tScriptForms::tScriptForms;
    void Run(const cValues& values, eScriptForm form);
};

/// SETPLANETOWNER: hands a planet to an empire, with what a change of owner brings; its rates go back to the rules'
/// even when the owner stays.
class cScriptSetPlanetOwner : public tScriptForms<cScriptSetPlanetOwner, CString, CString>
{
public:
    static constexpr auto NAME = "SETPLANETOWNER";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"planetid", "empireid"};
    using tScriptForms::tScriptForms;
    void Run(const cValues& values, eScriptForm form);
};
