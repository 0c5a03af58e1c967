#pragma once

#include <chrono>

/// Keeps the frame loop to the display's rate. Where the driver's swap waits for the display, the frames come no
/// sooner than that and nothing is held; where it does not, a frame that comes sooner than one display frame after
/// the one before is held until then. A frame that comes late starts the count afresh, so that none are hurried
/// to make up for it. Only the drawing is held: the timers go by the clock, whatever the rate.
class cFramePacer
{
public:
    using tClock = std::chrono::steady_clock;

    static constexpr int UNKNOWN_RATE_FRAMES = 60; ///< Taken where the display does not tell its rate.

    /// A rate of 0 or less is unknown.
    explicit cFramePacer(int framesPerSecond);

    /// How long to wait, from `now`, before the next frame begins.
    tClock::duration Wait(tClock::time_point now);

    tClock::duration GetPeriod() const { return m_Period; }

private:
    tClock::duration m_Period;
    tClock::time_point m_Next{}; ///< The earliest start of the next frame; none before the first.
};
