#pragma once

#include "COMMON/Datatypes/Array.h"
#include "COMMON/Math/Vec4.h"

// A key track is an array of keys in the order of their times: the light alternative to `tSpline`, with nothing to tune
// and nothing to prepare. It holds its end values outside its keys, is a straight line if it has two, and otherwise a
// cubic whose tangents follow the neighbouring keys.

template <class T> struct tTrackKey
{
    float time = 0;
    T value{};

    bool operator==(const tTrackKey&) const = default;
};

/// The index of the first key later than `t`, or of the last key if none is; -1 for an empty track.
template <class T> int FindKey(const tArray<tTrackKey<T>>& keys, float t)
{
    int lo = 0;
    int hi = keys.GetCount() - 1;
    while (lo < hi)
    {
        const int mid = (lo + hi) / 2;
        if (keys[mid].time <= t)
            lo = mid + 1;
        else
            hi = mid;
    }
    return hi;
}

// An empty track gives zero or false, except that an empty colour track is opaque white.

float EvaluateFloatKeys(const tArray<tTrackKey<float>>& keys, float t);
tVec2<float> EvaluateVec2Keys(const tArray<tTrackKey<tVec2<float>>>& keys, float t);
tVec3<float> EvaluateVec3Keys(const tArray<tTrackKey<tVec3<float>>>& keys, float t);
tVec4 EvaluateVec4Keys(const tArray<tTrackKey<tVec4>>& keys, float t);
tVec4 EvaluateArgbKeys(const tArray<tTrackKey<tVec4>>& keys, float t);

/// Straight lines from key to key, however many there are.
float LerpFloatKeys(const tArray<tTrackKey<float>>& keys, float t);
tVec4 SampleColorKeysLinear(const tArray<tTrackKey<tVec4>>& keys, float t);

/// Drops the fractions of the tangents and of the result.
int EvaluateIntKeys(const tArray<tTrackKey<int>>& keys, float t);

/// Steps: a key's value holds until the time of the next.
bool EvaluateBoolKeys(const tArray<tTrackKey<bool>>& keys, float t);

// The value between `p1` and `p2`, whose outer neighbours are `p0` and `p3`. Any of them may be null; without both of
// the middle two, the result is the value of the nearest key there is.

tVec2<float> InterpolateVec2Keys(const tTrackKey<tVec2<float>>* p0, const tTrackKey<tVec2<float>>* p1,
                                 const tTrackKey<tVec2<float>>* p2, const tTrackKey<tVec2<float>>* p3, float t);
tVec3<float> InterpolateVec3Keys(const tTrackKey<tVec3<float>>* p0, const tTrackKey<tVec3<float>>* p1,
                                 const tTrackKey<tVec3<float>>* p2, const tTrackKey<tVec3<float>>* p3, float t);
tVec4 InterpolateVec4Keys(const tTrackKey<tVec4>* p0, const tTrackKey<tVec4>* p1, const tTrackKey<tVec4>* p2,
                          const tTrackKey<tVec4>* p3, float t);
tVec4 InterpolateArgbKeys(const tTrackKey<tVec4>* p0, const tTrackKey<tVec4>* p1, const tTrackKey<tVec4>* p2,
                          const tTrackKey<tVec4>* p3, float t);

// These multiply every key's time by `factor`. A track that is stretched past time 1 is cut there, and ends in a key
// with the value that it has at that time.

void ScaleBoolKeyTimes(tArray<tTrackKey<bool>>& keys, float factor);
void ScaleIntKeyTimes(tArray<tTrackKey<int>>& keys, float factor);
void ScaleFloatKeyTimes(tArray<tTrackKey<float>>& keys, float factor);
void ScaleVec2KeyTimes(tArray<tTrackKey<tVec2<float>>>& keys, float factor);
void ScaleVec3KeyTimes(tArray<tTrackKey<tVec3<float>>>& keys, float factor);
void ScaleVec4KeyTimes(tArray<tTrackKey<tVec4>>& keys, float factor); ///< For colour tracks too.
