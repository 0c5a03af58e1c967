#pragma once

#include "COMMON/Nomfc/CString.h"

#include <optional>
#include <vector>

/// A variable or timer that the game has reported.
struct cVariableEntry
{
    CString m_Name;
    CString m_Value;
    CString m_Maximum;
    bool m_IsEdited = false; ///< By the user, and not yet handed back.
};

/// The variables of all scripts, by name alone, in the order in which they were first reported.
class cVariableList
{
public:
    const cVariableEntry& operator[](size_t row) const { return m_Entries.at(row); }

    /// Adds the variable or brings it up to date, and returns its row. An edit stays pending, with the new value.
    size_t Report(const CString& name, const CString& value, const CString& maximum);

    /// False, with nothing changed, if the assignment would not fit the debug block.
    bool Edit(size_t row, const CString& value);

    /// "name = value" for the first edited variable, which then counts as handed back.
    std::optional<CString> TakeAssignment();

    void Clear() { m_Entries.clear(); }

private:
    std::vector<cVariableEntry> m_Entries;
};
