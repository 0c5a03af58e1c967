#include "COMMON/System/ProfileScope.h"

cProfileSample& cProfilePoint::GetSample()
{
    if (!m_Sample)
    {
        cProfiler& profiler = cProfiler::Get();
        m_Sample = &profiler.GetSample(profiler.RegisterSample(m_Name, m_Group, m_RateMode));
    }
    return *m_Sample;
}

void cProfileScope::Begin(cProfileSample& sample)
{
    if (sample.m_Running)
        return;
    m_Sample = &sample;
    sample.Begin();
}

void cProfileScope::End()
{
    m_Sample->End();
    m_Sample = nullptr;
}
