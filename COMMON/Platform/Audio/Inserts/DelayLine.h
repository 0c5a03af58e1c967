#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

/// Drops what is far below hearing. A dying feedback loop would otherwise end in denormal numbers,
/// which processors handle very slowly.
inline float FlushToZero(float sample)
{
    return std::abs(sample) < 1e-15f ? 0 : sample;
}

/// The recent samples of one channel.
class cDelayLine
{
public:
    explicit cDelayLine(float longestDelay) : m_Samples(static_cast<size_t>(longestDelay) + 2) {}

    void Push(float sample)
    {
        m_Samples[m_Next] = FlushToZero(sample);
        m_Next = (m_Next + 1) % m_Samples.size();
    }

    /// The sample pushed `delay` pushes ago, where 1 is the latest. Fractions are interpolated.
    float Read(float delay) const
    {
        delay = std::clamp(delay, 1.0f, static_cast<float>(m_Samples.size() - 1));
        const auto whole = static_cast<size_t>(delay);
        return std::lerp(At(whole), At(whole + 1), delay - static_cast<float>(whole));
    }

private:
    float At(size_t delay) const { return m_Samples[(m_Next + m_Samples.size() - delay) % m_Samples.size()]; }

    std::vector<float> m_Samples;
    size_t m_Next = 0;
};
