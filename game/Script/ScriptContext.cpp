#include "game/Script/ScriptContext.h"

#include "COMMON/GameEngine/TimerServer.h"

cScriptContext::cActivity::cActivity(std::shared_ptr<cScriptContext> context) : m_Context(std::move(context))
{
    if (m_Context->m_Activities++ > 0)
        return;
    const int now = GameTimerServer().m_Time;
    if (std::exchange(m_Context->m_Instant, now) != now)
        m_Context->m_StepsLeftInInstant = m_Context->m_MaxSteps;
    m_Context->AllowSteps(m_Context->m_StepsLeftInInstant);
}

cScriptContext::cActivity::~cActivity()
{
    if (--m_Context->m_Activities > 0)
        return;
    m_Context->m_StepsLeftInInstant = m_Context->GetStepsLeft();
    m_Context->AllowSteps(UNLIMITED_STEPS);
}
