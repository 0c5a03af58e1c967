#include "COMMON/Math/Curves/KeyTrack.h"

#include "COMMON/Math/Curves/Hermite.h"
#include "COMMON/Math/Scalar.h"

#include <algorithm>
#include <utility>

namespace
{
/// The four keys around a time. Those that a track lacks are null.
template <class T> struct tNeighbours
{
    const tTrackKey<T>* p0 = nullptr;
    const tTrackKey<T>* p1 = nullptr;
    const tTrackKey<T>* p2 = nullptr;
    const tTrackKey<T>* p3 = nullptr;
};

/// `p2` is the first key later than `t`, or the last key.
template <class T> tNeighbours<T> FindNeighbours(const tArray<tTrackKey<T>>& keys, float t)
{
    const int next = FindKey(keys, t);

    const auto at = [&](int index) { return index >= 0 && index < keys.GetCount() ? &keys[index] : nullptr; };
    return {at(next - 2), at(next - 1), at(next), at(next + 1)};
}

/// The mean of a segment's own chord and its neighbour's, which is first brought to the same duration.
template <class T> T MeanChord(const T& chord, float duration, const T& neighbourChord, float neighbourDuration)
{
    return neighbourDuration == 0 ? chord : (neighbourChord * (duration / neighbourDuration) + chord) * 0.5f;
}

/// The tangents at the two ends of the segment from `p1` to `p2`, computed in the type `Real`.
template <class Real, class T> std::pair<Real, Real> Tangents(const tNeighbours<T>& keys)
{
    const auto& [p0, p1, p2, p3] = keys;
    const Real chord = Real(p2->value) - Real(p1->value);
    const float duration = p2->time - p1->time;
    return {p0 ? MeanChord(chord, duration, Real(p1->value) - Real(p0->value), p1->time - p0->time) : chord,
            p3 ? MeanChord(chord, duration, Real(p3->value) - Real(p2->value), p3->time - p2->time) : chord};
}

template <class T> T Blend(const tNeighbours<T>& keys, float u)
{
    if (!keys.p0 && !keys.p3)
        return Lerp(keys.p1->value, keys.p2->value, u);

    const auto [fromTangent, toTangent] = Tangents<T>(keys);
    return Hermite(keys.p1->value, keys.p2->value, fromTangent, toTangent, u);
}

/// Only the change is interpolated, so that rounding cannot take a level track down to the next integer.
int Blend(const tNeighbours<int>& keys, float u)
{
    const double start = keys.p1->value;
    const double chord = keys.p2->value - start;
    if (!keys.p0 && !keys.p3)
        return FloatToInt(start + chord * u);

    const auto [fromTangent, toTangent] = Tangents<double>(keys);
    return FloatToInt(start + Hermite(0.0, chord, std::trunc(fromTangent), std::trunc(toTangent), u));
}

template <class T> T Interpolate(const tNeighbours<T>& keys, float t, const T& emptyValue = {})
{
    if (keys.p1 && keys.p2)
        return Blend(keys, std::clamp(SegmentParameter(t, keys.p1->time, keys.p2->time), 0.0f, 1.0f));

    for (const tTrackKey<T>* key : {keys.p1, keys.p2, keys.p0, keys.p3})
        if (key)
            return key->value;
    return emptyValue;
}

template <class T, class Evaluate> void ScaleKeyTimes(tArray<tTrackKey<T>>& keys, float factor, Evaluate evaluate)
{
    constexpr float EndTime = 1;

    for (tTrackKey<T>& key : keys)
        key.time *= factor;

    const auto firstCut = std::ranges::find_if(keys, [](const tTrackKey<T>& key) { return key.time >= EndTime; });
    if (factor > 1 && firstCut != keys.end())
    {
        *firstCut = {EndTime, evaluate(keys, EndTime)};
        keys.SetSize(static_cast<int>(firstCut - keys.begin()) + 1);
    }
}
} // namespace

float EvaluateFloatKeys(const tArray<tTrackKey<float>>& keys, float t)
{
    return Interpolate(FindNeighbours(keys, t), t);
}

tVec2<float> EvaluateVec2Keys(const tArray<tTrackKey<tVec2<float>>>& keys, float t)
{
    return Interpolate(FindNeighbours(keys, t), t);
}

