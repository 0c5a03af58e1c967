#pragma once

#include "COMMON/Platform/Audio/Mixer.h"
#include "COMMON/Platform/Audio/Voice.h"

#include <string>

namespace Testing
{
/// One channel of a mixer's output; full scale is 1.
using tSignal = std::vector<double>;

struct cRecording
{
    /// Appends the next seconds of the mixer's output.
    cRecording& Record(cMixer& mixer, double seconds);

    tSignal m_Left;
    tSignal m_Right;
};

cRecording Record(cMixer& mixer, double seconds);

/// The part between two times, in seconds.
tSignal Cut(const tSignal& signal, double from, double to);

/// The amplitude of the sine of that frequency in the signal.
double LevelAt(const tSignal& signal, double hertz);
double Peak(const tSignal& signal);

/// The times of the first and of the last sample above the threshold; 0 if there is none.
double StartOfSound(const tSignal& signal, double threshold = 0.01);
double EndOfSound(const tSignal& signal, double threshold = 0.01);

/// Mono samples at the mixer's rate.
inline constexpr cPcmFormat MONO_16{cMixer::FORMAT.m_SampleRate, 1, 16};
std::vector<int16_t> MakeSine(double hertz, double seconds, double amplitude = 0.5);

tSharedPcm ToPcm(const std::vector<int16_t>& samples);
} // namespace Testing
