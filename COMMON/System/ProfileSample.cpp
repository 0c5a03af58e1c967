#include "COMMON/System/ProfileSample.h"

cProfileSample::cProfileSample(CString name, CString group, bool rateMode)
    : m_Name(std::move(name)), m_Group(std::move(group)), m_RateMode(rateMode), m_WindowStart(ReadCounter())
{
}

void cProfileSample::Decay()
{
    const int64_t now = ReadCounter();
    const bool wasRunning = m_Running;
    End();
    m_Window /= 2;
    m_WindowStart += (now - m_WindowStart) / 2;
    m_Calls /= 2;
    if (wasRunning)
        Resume();
}

double cProfileSample::GetFirstValue() const
{
    if (!m_RateMode)
        return static_cast<double>(m_Total) / TICKS_PER_SECOND;
    return 100 * PerTickOfWindow(static_cast<double>(m_Window));
}

double cProfileSample::GetSecondValue() const
{
    return m_RateMode ? PerTickOfWindow(m_Calls) * TICKS_PER_SECOND : m_Calls;
}

CString cProfileSample::GetValueText() const
{
    return CStringFormat(m_RateMode ? "%.2f%% *%.0f" : "%.1f X%.0f", GetFirstValue(), GetSecondValue());
}

double cProfileSample::PerTickOfWindow(double amount) const
{
    // A sample that is younger than the last snapshot has no window yet.
    return m_WindowEnd > m_WindowStart ? amount / static_cast<double>(m_WindowEnd - m_WindowStart) : 0;
}
