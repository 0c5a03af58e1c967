#include "tools/Tracewell/VariableList.h"

#include "COMMON/Expression/ScriptDebugBlock.h"

namespace
{
CString FormatAssignment(const CString& name, const CString& value)
{
    return CStringFormat("%s = %s", name, value);
}
} // namespace

size_t cVariableList::Report(const CString& name, const CString& value, const CString& maximum)
{
    const size_t row = std::ranges::find(m_Entries, name, &cVariableEntry::m_Name) - m_Entries.begin();
    if (row == m_Entries.size())
        m_Entries.push_back({name});
    m_Entries[row].m_Value = value;
    m_Entries[row].m_Maximum = maximum;
    return row;
}

bool cVariableList::Edit(size_t row, const CString& value)
{
    cVariableEntry& entry = m_Entries.at(row);
    if (FormatAssignment(entry.m_Name, value).View().size() >= sizeof(ScriptDebugBlock::cAssignment))
        return false;
    entry.m_Value = value;
    entry.m_IsEdited = true;
    return true;
}

std::optional<CString> cVariableList::TakeAssignment()
{
    const auto entry = std::ranges::find_if(m_Entries, &cVariableEntry::m_IsEdited);
    if (entry == m_Entries.end())
        return std::nullopt;
    entry->m_IsEdited = false;
    return FormatAssignment(entry->m_Name, entry->m_Value);
}
