#pragma once

#include "COMMON/Expression/ScriptEvaluator.h"
#include "tools/Quillmere/Checker/CommandDefinition.h"

#include <filesystem>
#include <optional>
#include <set>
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
    bool Knows(std::string_view name) const;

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

    /// The game's folder of types, which CREATEENTITY and COUNTTYPE name; nothing for a script outside a program
    /// directory, whose types are not known, and nothing is told of them.
    void SetTypeFolder(const std::optional<std::filesystem::path>& folder);

    /// What the game tells of a CREATEENTITY statement without an identifier or a type, or of one whose type it cannot
    /// read, in its words. A function call is not told of.
    void TellOfCreation(const CString& id, const CString& type);

    /// What the game tells of a COUNTTYPE of a type name that no type has.
    void TellOfCountedType(const CString& typeName);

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
    std::optional<std::filesystem::path> m_TypeFolder;
    std::set<CString> m_TypeNames;
    CString m_Statement; ///< The command of the element being checked, as it is written; empty in an expression.
};
