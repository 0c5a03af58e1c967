#include "COMMON/Graphics/Api/FrameRateAverage.h"

void cGfxApi::FrameRateAverage::Step(uint32_t nowMilliseconds)
{
    constexpr int MOST_FRAMES = 40;

    m_Milliseconds += m_Count == 0 ? 1.0f : static_cast<float>(static_cast<int32_t>(nowMilliseconds - m_LastTick));
    m_LastTick = nowMilliseconds;
    if (++m_Count == MOST_FRAMES)
    {
        m_Count /= 2;
        m_Milliseconds /= 2;
    }
}

float cGfxApi::FrameRateAverage::GetRate() const
{
    return m_Count == 0 ? 0 : 1000 / (m_Milliseconds / static_cast<float>(m_Count));
}
