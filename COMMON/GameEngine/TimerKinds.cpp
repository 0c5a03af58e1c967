#include "COMMON/GameEngine/TimerKinds.h"

#include "COMMON/Datatypes/Singleton.h"

#include <array>

namespace
{
constexpr int COUNTED_KINDS = 16;

struct cKindSwitches
{
    uint32_t m_Mask = ~0u;
    std::array<int, COUNTED_KINDS> m_DisableCounts{};
};

struct cTimerSettings : tSingleton<cTimerSettings>
{
    cKindSwitches m_Kinds;
    int m_MaxStep = TIMER_DEFAULT_MAX_STEP;
};
} // namespace

uint32_t TimerKindMask()
{
    return cTimerSettings::Get().m_Kinds.m_Mask;
}

void DisableTimerKinds(uint32_t mask)
{
    cKindSwitches& kinds = cTimerSettings::Get().m_Kinds;
    kinds.m_Mask &= ~mask;
    for (int bit = 0; bit < COUNTED_KINDS; ++bit)
    {
        if (mask & 1u << bit)
            ++kinds.m_DisableCounts[bit];
    }
}

void EnableTimerKinds(uint32_t mask)
{
    cKindSwitches& kinds = cTimerSettings::Get().m_Kinds;
    for (int bit = 0; bit < COUNTED_KINDS; ++bit)
    {
        if (mask & 1u << bit && --kinds.m_DisableCounts[bit] == 0)
            kinds.m_Mask |= 1u << bit;
    }
}

void ResetTimerKinds()
{
    cTimerSettings::Get().m_Kinds = {};
}

int TimerMaxStep()
{
    return cTimerSettings::Get().m_MaxStep;
}

void SetTimerMaxStep(int milliseconds)
{
    cTimerSettings::Get().m_MaxStep = milliseconds;
}
