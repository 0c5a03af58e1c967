#pragma once

#include "COMMON/Platform/Audio/Inserts/DelayLine.h"
#include "COMMON/Platform/Audio/Inserts/Insert.h"

/// Repeats the sound after a delay for each side.
class cEcho final : public cInsert
{
public:
    void Configure(const cInsertParameters& parameters) override;
    void Process(std::span<cStereoSample> samples) override;

private:
    static constexpr float LONGEST_DELAY = 2000 * SAMPLES_PER_MILLISECOND;

    cEchoParameters m_Parameters;
    cDelayLine m_Left{LONGEST_DELAY};
    cDelayLine m_Right{LONGEST_DELAY};
};