tVec3<float> EvaluateVec3Keys(const tArray<tTrackKey<tVec3<float>>>& keys, float t)
{
    return Interpolate(FindNeighbours(keys, t), t);
}

tVec4 EvaluateVec4Keys(const tArray<tTrackKey<tVec4>>& keys, float t)
{
    return Interpolate(FindNeighbours(keys, t), t);
}

tVec4 EvaluateArgbKeys(const tArray<tTrackKey<tVec4>>& keys, float t)
{
    return Interpolate(FindNeighbours(keys, t), t, Vec4One);
}

float LerpFloatKeys(const tArray<tTrackKey<float>>& keys, float t)
{
    const tNeighbours<float> around = FindNeighbours(keys, t);
    return Interpolate<float>({.p1 = around.p1, .p2 = around.p2}, t);
}

tVec4 SampleColorKeysLinear(const tArray<tTrackKey<tVec4>>& keys, float t)
{
    const tNeighbours<tVec4> around = FindNeighbours(keys, t);
    return Interpolate<tVec4>({.p1 = around.p1, .p2 = around.p2}, t, Vec4One);
}

int EvaluateIntKeys(const tArray<tTrackKey<int>>& keys, float t)
{
    return Interpolate(FindNeighbours(keys, t), t);
}

bool EvaluateBoolKeys(const tArray<tTrackKey<bool>>& keys, float t)
{
    const tNeighbours<bool> around = FindNeighbours(keys, t);
    if (!around.p2)
        return false;
    return around.p1 && t < around.p2->time ? around.p1->value : around.p2->value;
}

tVec2<float> InterpolateVec2Keys(const tTrackKey<tVec2<float>>* p0, const tTrackKey<tVec2<float>>* p1,
                                 const tTrackKey<tVec2<float>>* p2, const tTrackKey<tVec2<float>>* p3, float t)
{
    return Interpolate<tVec2<float>>({p0, p1, p2, p3}, t);
}

tVec3<float> InterpolateVec3Keys(const tTrackKey<tVec3<float>>* p0, const tTrackKey<tVec3<float>>* p1,
                                 const tTrackKey<tVec3<float>>* p2, const tTrackKey<tVec3<float>>* p3, float t)
{
    return Interpolate<tVec3<float>>({p0, p1, p2, p3}, t);
}

tVec4 InterpolateVec4Keys(const tTrackKey<tVec4>* p0, const tTrackKey<tVec4>* p1, const tTrackKey<tVec4>* p2,
                          const tTrackKey<tVec4>* p3, float t)
{
    return Interpolate<tVec4>({p0, p1, p2, p3}, t);
}

tVec4 InterpolateArgbKeys(const tTrackKey<tVec4>* p0, const tTrackKey<tVec4>* p1, const tTrackKey<tVec4>* p2,
                          const tTrackKey<tVec4>* p3, float t)
{
    return Interpolate<tVec4>({p0, p1, p2, p3}, t, Vec4One);
}

void ScaleBoolKeyTimes(tArray<tTrackKey<bool>>& keys, float factor)
{
    ScaleKeyTimes(keys, factor, EvaluateBoolKeys);
}

void ScaleIntKeyTimes(tArray<tTrackKey<int>>& keys, float factor)
{
    ScaleKeyTimes(keys, factor, EvaluateIntKeys);
}

void ScaleFloatKeyTimes(tArray<tTrackKey<float>>& keys, float factor)
{
    ScaleKeyTimes(keys, factor, EvaluateFloatKeys);
}

void ScaleVec2KeyTimes(tArray<tTrackKey<tVec2<float>>>& keys, float factor)
{
    ScaleKeyTimes(keys, factor, EvaluateVec2Keys);
}

void ScaleVec3KeyTimes(tArray<tTrackKey<tVec3<float>>>& keys, float factor)
{
    ScaleKeyTimes(keys, factor, EvaluateVec3Keys);
}

void ScaleVec4KeyTimes(tArray<tTrackKey<tVec4>>& keys, float factor)
{
    ScaleKeyTimes(keys, factor, EvaluateVec4Keys);
}
