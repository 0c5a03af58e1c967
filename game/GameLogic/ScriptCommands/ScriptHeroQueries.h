#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// What mission scripts ask about heroes. Function forms only.

namespace HeroAnswers
{
CString AssignedTo(const CString& name);
float AssignedToType(const CString& hero);
bool MayTakeHero(const CString& empire);
CString Skills(const CString& hero);
float Type(const CString& hero);
float MainHeroRank();
bool RandomHeroes();
} // namespace HeroAnswers

/// GETHEROASSIGNEDTO(name): of a hero, the identifier of the planet or group it serves; of a group or a planet, that of
/// the hero that serves it; empty for none.
using cScriptGetHeroAssignedTo = tScriptAnswer<"GETHEROASSIGNEDTO", HeroAnswers::AssignedTo>;
/// GETHEROASSIGNEDTOTYPE(hero): 0 in the pool, 1 free, 2 leading a group, 3 on a planet; -1 for no such hero.
using cScriptGetHeroAssignedToType = tScriptAnswer<"GETHEROASSIGNEDTOTYPE", HeroAnswers::AssignedToType>;
/// GETHEROLIMIT(empire): whether the empire may take on one more hero, by the HeroLimits of its technical level; main
/// heroes do not count.
using cScriptGetHeroLimit = tScriptAnswer<"GETHEROLIMIT", HeroAnswers::MayTakeHero>;
/// GETHEROSKILL(hero): the hero's skills as markup for the text printer, a line each.
using cScriptGetHeroSkill = tScriptAnswer<"GETHEROSKILL", HeroAnswers::Skills>;
/// GETHEROTYPE(hero): the hero's type, 0 for none.
using cScriptGetHeroType = tScriptAnswer<"GETHEROTYPE", HeroAnswers::Type>;
/// GETMAINHERORANK(): the rank of the campaign's main heroes, at most 9.
using cScriptGetMainHeroRank = tScriptAnswer<"GETMAINHERORANK", HeroAnswers::MainHeroRank>;
/// GETRANDOMHEROESSTATE(): whether the game was started with random heroes.
using cScriptGetRandomHeroesState = tScriptAnswer<"GETRANDOMHEROESSTATE", HeroAnswers::RandomHeroes>;
