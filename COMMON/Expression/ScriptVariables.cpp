#include "COMMON/Expression/ScriptVariables.h"

namespace
{
/// Generous, because the table has a fixed number of buckets and so grows slow before it grows large.
constexpr size_t BYTES_PER_VARIABLE = 1024;

size_t SizeOf(const cScriptValue& value)
{
    return BYTES_PER_VARIABLE + value.GetString().View().size();
}
} // namespace

const cScriptValue* cScriptVariables::Find(std::string_view name) const
{
    return m_Values.Find(CString(name).MakeUpper());
}

void cScriptVariables::Set(std::string_view name, cScriptValue value)
{
    CString key(name);
    cScriptValue* stored = m_Values.Find(key.MakeUpper());
    m_Memory.Resize(m_Memory.GetAmount() + SizeOf(value) - (stored ? SizeOf(*stored) : 0));

    // A swap, because an assignment would let a short text keep the room of a long one.
    std::swap(stored ? *stored : m_Values.Add(std::move(key), {}), value);
}

void cScriptVariables::Clear()
{
    m_Values.RemoveAll();
    m_Memory.Resize(0);
}
