#pragma once

#include "COMMON/Platform/Audio/Inserts/InsertParameters.h"
#include "COMMON/Platform/Audio/Mixer.h"

#include <memory>
#include <span>

/// A sound processor in one voice's path, ahead of its volume and pan. It runs at the mixer's rate.
class cInsert
{
public:
    virtual ~cInsert() = default;

    /// Takes this kind's record. The sound already inside the insert is kept.
    virtual void Configure(const cInsertParameters& parameters) = 0;
    virtual void Process(std::span<cStereoSample> samples) = 0;

protected:
    static constexpr float SAMPLE_RATE = cMixer::FORMAT.m_SampleRate;
    static constexpr float SAMPLES_PER_MILLISECOND = SAMPLE_RATE / 1000;
};

/// An insert with the default parameters of its kind.
std::unique_ptr<cInsert> CreateInsert(eInsertKind kind);
