#pragma once

#include "COMMON/Datatypes/HashMap.h"
#include "COMMON/Expression/ScriptBudget.h"
#include "COMMON/Expression/ScriptValue.h"

/// The variables of one evaluator. A name begins with the mark of its type and matches in any case. A walk gives the
/// same order on every machine:
///
///     for (const auto& [name, value] : variables)
class cScriptVariables
{
public:
    explicit cScriptVariables(cScriptBudget& budget) : m_Memory(budget.m_Memory, 0) {}

    /// Null if nothing was ever assigned to the name.
    const cScriptValue* Find(std::string_view name) const;

    /// Creates the variable if need be. Throws cScriptLimitError if the budget has no room for it.
    void Set(std::string_view name, cScriptValue value);

    void Clear();

    int GetCount() const { return m_Values.GetCount(); }

    /// By position in a walk. Past the end they throw cItemNotFoundException and cKeyNotFoundException.
    const cScriptValue& GetRecordAt(int position) const { return m_Values.GetAtIndex(position); }
    const CString& GetNameAt(int position) const { return m_Values.GetKeyAtIndex(position); }

    auto begin() const { return m_Values.begin(); }
    auto end() const { return m_Values.end(); }

private:
    cScriptQuota::cShare m_Memory;
    tHashMap<cScriptValue> m_Values;
};
