#include "tools/Quillmere/Checker/CommandRegistry.h"

cCommandRegistry::cCommandRegistry()
{
    // The checker's values are stand-ins, so only what the text itself divides by counts.
    m_Evaluator.SetNoticeHandler([this](const CString& notice, bool isWritten) {
        if (isWritten)
            AddNotice(notice);
    });
    for (const cCommandRow& row : GetCommandTable())
        m_Commands.Add(row.m_Name, cCommandDefinition(*this, row));
}

cBaseScriptFunction& cCommandRegistry::Find(std::string_view name)
{
    return m_Commands.Get(StringToUpper(name));
}

void cCommandRegistry::CheckStatement(std::string_view name, const cScriptParameters& parameters)
{
    Find(name).Execute(parameters);
}

void cCommandRegistry::Declare(std::string_view name)
{
    m_Declared.insert(StringToLower(name));
}

void cCommandRegistry::RequireDeclared(std::string_view name) const
{
    const CString key = StringToLower(name);
    if (!m_Declared.contains(key))
        throw cItemNotFoundException(key);
}

void cCommandRegistry::StartTimer(std::string_view name, const cScriptValue& value, bool byFunction)
{
    const CString key = StringToLower(name);
    if (!m_Timers.Contains(key))
        m_Timers.Add(key, {}).m_IsSetByFunction = byFunction;

    cTimer& timer = m_Timers.Get(key);
    if (byFunction && value.GetNumber() > 0)
        timer.m_Limit = value.GetNumber();
    timer.m_Value = byFunction ? cScriptValue(0.f) : value;
    timer.m_IsStopped = false;
}

void cCommandRegistry::StopTimer(std::string_view name)
{
    if (cTimer* timer = m_Timers.Find(name))
        timer->m_IsStopped = true;
}
