#pragma once

#include "COMMON/Platform/Audio/PcmFormat.h"

#include <cstdint>
#include <span>

/// A position in a block of PCM that reads it at any speed, interpolating between its frames.
class cSampleCursor
{
public:
    /// `step` is the number of source frames that one sample read covers.
    void SetStep(double step);
    void Rewind();

    /// Whole frames passed since the last rewind, counting every round of a loop.
    uint64_t GetFramesPassed() const { return m_FramesOfEarlierRounds + (m_Position >> FRACTION_BITS); }

    /// Fills `out` and returns the number of samples, which is smaller only where the data ends.
    size_t Read(std::span<const std::byte> pcm, const cPcmFormat& format, bool looping, std::span<cStereoSample> out);

private:
    static constexpr int FRACTION_BITS = 32;
    static constexpr uint64_t ONE_FRAME = uint64_t{1} << FRACTION_BITS;

    template <class Frame> size_t ReadAs(std::span<const std::byte> pcm, bool looping, std::span<cStereoSample> out);
    template <class Frame> void ReadInterior(const std::byte* pcm, std::span<cStereoSample> out);

    uint64_t m_Position = 0; ///< In frames, fixed-point.
    uint64_t m_Step = ONE_FRAME;
    uint64_t m_FramesOfEarlierRounds = 0;
};
