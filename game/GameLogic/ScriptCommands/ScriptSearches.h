#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// Whether an object of an identifier exists, dead, dying and hidden ones included. Each answers in the function form
// and writes a line of what it found to the script's run log; the statement forms do nothing.
//
//     <if condition='FINDSHIP("Pirates") &amp;&amp; !FINDHERO("Vorlan")'> ... </if>

/// FIND: a group, else any object in space (ships, planets, jump nodes...), else a hero.
class cScriptFind : public tScriptQuery<cScriptFind, bool, CString>
{
public:
    static constexpr auto NAME = "FIND";
    using tScriptQuery::tScriptQuery;

    static bool Run(const cValues& values);
};

/// FINDHERO: a hero.
class cScriptFindHero : public tScriptQuery<cScriptFindHero, bool, CString>
{
public:
    static constexpr auto NAME = "FINDHERO";
    using tScriptQuery::tScriptQuery;

    static bool Run(const cValues& values);
};

/// FINDSHIP: a group, not a single ship.
class cScriptFindShip : public tScriptQuery<cScriptFindShip, bool, CString>
{
public:
    static constexpr auto NAME = "FINDSHIP";
    using tScriptQuery::tScriptQuery;

    static bool Run(const cValues& values);
};
