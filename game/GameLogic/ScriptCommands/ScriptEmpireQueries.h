#pragma once

#include "game/Script/ScriptCommand.h"

// What mission scripts ask about empires. Function forms; the statements of GETEMPIRERACE and GETEMPIRERELATION
// evaluate their parameters and change nothing.

/// GETCONTINOUSINCOME(empire): money per second; 0 for no such empire.
class cScriptGetContinousIncome : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETCONTINOUSINCOME";
    explicit cScriptGetContinousIncome(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETEMPIRERACE(empire): the identifier of its race.
class cScriptGetEmpireRace : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETEMPIRERACE";
    explicit cScriptGetEmpireRace(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {String, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;
};

/// GETEMPIRERELATION(empire, target): "WAR", "NEUTRAL" or "ALLIANCE", by the first empire's own entry; empty for one
/// empire twice or a missing one.
class cScriptGetEmpireRelation : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETEMPIRERELATION";
    explicit cScriptGetEmpireRelation(CScriptFunctions& registry)
        : cScriptCommand(registry, NAME, {String, String, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;
};

/// GETMONEY(empire): its money.
class cScriptGetMoney : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETMONEY";
    explicit cScriptGetMoney(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETMULTIPLAYERRESEARCHLIMIT(): the research-point limit of the network game, -1 for none, 0 before one was set.
class cScriptGetMultiPlayerResearchLimit : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETMULTIPLAYERRESEARCHLIMIT";
    explicit cScriptGetMultiPlayerResearchLimit(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETPLAYEREMPIREID(): the identifier of this machine's player's empire. This machine's own answer.
class cScriptGetPlayerEmpireID : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETPLAYEREMPIREID";
    explicit cScriptGetPlayerEmpireID(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETRESEARCHPOINTS(empire): its stored research points.
class cScriptGetResearchPoints : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETRESEARCHPOINTS";
    explicit cScriptGetResearchPoints(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETSPENTRESEARCHPOINTS(empire): what its researched inventions cost, summed afresh.
class cScriptGetSpentResearchPoints : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETSPENTRESEARCHPOINTS";
    explicit cScriptGetSpentResearchPoints(CScriptFunctions& registry)
        : cScriptCommand(registry, NAME, {Number, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETSTOLENTECHNOLOGIESNUMBER(empire): how many technologies it has stolen.
class cScriptGetStolenTechnologiesNumber : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETSTOLENTECHNOLOGIESNUMBER";
    explicit cScriptGetStolenTechnologiesNumber(CScriptFunctions& registry)
        : cScriptCommand(registry, NAME, {Number, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETTECHLEVEL(empire): its technical level, 1 or more.
class cScriptGetTechLevel : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETTECHLEVEL";
    explicit cScriptGetTechLevel(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETUPKEEP(name): the upkeep of a hero, a group or a planet, tried in that order.
class cScriptGetUpkeep : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETUPKEEP";
    explicit cScriptGetUpkeep(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {Number, String}) {}

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};
