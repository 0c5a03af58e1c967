#include "COMMON/Platform/Os/Clock.h"

#include <thread>

namespace
{
constinit std::atomic<cManualClock*> manualClock = nullptr;
}

namespace Os
{
std::chrono::nanoseconds Now()
{
    if (const cManualClock* clock = manualClock)
        return clock->Now();
    return std::chrono::steady_clock::now().time_since_epoch();
}

uint32_t NowMilliseconds()
{
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Now()).count());
}

void Sleep(std::chrono::nanoseconds duration)
{
    if (cManualClock* clock = manualClock)
        clock->Advance(duration);
    else
        std::this_thread::sleep_for(duration);
}
} // namespace Os

cManualClock::cManualClock(std::chrono::nanoseconds start)
    : m_Nanoseconds(start.count()), m_Replaced(manualClock.exchange(this))
{
}

cManualClock::~cManualClock()
{
    manualClock = m_Replaced;
}
