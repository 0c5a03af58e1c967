#pragma once

#include "COMMON/Expression/ScriptEvaluator.h"
#include "COMMON/System/RndSelect.h"
#include "game/Script/ScriptTimer.h"

#include <map>

class cScriptContext;

/// What the commands of one script work with: its evaluator, its timers, its random selection, and each other.
class CScriptFunctions final : public cCommandFinder
{
public:
    explicit CScriptFunctions(std::shared_ptr<cScriptContext> context);

    /// Makes the command if this script has not used it yet.
    cBaseScriptFunction& Find(std::string_view name) override;

    cScriptEvaluator& GetEvaluator() { return m_Evaluator; }
    cRndSelect& GetRndSelect() { return m_RndSelect; }
    const std::shared_ptr<cScriptContext>& GetContext() const { return m_Context; }

    /// Starts or restarts a count of ticks from 0. Names match in any case. The limit is read as a number, whatever
    /// its kind; one of 0 or less keeps the old limit.
    void StartTimer(CString name, const cScriptValue& limit);

    /// The timer keeps its count.
    void StopTimer(CString name);

    /// Both give -1 for a timer that was never started.
    cScriptValue GetTimer(CString name);
    float GetTimerRemaining(CString name);

    void RefreshTimers();
    void ClearTimers();

    /// In the order in which they were first started.
    const std::vector<cScriptTimer>& GetTimers() const { return m_Timers; }

    void SaveTimers(cByteWriter& writer) const;
    void LoadTimers(cByteReader& reader);

    /// A save has room for a second list of records after the timers. Nothing adds to it; what is loaded is kept.
    bool HasExtraRecords() const { return !m_ExtraRecords.empty(); }

private:
    static constexpr int RANDOM_CHANNEL = 13;

    cScriptTimer* FindTimer(CString name);
    cScriptTimer& Append(std::vector<cScriptTimer>& records, cScriptTimer record);

    std::shared_ptr<cScriptContext> m_Context;
    cScriptEvaluator m_Evaluator;
    std::map<CString, std::unique_ptr<cBaseScriptFunction>> m_Commands;
    cRndSelect m_RndSelect{RANDOM_CHANNEL};
    cScriptQuota::cShare m_TimerMemory;
    std::vector<cScriptTimer> m_Timers;
    std::vector<cScriptTimer> m_ExtraRecords;
};
