#pragma once

#include "COMMON/Datatypes/Singleton.h"

#include <chrono>
#include <cstdint>

/// The game's clock, which starts on first use. It follows the platform's clock, so a cManualClock drives it too.
class cTime : public tSingleton<cTime>
{
public:
    cTime();

    /// Since the clock was made. The count wraps after 24 days: take differences as unsigned.
    int GetMilliseconds() const;
    float GetSeconds() const;

    /// Since an arbitrary moment. It wraps too.
    static uint32_t GetSystemMilliseconds();

private:
    std::chrono::nanoseconds m_Start;
};
