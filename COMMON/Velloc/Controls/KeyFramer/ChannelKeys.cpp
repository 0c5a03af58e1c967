#include "COMMON/Velloc/Controls/KeyFramer/ChannelKeys.h"

#include "COMMON/Math/Curves/KeyTrack.h"

#include <algorithm>

namespace
{
/// The two ends of the segment and their outer neighbours: no other key has a say in its shape.
std::span<const cChannelKey> FindNeighbours(std::span<const cChannelKey> keys, float t)
{
    const auto end = std::ranges::upper_bound(keys.begin(), keys.end() - 1, t, {}, &cChannelKey::m_Time);
    return {end - std::min<ptrdiff_t>(2, end - keys.begin()), end + std::min<ptrdiff_t>(2, keys.end() - end)};
}
} // namespace

std::vector<float> EvaluateChannelKeys(std::span<const cChannelKey> keys, float t)
{
    if (keys.empty())
        return {};

    const std::span<const cChannelKey> neighbours = FindNeighbours(keys, t);
    std::vector<float> values(keys.front().m_Values.size());
    tArray<tTrackKey<float>> track;
    for (size_t channel = 0; channel < values.size(); ++channel)
    {
        track.SetSize(0);
        for (const cChannelKey& key : neighbours)
            track.Add({key.m_Time, key.m_Values[channel]});
        values[channel] = EvaluateFloatKeys(track, t);
    }
    return values;
}
