#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// Whether an object of an identifier exists, dead, dying and hidden ones included. Each answers in the function form
// and writes a line of what it found to the script's run log; the statement forms do nothing.
//
//     <if condition='FINDSHIP("Pirates") &amp;&amp; !FINDHERO("Vorlan")'> ... </if>

namespace SearchAnswers
{
bool Find(const CString& identifier);
bool FindHero(const CString& identifier);
bool FindShip(const CString& identifier);
} // namespace SearchAnswers

/// FIND: a group, else any object in space (ships, planets, jump nodes...), else a hero.
using cScriptFind = tScriptAnswer<"FIND", SearchAnswers::Find>;
/// FINDHERO: a hero.
using cScriptFindHero = tScriptAnswer<"FINDHERO", SearchAnswers::FindHero>;
/// FINDSHIP: a group, not a single ship.
using cScriptFindShip = tScriptAnswer<"FINDSHIP", SearchAnswers::FindShip>;
