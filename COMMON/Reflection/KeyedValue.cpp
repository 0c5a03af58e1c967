#include "COMMON/Reflection/KeyedValue.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/System/Random.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float FLOAT_OFFSET_STEPS_PER_UNIT = 10;

using cChannels = std::array<int, 4>;

cChannels ChannelsOf(argb color)
{
    return {color.Alpha(), color.Red(), color.Green(), color.Blue()};
}

template <class T> T Blend(const T& from, const T& to, float weight)
{
    return from * (1 - weight) + to * weight;
}

int Blend(int from, int to, float weight)
{
    // In double, so that large values stay exact and a level stretch stays level.
    return FloatToInt((1.0 - weight) * from + static_cast<double>(weight) * to);
}

bool Blend(bool from, bool to, float weight)
{
    return (from && weight < 1) || (to && weight > 0);
}

argb Blend(argb from, argb to, float weight)
{
    const auto blend = [&](float a, float b) { return FloatToInt((1 - weight) * a) + FloatToInt(weight * b); };
    return {blend(from.Alpha(), to.Alpha()), blend(from.Red(), to.Red()), blend(from.Green(), to.Green()),
            blend(from.Blue(), to.Blue())};
}

/// One pass over the components, and if signed a second that is subtracted.
template <size_t Count> std::array<int, Count> DrawOffsets(const std::array<int, Count>& ranges, bool isSigned)
{
    std::array<int, Count> offsets{};
    for (size_t i = 0; i < Count; ++i)
        offsets[i] = Random(KEYED_VALUE_RANDOM_CHANNEL, 0, ranges[i]);
    for (size_t i = 0; isSigned && i < Count; ++i)
        offsets[i] -= Random(KEYED_VALUE_RANDOM_CHANNEL, 0, ranges[i]);
    return offsets;
}

bool AddOffset(bool value, bool /*range*/, bool /*isSigned*/)
{
    return value;
}

int AddOffset(int value, int range, bool isSigned)
{
    return static_cast<int>(int64_t{value} + DrawOffsets<1>({range}, isSigned)[0]);
}

float AddOffset(float value, float range, bool isSigned)
{
    if (range == 0)
        return value;
    const int steps = DrawOffsets<1>({FloatToInt(range * FLOAT_OFFSET_STEPS_PER_UNIT)}, isSigned)[0];
    return value + static_cast<float>(steps) / FLOAT_OFFSET_STEPS_PER_UNIT;
}

tVec2<float> AddOffset(const tVec2<float>& value, const tVec2<float>& range, bool isSigned)
{
    const auto [x, y] = DrawOffsets<2>({FloatToInt(range.x), FloatToInt(range.y)}, isSigned);
    return value + tVec2<float>(static_cast<float>(x), static_cast<float>(y));
}

tVec3<float> AddOffset(const tVec3<float>& value, const tVec3<float>& range, bool isSigned)
{
    const auto [x, y, z] = DrawOffsets<3>({FloatToInt(range.x), FloatToInt(range.y), FloatToInt(range.z)}, isSigned);
    return value + tVec3<float>(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

argb AddOffset(argb value, argb range, bool isSigned)
{
    const cChannels channels = ChannelsOf(value);
    const cChannels offsets = DrawOffsets(ChannelsOf(range), isSigned);
    const auto sum = [&](size_t i) { return std::clamp(channels[i] + offsets[i], 0, UINT8_MAX); };
    return {sum(0), sum(1), sum(2), sum(3)};
}

/// The first key after the time, but never key 0; the key count if there is none.
size_t FindNextKey(const auto& keys, float time)
{
    size_t low = 0;
    size_t high = keys.size();
    while (high - low != 1)
    {
        const size_t middle = (low + high) / 2;
        (time < keys[middle].m_Time ? high : low) = middle;
    }
    return high;
}

auto Interpolate(const auto& keys, size_t next, float time)
{
    const auto& from = keys[next - 1];
    if (next == keys.size() || keys[next].m_Time == from.m_Time)
        return from.m_Value;
    const float weight = (time - from.m_Time) / (keys[next].m_Time - from.m_Time);
    return Blend(from.m_Value, keys[next].m_Value, std::clamp(weight, 0.0f, 1.0f));
}

size_t FindNearestKey(const auto& keys, size_t next, float time)
{
    const size_t first = next - 1;
    const size_t second = next % keys.size();
    return std::abs(time - keys[first].m_Time) < std::abs(time - keys[second].m_Time) ? first : second;
}
} // namespace

template <class T> T tKeyedValue<T>::GetValue(float time) const
{
    if (m_Keys.empty())
        return m_Default;

    const size_t next = FindNextKey(m_Keys, time);
    const T value = Interpolate(m_Keys, next, time);
    if (m_RandomRanges.empty())
        return value;

    const T range = m_RandomRanges[std::min(FindNearestKey(m_Keys, next, time), m_RandomRanges.size() - 1)];
    return AddOffset(value, range, m_IsSigned);
}

template struct tKeyedValue<argb>;
template struct tKeyedValue<bool>;
template struct tKeyedValue<float>;
template struct tKeyedValue<int>;
template struct tKeyedValue<tVec2<float>>;
template struct tKeyedValue<tVec3<float>>;
