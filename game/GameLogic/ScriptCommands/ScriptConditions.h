#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// The tests that a mission's conditions ask: whether an empire is beaten, whether an object is worn down, and
// whether an empire sees it. They answer in the function form; their statements do nothing.
//
//     <if condition='ALLDESTROYED("pirates") || DAMAGED("Beacon", 10)'> ... </if>

/// ALLDESTROYED: true unless the empire has a group that can fight or colonise (a deployed military base aside) or a
/// living planet. An empire that is not there is beaten.
class cScriptAllDestroyed : public tScriptQuery<cScriptAllDestroyed, bool, CString>
{
public:
    static constexpr auto NAME = "ALLDESTROYED";
    using tScriptQuery::tScriptQuery;

    static bool Run(const cValues& values);
};

/// ALLUNITDESTROYED: true unless the empire has a group of any kind; planets do not count.
class cScriptAllUnitDestroyed : public tScriptQuery<cScriptAllUnitDestroyed, bool, CString>
{
public:
    static constexpr auto NAME = "ALLUNITDESTROYED";
    using tScriptQuery::tScriptQuery;

    static bool Run(const cValues& values);
};

/// DAMAGED (name, percent): true when a group of the name, else an object in space, is at or below the percentage
/// of its hit points, or when nothing has the name.
class cScriptDamaged : public tScriptQuery<cScriptDamaged, bool, CString, float>
{
public:
    static constexpr auto NAME = "DAMAGED";
    using tScriptQuery::tScriptQuery;

    static bool Run(const cValues& values);
};

/// DESTROYED (name, percent): the same for the first object in space of the name, groups taking no precedence.
class cScriptDestroyed : public tScriptQuery<cScriptDestroyed, bool, CString, float>
{
public:
    static constexpr auto NAME = "DESTROYED";
    using tScriptQuery::tScriptQuery;

    static bool Run(const cValues& values);
};

/// DETECTED (name, empire): whether the empire sees the object; false when either is not there.
class cScriptDetected : public tScriptQuery<cScriptDetected, bool, CString, CString>
{
public:
    static constexpr auto NAME = "DETECTED";
    using tScriptQuery::tScriptQuery;

    static bool Run(const cValues& values);
};

/// ANYDETECTED (owner, empire, solar system): whether the empire sees any group of the owner in the solar system.
/// The owner's identifier is compared in lower case, exactly. It tells the run log what it found, and names there
/// a solar system or an empire that is not there.
class cScriptAnyDetected : public tScriptQuery<cScriptAnyDetected, bool, CString, CString, CString>
{
public:
    static constexpr auto NAME = "ANYDETECTED";
    static constexpr auto UNIT = "Script/ScriptAnyDetected";
    using tScriptQuery::tScriptQuery;

    static bool Run(const cValues& values);
};
