#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// The tests that a mission's conditions ask: whether an empire is beaten, whether an object is worn down, and
// whether an empire sees it. They answer in the function form; their statements do nothing.
//
//     <if condition='ALLDESTROYED("pirates") || DAMAGED("Beacon", 10)'> ... </if>

namespace ConditionAnswers
{
bool AllDestroyed(const CString& identifier);
bool AllUnitDestroyed(const CString& identifier);
bool Damaged(const CString& identifier, float percent);
bool Destroyed(const CString& identifier, float percent);
bool Detected(const CString& identifier, const CString& empireIdentifier);
bool AnyDetected(const CString& ownerIdentifier, const CString& empireIdentifier, const CString& systemIdentifier);
} // namespace ConditionAnswers

/// ALLDESTROYED: true unless the empire has a group that can fight or colonise (a deployed military base aside) or a
/// living planet. An empire that is not there is beaten.
using cScriptAllDestroyed = tScriptAnswer<"ALLDESTROYED", ConditionAnswers::AllDestroyed>;
/// ALLUNITDESTROYED: true unless the empire has a group of any kind; planets do not count.
using cScriptAllUnitDestroyed = tScriptAnswer<"ALLUNITDESTROYED", ConditionAnswers::AllUnitDestroyed>;
/// DAMAGED (name, percent): true when a group of the name, else an object in space, is at or below the percentage
/// of its hit points, or when nothing has the name.
using cScriptDamaged = tScriptAnswer<"DAMAGED", ConditionAnswers::Damaged>;
/// DESTROYED (name, percent): the same for the first object in space of the name, groups taking no precedence.
using cScriptDestroyed = tScriptAnswer<"DESTROYED", ConditionAnswers::Destroyed>;
/// DETECTED (name, empire): whether the empire sees the object; false when either is not there.
using cScriptDetected = tScriptAnswer<"DETECTED", ConditionAnswers::Detected>;
/// ANYDETECTED (owner, empire, solar system): whether the empire sees any group of the owner in the solar system.
/// The owner's identifier is compared in lower case, exactly. It tells the run log what it found, and names there
/// a solar system or an empire that is not there.
using cScriptAnyDetected = tScriptAnswer<"ANYDETECTED", ConditionAnswers::AnyDetected>;
