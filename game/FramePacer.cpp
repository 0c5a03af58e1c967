#include "game/FramePacer.h"

cFramePacer::cFramePacer(int framesPerSecond)
    : m_Period(std::chrono::duration_cast<tClock::duration>(std::chrono::seconds(1)) /
               (framesPerSecond > 0 ? framesPerSecond : UNKNOWN_RATE_FRAMES))
{
}

cFramePacer::tClock::duration cFramePacer::Wait(tClock::time_point now)
{
    if (now < m_Next)
    {
        const tClock::duration wait = m_Next - now;
        m_Next += m_Period;
        return wait;
    }
    m_Next = now + m_Period;
    return tClock::duration::zero();
}
