#pragma once

#include "game/Script/ScriptCommand.h"

// Tests of entities and groups in space. Function forms only.

/// ISDEPLOYED(group): the group is deployed.
class cScriptIsDeployed : public cScriptCommand
{
public:
    static constexpr auto NAME = "ISDEPLOYED";
    explicit cScriptIsDeployed(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Bool, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// ISSELECTED(name): the star map's selection holds the space entity. This machine's own answer.
class cScriptIsSelected : public cScriptCommand
{
public:
    static constexpr auto NAME = "ISSELECTED";
    explicit cScriptIsSelected(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Bool, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// ISSIGNED(group): the group is marked.
class cScriptIsSigned : public cScriptCommand
{
public:
    static constexpr auto NAME = "ISSIGNED";
    explicit cScriptIsSigned(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Bool, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// ISSIGNEDALL(name): the space entity is marked.
class cScriptIsSignedAll : public cScriptCommand
{
public:
    static constexpr auto NAME = "ISSIGNEDALL";
    explicit cScriptIsSignedAll(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Bool, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// ISUNDERPRODUCTION(group): the group is where a planet's production gathers.
class cScriptIsUnderProduction : public cScriptCommand
{
public:
    static constexpr auto NAME = "ISUNDERPRODUCTION";
    explicit cScriptIsUnderProduction(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Bool, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// ISINBATTLE(name): a group or a planet is in battle, or of an empire any of its groups or active planets.
class cScriptIsInBattle : public cScriptCommand
{
public:
    static constexpr auto NAME = "ISINBATTLE";
    explicit cScriptIsInBattle(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Bool, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// ISTRAVELLING(name): a ship or group of that identifier is on its way through a jump node.
class cScriptIsTravelling : public cScriptCommand
{
public:
    static constexpr auto NAME = "ISTRAVELLING";
    explicit cScriptIsTravelling(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Bool, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// ISTRAVELLINGIN(name, node): the same through that jump node.
class cScriptIsTravellingIn : public cScriptCommand
{
public:
    static constexpr auto NAME = "ISTRAVELLINGIN";
    explicit cScriptIsTravellingIn(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Bool, String, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// ISENEMYDETECTEDIN(name, radius): an operational group of an empire at war with the entity's owner is within the
/// radius of it.
class cScriptIsEnemyDetectedIn : public cScriptCommand
{
public:
    static constexpr auto NAME = "ISENEMYDETECTEDIN";
    explicit cScriptIsEnemyDetectedIn(CScriptFunctions& registry)
        : cScriptCommand(registry, NAME, {Bool, String, Number})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// ISENTITYDETECTEDIN(position, radius, empire, system): the empire owns something in space within the radius of the
/// position in that solar system; groups count while operational.
class cScriptIsEntityDetectedIn : public cScriptCommand
{
public:
    static constexpr auto NAME = "ISENTITYDETECTEDIN";
    explicit cScriptIsEntityDetectedIn(CScriptFunctions& registry)
        : cScriptCommand(registry, NAME, {Bool, Vector, Number, String, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};
