#include "COMMON/Network/Session/FrameRateControl.h"

#include <algorithm>
#include <cmath>

namespace Network
{
namespace
{
constexpr float MILLISECONDS_PER_SECOND = 1000;
constexpr cTicks CHECK_PERIOD = 3000;
constexpr float NEW_INTERVAL_WEIGHT = 0.2f;
constexpr float OLD_INTERVAL_WEIGHT = 0.8f;
constexpr float MAX_PAUSES_PER_SECOND = 0.4f;
constexpr float MAX_RATE_SHORTFALL = 2.5f;
constexpr float MAX_LAG_SPREAD = 1.75f;
} // namespace

void cFrameRateControl::SetParams(int32_t frameDelay, int32_t frameRate, int32_t highestRate)
{
    m_FrameDelay = frameDelay;
    m_FrameRate = frameRate;
    m_LowestRate = frameRate;
    m_HighestRate = highestRate;
}

void cFrameRateControl::Start()
{
    m_IntervalAverage = MILLISECONDS_PER_SECOND / static_cast<float>(m_FrameRate);
    m_LastFrameTime = Now();
    m_LastCheckTime = m_LastFrameTime;
}

void cFrameRateControl::OnFrameCompleted(cFrameNumber frame)
{
    // The time until the first frame is that of loading the level.
    const cTicks now = Now();
    if (frame != 0)
        m_IntervalAverage =
            OLD_INTERVAL_WEIGHT * m_IntervalAverage + NEW_INTERVAL_WEIGHT * static_cast<float>(now - m_LastFrameTime);
    m_LastFrameTime = now;
}

bool cFrameRateControl::IsCheckDue() const
{
    return Now() - m_LastCheckTime >= CHECK_PERIOD;
}

cFrameRateControl::cVerdict cFrameRateControl::Check(std::span<const cClientState> clients)
{
    m_LastCheckTime = Now();
    const bool isStraining = std::ranges::any_of(
        clients, [](const cClientState& client) { return client.m_Figures.m_PausesPerSecond > MAX_PAUSES_PER_SECOND; });

    const int32_t formerRate = m_FrameRate;
    m_FrameRate = ChooseRate(isStraining);
    return {m_FrameRate != formerRate, FindClientAhead(clients)};
}

int32_t cFrameRateControl::ChooseRate(bool isStraining) const
{
    const float shortfall = static_cast<float>(m_FrameRate) - MILLISECONDS_PER_SECOND / m_IntervalAverage;
    if (std::abs(shortfall) < 1 && !isStraining)
        return m_FrameRate < m_HighestRate ? m_FrameRate + 1 : m_FrameRate;
    if (shortfall > MAX_RATE_SHORTFALL || isStraining)
        return m_FrameRate > m_LowestRate ? m_FrameRate - 1 : m_FrameRate;
    return m_FrameRate;
}

std::optional<cClientNumber> cFrameRateControl::FindClientAhead(std::span<const cClientState> clients) const
{
    const auto getLag = [this](const cClientState& client) {
        const cTicks transit = client.m_RoundTripAverage * static_cast<cTicks>(m_FrameDelay);
        return client.m_Figures.m_BufferedFrames + static_cast<float>(transit) / MILLISECONDS_PER_SECOND;
    };
    const auto [first, last] = std::ranges::minmax_element(clients, {}, getLag);
    return getLag(*last) - getLag(*first) > MAX_LAG_SPREAD ? std::optional(first->m_Client) : std::nullopt;
}
} // namespace Network
