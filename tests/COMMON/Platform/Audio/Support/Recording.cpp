#include "tests/COMMON/Platform/Audio/Support/Recording.h"

#include <algorithm>
#include <complex>
#include <numbers>

namespace Testing
{
namespace
{
constexpr double RATE = cMixer::FORMAT.m_SampleRate;
constexpr double FULL_SCALE = 32768;

size_t ToFrames(double seconds)
{
    return static_cast<size_t>(std::lround(seconds * RATE));
}

double GetPhase(double hertz, size_t frame)
{
    return 2 * std::numbers::pi * hertz * static_cast<double>(frame) / RATE;
}
} // namespace

cRecording& cRecording::Record(cMixer& mixer, double seconds)
{
    std::vector<int16_t> samples(2 * ToFrames(seconds));
    mixer.Mix(samples);
    for (size_t i = 0; i < samples.size(); i += 2)
    {
        m_Left.push_back(samples[i] / FULL_SCALE);
        m_Right.push_back(samples[i + 1] / FULL_SCALE);
    }
    return *this;
}

cRecording Record(cMixer& mixer, double seconds)
{
    return cRecording().Record(mixer, seconds);
}

tSignal Cut(const tSignal& signal, double from, double to)
{
    return {signal.data() + std::min(signal.size(), ToFrames(from)),
            signal.data() + std::min(signal.size(), ToFrames(to))};
}

double LevelAt(const tSignal& signal, double hertz)
{
    std::complex<double> sum;
    for (size_t i = 0; i < signal.size(); ++i)
        sum += signal[i] * std::polar(1.0, GetPhase(hertz, i));
    return 2 * std::abs(sum) / static_cast<double>(signal.size());
}

double Peak(const tSignal& signal)
{
    double peak = 0;
    for (const double sample : signal)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

double StartOfSound(const tSignal& signal, double threshold)
{
    const auto first = std::ranges::find_if(signal, [=](double sample) { return std::abs(sample) > threshold; });
    return first == signal.end() ? 0 : static_cast<double>(first - signal.begin()) / RATE;
}

double EndOfSound(const tSignal& signal, double threshold)
{
    size_t end = signal.size();
    while (end > 0 && std::abs(signal[end - 1]) <= threshold)
        --end;
    return static_cast<double>(end) / RATE;
}

std::vector<int16_t> MakeSine(double hertz, double seconds, double amplitude)
{
    std::vector<int16_t> samples(ToFrames(seconds));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(std::lround(amplitude * FULL_SCALE * std::sin(GetPhase(hertz, i))));
    return samples;
}

tSharedPcm ToPcm(const std::vector<int16_t>& samples)
{
    const auto bytes = std::as_bytes(std::span(samples));
    return std::make_shared<std::vector<std::byte>>(bytes.begin(), bytes.end());
}
} // namespace Testing
