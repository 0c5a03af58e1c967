#pragma once

#include "COMMON/Platform/Audio/Inserts/DelayLine.h"
#include "COMMON/Platform/Audio/Inserts/Insert.h"

/// Adds the decaying reflections of a room: four delay lines that each feed all the others.
class cReverb final : public cInsert
{
public:
    cReverb();

    void Configure(const cInsertParameters& parameters) override;
    void Process(std::span<cStereoSample> samples) override;

private:
    static constexpr size_t PATH_COUNT = 4;

    struct cPath
    {
        /// What comes out of the line now, after the losses of one round.
        float Arrive();

        float m_Length = 0;
        cDelayLine m_Line;
        float m_Decay = 0;
        float m_Damping = 0; ///< 0 lets high frequencies last as long as low ones.
        float m_Smoothed = 0;
    };

    std::vector<cPath> m_Paths;
    float m_InGain = 1;
    float m_WetGain = 1;
};
