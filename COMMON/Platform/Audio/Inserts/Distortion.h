#pragma once

#include "COMMON/Platform/Audio/Inserts/Biquad.h"
#include "COMMON/Platform/Audio/Inserts/Insert.h"

/// Overdrives the sound, between a low-pass and a band-pass filter.
class cDistortion final : public cInsert
{
public:
    void Configure(const cInsertParameters& parameters) override;
    void Process(std::span<cStereoSample> samples) override;

private:
    cBiquad m_PreFilter;
    cBiquad m_PostFilter;
    float m_Drive = 1;
    float m_Gain = 1;
};
