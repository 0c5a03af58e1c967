#include "COMMON/Expression/ScriptBudget.h"

void cScriptQuota::cShare::Resize(size_t amount)
{
    if (amount > m_Amount + m_Quota.GetRemaining())
        throw cScriptLimitError(CStringFormat("Script limit: more than %u %s", m_Quota.m_Limit, m_Quota.m_Unit));
    m_Quota.m_Used = m_Quota.m_Used - m_Amount + amount;
    m_Amount = amount;
}

void cScriptBudget::Spend(uint64_t steps)
{
    if (steps > m_StepsLeft)
    {
        m_StepsLeft = 0;
        throw cScriptLimitError("Script limit: too much work at once");
    }
    m_StepsLeft -= steps;
}
