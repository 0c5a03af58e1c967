#include "COMMON/Reflection/Events/Event.h"

cEvent::cEvent(int id, std::unique_ptr<cCallBack> callBack) : m_ID(id), m_CallBack(std::move(callBack)) {}

cEvent::~cEvent() = default;

bool cEvent::IsDue(int id, int param, uint64_t round) const
{
    return !m_Removed && m_AddedInRound < round && m_ID == id && (param < 0 || m_Param < 0 || param == m_Param);
}

bool cEvent::Calls(const cRoot* target, cEventFunction function) const
{
    return m_CallBack->m_Target == target && m_CallBack->GetFunction() == function;
}

int cEvent::cCallBack::Call(const cEventArgument& argument) const
{
    return m_Target && m_Function ? m_Function.Call(m_Target, argument) : 0;
}
