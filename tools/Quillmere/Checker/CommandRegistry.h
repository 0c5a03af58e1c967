#pragma once

#include "COMMON/Expression/ScriptEvaluator.h"
#include "tools/Quillmere/Checker/CommandDefinition.h"

#include <unordered_set>

/// The definitions of all commands, the evaluator that calls them, and what checked commands leave behind: declared
/// names, variables and timers. All of that outlives a check.
class cCommandRegistry final : public cCommandFinder
{
public:
    /// Time never passes in the editor.
    struct cTimer
    {
        cScriptValue m_Value;
        float m_Limit = 0;
        bool m_IsSetByFunction = false;
        bool m_IsStopped = false;
    };

    cCommandRegistry();
    cCommandRegistry(const cCommandRegistry&) = delete;
    cCommandRegistry& operator=(const cCommandRegistry&) = delete;

    cScriptEvaluator& GetEvaluator() { return m_Evaluator; }

    cBaseScriptFunction& Find(std::string_view name) override;

    /// Throws at the first fault: cItemNotFoundException for an unknown command or name, or the evaluator's errors.
    void CheckStatement(std::string_view name, const cScriptParameters& parameters);

    /// What the game tells of a statement that it runs all the same, in its words: a parameter that the command does
    /// not take or that it needs, a division by zero that the text writes.
    void AddNotice(const CString& notice) { m_Notices.push_back(notice); }
    std::vector<CString> TakeNotices() { return std::exchange(m_Notices, {}); }

    /// The names of entities, empires and messages that commands may refer to. They match in any case.
    void Declare(std::string_view name);
    void ClearDeclared() { m_Declared.clear(); }

    /// Throws cItemNotFoundException, with the name in lower case, unless it was declared.
    void RequireDeclared(std::string_view name) const;

    /// A function's value is the timer's limit; any other is its present value.
    void StartTimer(std::string_view name, const cScriptValue& value, bool byFunction);

    /// Timers are kept under their names in lower case, and only that form stops one.
    void StopTimer(std::string_view name);
    const tHashMap<cTimer>& GetTimers() const { return m_Timers; }

private:
    cScriptEvaluator m_Evaluator{*this};
    tHashMap<cTimer> m_Timers;
    std::unordered_set<CString> m_Declared;
    tHashMap<cCommandDefinition> m_Commands;
    std::vector<CString> m_Notices;
};
