#pragma once

#include "COMMON/Platform/Audio/Inserts/DelayLine.h"
#include "COMMON/Platform/Audio/Inserts/Insert.h"

/// Chorus and flanger, which differ only in the length of their swinging delay.
class cSweptDelay final : public cInsert
{
public:
    /// `kind` tells which of the two records is this insert's.
    explicit cSweptDelay(eInsertKind kind) : m_Kind(kind) {}

    void Configure(const cInsertParameters& parameters) override;
    void Process(std::span<cStereoSample> samples) override;

private:
    static constexpr float LONGEST_DELAY = 40 * SAMPLES_PER_MILLISECOND;

    float ProcessSide(float sample, cDelayLine& line, double turns) const;

    eInsertKind m_Kind;
    cSweptDelayParameters m_Parameters;
    cDelayLine m_Left{LONGEST_DELAY};
    cDelayLine m_Right{LONGEST_DELAY};
    double m_Turns = 0; ///< Where the left swing stands, 0 to 1.
};
