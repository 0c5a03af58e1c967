#pragma once

#include "game/Script/ScriptCommand.h"

// What mission scripts ask about research. An invention is named by its identifier together with the empire that owns
// it. Function forms only.

/// GETACCESSIBLEINVENTION(receiver, holder): the first invention that the holder has researched and the receiver has
/// not; empty for none.
class cScriptGetAccessibleInvention : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETACCESSIBLEINVENTION";
    explicit cScriptGetAccessibleInvention(CScriptFunctions& registry)
        : cScriptCommand(registry, NAME, {String, String, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETINVENTIONPERCENTAGE(empire, invention): how much of its research is done, in whole per cent.
class cScriptGetInventionPercentage : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETINVENTIONPERCENTAGE";
    explicit cScriptGetInventionPercentage(CScriptFunctions& registry)
        : cScriptCommand(registry, NAME, {Number, String, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETINVENTIONRPCOST(empire, invention): its price in research points.
class cScriptGetInventionRPCost : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETINVENTIONRPCOST";
    explicit cScriptGetInventionRPCost(CScriptFunctions& registry)
        : cScriptCommand(registry, NAME, {Number, String, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETINVENTIONSTATUS(empire, invention): its state, 0 to 5 (5 researched); 0 when there is none.
class cScriptGetInventionStatus : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETINVENTIONSTATUS";
    explicit cScriptGetInventionStatus(CScriptFunctions& registry)
        : cScriptCommand(registry, NAME, {Number, String, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};

/// GETRESEARCHINGINVENTION(empire): the invention under research, empty for none.
class cScriptGetResearchingInvention : public cScriptCommand
{
public:
    static constexpr auto NAME = "GETRESEARCHINGINVENTION";
    explicit cScriptGetResearchingInvention(CScriptFunctions& registry)
        : cScriptCommand(registry, NAME, {String, String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
};
