#pragma once

#include <cstdint>

namespace cGfxApi
{
/// The mean rate of the last 20 to 39 frames, in which the older ones count for less.
class FrameRateAverage
{
public:
    /// A frame has ended at this time.
    void Step(uint32_t nowMilliseconds);

    /// Frames a second; 0 before the first step.
    float GetRate() const;

private:
    uint32_t m_LastTick = 0;
    float m_Milliseconds = 0;
    int m_Count = 0;
};
} // namespace cGfxApi
