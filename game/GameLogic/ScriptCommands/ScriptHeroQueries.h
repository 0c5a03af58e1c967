#pragma once

#include "game/Script/ScriptCommand.h"

// What mission scripts ask about heroes. Function forms only.

/// GETHEROASSIGNEDTO(name): of a hero, the identifier of the planet or group it serves; of a group or a planet, that of
/// the hero that serves it; empty for none.
class cScriptGetHeroAssignedTo : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETHEROASSIGNEDTO";
    explicit cScriptGetHeroAssignedTo(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {String, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETHEROASSIGNEDTOTYPE(hero): 0 in the pool, 1 free, 2 leading a group, 3 on a planet; -1 for no such hero.
class cScriptGetHeroAssignedToType : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETHEROASSIGNEDTOTYPE";
    explicit cScriptGetHeroAssignedToType(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETHEROLIMIT(empire): whether the empire may take on one more hero, by the HeroLimits of its technical level; main
/// heroes do not count.
class cScriptGetHeroLimit : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETHEROLIMIT";
    explicit cScriptGetHeroLimit(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Bool, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETHEROSKILL(hero): the hero's skills as markup for the text printer, a line each.
class cScriptGetHeroSkill : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETHEROSKILL";
    explicit cScriptGetHeroSkill(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {String, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETHEROTYPE(hero): the hero's type, 0 for none.
class cScriptGetHeroType : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETHEROTYPE";
    explicit cScriptGetHeroType(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETMAINHERORANK(): the rank of the campaign's main heroes, at most 9.
class cScriptGetMainHeroRank : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETMAINHERORANK";
    explicit cScriptGetMainHeroRank(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETRANDOMHEROESSTATE(): whether the game was started with random heroes.
class cScriptGetRandomHeroesState : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETRANDOMHEROESSTATE";
    explicit cScriptGetRandomHeroesState(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Bool}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};
