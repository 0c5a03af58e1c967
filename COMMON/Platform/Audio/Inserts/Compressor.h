#pragma once

#include "COMMON/Platform/Audio/Inserts/DelayLine.h"
#include "COMMON/Platform/Audio/Inserts/Insert.h"

/// Turns loud passages down, by the same amount on both sides.
class cCompressor final : public cInsert
{
public:
    void Configure(const cInsertParameters& parameters) override;
    void Process(std::span<cStereoSample> samples) override;

private:
    static constexpr float LONGEST_PREDELAY = 4 * SAMPLES_PER_MILLISECOND + 1;

    float GetGain() const;

    cCompressorParameters m_Parameters;
    float m_AttackRate = 0;
    float m_ReleaseRate = 0;
    float m_Envelope = 0;
    cDelayLine m_Left{LONGEST_PREDELAY};
    cDelayLine m_Right{LONGEST_PREDELAY};
};
