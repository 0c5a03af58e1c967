#include "COMMON/System/ProfileSample.h"

#include "COMMON/Platform/Os/Clock.h"

int64_t cProfileSample::ReadCounter()
{
    return Os::Now().count();
}

cProfileSample::cProfileSample(CString name, CString group, bool rateMode)
    : m_Name(std::move(name)), m_Group(std::move(group)), m_RateMode(rateMode), m_WindowStart(ReadCounter())
{
}

void cProfileSample::Begin()
{
    m_Calls += 1;
    Resume();
}

void cProfileSample::Resume()
{
    m_Running = true;
    const int64_t now = ReadCounter();
    m_Total -= now;
    m_Window -= now;
}

void cProfileSample::End()
{
    if (!m_Running)
        return;
    m_Running = false;
    const int64_t now = ReadCounter();
    m_Total += now;
    m_Window += now;
}
