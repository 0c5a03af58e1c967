#pragma once

#include "COMMON/Network/Messages/SystemMessages.h"
#include "COMMON/Network/Session/FrameNumber.h"
#include "COMMON/Network/Ticks.h"

#include <optional>
#include <span>

namespace Network
{
/// Sets the pace of a game: faster while everybody keeps up, slower when somebody does not.
class cFrameRateControl
{
public:
    struct cClientState
    {
        cClientNumber m_Client = 0;
        cClientFigures m_Figures;
        cTicks m_RoundTripAverage = 0;
    };

    struct cVerdict
    {
        bool m_RateChanged = false;
        std::optional<cClientNumber> m_ClientToPause; ///< It runs too far ahead of the others.
    };

    /// The rate starts at its lowest.
    void SetParams(int32_t frameDelay, int32_t frameRate, int32_t highestRate);

    int32_t GetFrameDelay() const { return m_FrameDelay; }
    int32_t GetFrameRate() const { return m_FrameRate; }
    cTicks GetPeriod() const { return GetFramePeriod(m_FrameRate); }

    void Start();
    void OnFrameCompleted(cFrameNumber frame);

    /// True every three seconds.
    bool IsCheckDue() const;

    /// Moves the rate by one step at most. There must be a client.
    cVerdict Check(std::span<const cClientState> clients);

private:
    int32_t ChooseRate(bool isStraining) const;
    std::optional<cClientNumber> FindClientAhead(std::span<const cClientState> clients) const;

    int32_t m_FrameDelay = START_FRAME_DELAY;
    int32_t m_FrameRate = START_FRAME_RATE;
    int32_t m_LowestRate = START_FRAME_RATE;
    int32_t m_HighestRate = START_FRAME_RATE;

    float m_IntervalAverage = 0; ///< Between completed frames, in milliseconds.
    cTicks m_LastFrameTime = 0;
    cTicks m_LastCheckTime = 0;
};
} // namespace Network
