#pragma once

#include <span>
#include <vector>

/// A key of several curves that share their times.
struct cChannelKey
{
    float m_Time = 0;
    std::vector<float> m_Values; ///< One for each channel.

    bool operator==(const cChannelKey&) const = default;
};

/// The value of each channel at that time, as a key track of floats has it. The keys are in the order of their times,
/// and have equally many values. Empty without keys.
std::vector<float> EvaluateChannelKeys(std::span<const cChannelKey> keys, float t);
