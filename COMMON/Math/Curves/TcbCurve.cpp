#include "COMMON/Math/Curves/TcbCurve.h"

#include "COMMON/Math/Curves/Hermite.h"

#include <utility>

tVec3<float> cTcbCurve::Evaluate(float t)
{
    if (std::exchange(dirty, false))
        ComputeTangents();
    if (keys.IsEmpty())
        return Vec3Zero;

    const int last = keys.GetCount() - 1;
    if (t < keys[0].time)
        return keys[0].value;
    if (t >= keys[last].time)
        return keys[last].value;

    for (int i = 0; i < last; ++i)
        if (keys[i].time <= t && t < keys[i + 1].time)
            return EvaluateSegment(keys[i], keys[i + 1], t);
    return Vec3Zero;
}

void cTcbCurve::ComputeTangents()
{
    const int last = keys.GetCount() - 1;
    if (last < 2)
        return;

    for (int i = 1; i < last; ++i)
        InnerTangents(keys[i - 1], keys[i], keys[i + 1]);
    FirstTangent(keys[0], keys[1], keys[2]);
    LastTangent(keys[last - 2], keys[last - 1], keys[last]);
}

float cTcbCurve::Ease(float u, float easeFrom, float easeTo)
{
    return EaseParameter(u, easeFrom, easeTo);
}

void cTcbCurve::InnerTangents(const cTcbKey& previous, cTcbKey& key, const cTcbKey& next)
{
    const cTangentWeights weights(previous.time, key.time, next.time, key.tension, key.continuity, key.bias);
    for (int axis = 0; axis < 3; ++axis)
        TangentPair(previous.value[axis], key.value[axis], next.value[axis], key.inTangent[axis], key.outTangent[axis],
                    weights.inBefore, weights.inAfter, weights.outBefore, weights.outAfter);
}

void cTcbCurve::FirstTangent(cTcbKey& first, const cTcbKey& next, const cTcbKey& afterNext)
{
    first.outTangent = EndTangent(next.value - first.value, afterNext.value - first.value, next.time - first.time,
                                  afterNext.time - first.time, first.tension);
}

void cTcbCurve::LastTangent(const cTcbKey& beforePrevious, const cTcbKey& previous, cTcbKey& last)
{
    last.inTangent = EndTangent(last.value - previous.value, last.value - beforePrevious.value,
                                last.time - previous.time, last.time - beforePrevious.time, last.tension);
}

void cTcbCurve::TangentPair(float p0, float p1, float p2, float& inTangent, float& outTangent, float inBefore,
                            float inAfter, float outBefore, float outAfter)
{
    inTangent = inBefore * (p1 - p0) + inAfter * (p2 - p1);
    outTangent = outBefore * (p1 - p0) + outAfter * (p2 - p1);
}

tVec3<float> cTcbCurve::EvaluateSegment(const cTcbKey& from, const cTcbKey& to, float t) const
{
    const float u = Ease(SegmentParameter(t, from.time, to.time), from.easeFrom, to.easeTo);
    const tVec3<float> value = Hermite(from.value, to.value, from.outTangent, to.inTangent, u);
    return clamp ? Vec3Maximum(Vec3Minimum(value, Vec3One * max), Vec3One * min) : value;
}
