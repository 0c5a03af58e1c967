#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace Os
{
/// The time since an arbitrary moment. It never goes back. Any thread may ask.
std::chrono::nanoseconds Now();

/// Now() as a count that wraps: compare two of them by their difference.
uint32_t NowMilliseconds();

/// Waits; under a manual clock, advances it instead.
void Sleep(std::chrono::nanoseconds duration);
} // namespace Os

/// While one exists it is the program's clock, and time passes only when it is told to.
class cManualClock
{
public:
    explicit cManualClock(std::chrono::nanoseconds start = {});
    ~cManualClock();

    cManualClock(const cManualClock&) = delete;
    cManualClock& operator=(const cManualClock&) = delete;

    void Advance(std::chrono::nanoseconds duration) { m_Nanoseconds += duration.count(); }
    std::chrono::nanoseconds Now() const { return std::chrono::nanoseconds(m_Nanoseconds.load()); }

private:
    std::atomic<int64_t> m_Nanoseconds;
    cManualClock* m_Replaced;
};
