#pragma once

#include "COMMON/Expression/ScriptBudget.h"
#include "game/Script/ScriptCommandList.h"
#include "game/Script/ScriptDebugLink.h"

/// What all scripts of one host share: the commands, the link to the debugger, and the bounds on what they may use.
class cScriptContext : public cScriptBudget
{
public:
    static constexpr size_t MAX_NESTED_HANDLERS = 256;
    static constexpr size_t MAX_NESTED_BLOCKS = 4096;

    /// What is spent on an error, and on opening a script file: both take far longer than a step.
    static constexpr uint64_t STEPS_PER_ERROR = 200;
    static constexpr uint64_t STEPS_PER_FILE = 1000;

    /// For all ticks and events of one instant of game time together. A runaway script spends all of it every second
    /// of game time, so this is what the game stalls for then: a fraction of a second. A selection over a hundred
    /// groups that selects over all of them again for each, testing and assigning, takes a quarter of it.
    static constexpr uint64_t MAX_STEPS = 2'000'000;

    /// While one exists scripts are running, and their steps count.
    class cActivity
    {
    public:
        explicit cActivity(std::shared_ptr<cScriptContext> context);
        ~cActivity();

        cActivity(const cActivity&) = delete;
        cActivity& operator=(const cActivity&) = delete;

    private:
        std::shared_ptr<cScriptContext> m_Context;
    };

    explicit cScriptContext(cScriptCommandList commands) : m_Commands(std::move(commands)) {}

    const cScriptCommandList m_Commands;
    cScriptDebugLink m_Debugger;

    size_t m_MaxSubScripts = 65536;
    uint64_t m_MaxSteps = MAX_STEPS;

    // These two keep nested selections and events from exhausting the stack.
    cScriptQuota m_Handlers{MAX_NESTED_HANDLERS, "nested handlers"};
    cScriptQuota m_Blocks{MAX_NESTED_BLOCKS, "nested blocks"};

private:
    int m_Activities = 0;
    std::optional<int> m_Instant;
    uint64_t m_StepsLeftInInstant = 0;
};
