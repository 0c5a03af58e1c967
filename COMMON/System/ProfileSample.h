#pragma once

#include "COMMON/Nomfc/CString.h"
#include "COMMON/Platform/Os/Clock.h"

#include <cstdint>

/// The time spent in one named stretch of code. Times are ticks of ReadCounter.
///
/// Beginning subtracts the counter from the sums and ending adds it, so they are true sums only
/// while the sample is not running.
struct cProfileSample
{
    static constexpr int64_t TICKS_PER_SECOND = 1'000'000'000;
    static int64_t ReadCounter() { return Os::Now().count(); }

    cProfileSample(CString name, CString group, bool rateMode);

    /// Starts timing and counts a call. The sample must not be running.
    void Begin()
    {
        m_Calls += 1;
        Resume();
    }

    /// Starts timing without counting a call. The sample must not be running.
    void Resume()
    {
        m_Running = true;
        const int64_t now = ReadCounter();
        m_Total -= now;
        m_Window -= now;
    }

    /// Does nothing unless the sample is running.
    void End()
    {
        if (!m_Running)
            return;
        m_Running = false;
        const int64_t now = ReadCounter();
        m_Total += now;
        m_Window += now;
    }

    /// Halves the weight of what has been measured so far, and leaves the share of time as it is.
    void Decay();

    /// A snapshot's figures: percent of time and calls a second in rate mode, otherwise seconds and calls.
    double GetFirstValue() const;
    double GetSecondValue() const;
    CString GetValueText() const;

    CString m_Name;
    CString m_Group;
    bool m_Running = false;
    bool m_RateMode;         ///< Work of every frame, shown as a share of time; otherwise one-off work, in seconds.
    int64_t m_Total = 0;     ///< Since registration.
    int64_t m_Window = 0;    ///< Since m_WindowStart; decays.
    int64_t m_WindowStart;   ///< Moves up as the window decays.
    int64_t m_WindowEnd = 0; ///< Only a snapshot has one.
    float m_Calls = 0;       ///< Decays with the window.

private:
    double PerTickOfWindow(double amount) const;
};
