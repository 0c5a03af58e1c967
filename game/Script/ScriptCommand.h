#pragma once

#include "game/Script/ScriptFunctions.h"

/// The base of the game's commands, which can also reach their script's timers and random selection.
///
///     class cScriptStopTimer : public cScriptCommand
///     {
///     public:
///         static constexpr auto NAME = "STOPTIMER";
///         explicit cScriptStopTimer(CScriptFunctions& registry) : cScriptCommand(registry, NAME, {None, String}) {}
///
///         void Execute(const cScriptParameters& parameters) override
///         {
///             CString name;
///             ReadParameters(parameters, {{"timerid", name}});
///             GetRegistry().StopTimer(name);
///         }
///     };
///
/// A command may stop, restart or destroy the script that runs it. It and its registry last until it returns.
class cScriptCommand : public cBaseScriptFunction
{
public:
    using enum eScriptType;

    cScriptCommand(CScriptFunctions& registry, CString name, std::vector<eScriptType> signature)
        : cBaseScriptFunction(registry.GetEvaluator(), std::move(name), std::move(signature)), m_Registry(registry)
    {
    }

protected:
    CScriptFunctions& GetRegistry() const { return m_Registry; }

private:
    CScriptFunctions& m_Registry;
};
