#pragma once

#include "COMMON/Nomfc/CString.h"

class cIASection;

/// A level description read as the level's load reads it, before any world is built from it: what a campaign checks
/// of the missions that follow the one it starts, so that a damaged later mission refuses the campaign at its start
/// rather than end the program after the player has won the mission before it. Each check throws a cFileException
/// that names the file and, where the file has lines, the line.
namespace LevelDescription
{
/// The four sections of objects, an "Entities" section in every solar system, and values that LevelValues::Check
/// takes.
void RequireStructure(const cIASection& root);

/// What the level's solar systems need for it to be played: at least one, the sun that each names among the level's
/// entities, and a jump node of the level behind every jump node's "OtherNode". Where a file that the level includes
/// holds nothing, the refusal names that file, which is what most likely left the level without it.
void RequirePlayableSolarSystems(const cIASection& root);

/// Whether a hero of a campaign's mission stands in it only for a test of the mission alone ("TestHero"), which the
/// mission leaves out when the campaign plays it.
bool IsTestHero(const cIASection& hero);

/// An empire that is neither real nor independent, which owns what no one else does; the level's start refuses a
/// level without one.
void RequireOwnerlessEmpire(const cIASection& root);

/// The main script that the level's "Script" names, found, read and parsed as its start runs it: a mission without
/// its script would play as another. A level that names none runs without one.
void RequireMainScript(const cIASection& root, const CString& levelFile);

/// RequireStructure, then the player's empire among the level's empires, each empire's section as its start reads
/// it, the ownerless empire, and behind every object a type that the game's data holds, of the class that its place
/// asks for, whose model and its textures read; every look of the planet types of its planets drawn;
/// RequirePlayableSolarSystems; the ambient grids that `levelFile`'s earlier starts left beside it read; and
/// RequireMainScript. As a campaign's mission, so without its test heroes.
void CheckWhole(const cIASection& root, const CString& levelFile);

/// The name of the level that follows one of that description, as the level's settings leave it: its own
/// "NextLevelName", none for an empty one, and the name that the campaign held before when the level names none.
CString NextLevelOf(const cIASection& root, const CString& heldBefore);

/// Every level that follows, one after the other by NextLevelOf, from the level named `next` below
/// game_inf/Levels, each read whole by CheckWhole. A name that is no level there ends the walk, as it ends the
/// campaign in play; so does a level met again. `startedLevel` is the file of the level that leads to `next`, if
/// there is one, which is not read again.
void CheckFollowing(const CString& next, const CString& startedLevel = {});
} // namespace LevelDescription
