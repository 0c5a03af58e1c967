#pragma once

#include "COMMON/Datatypes/Array.h"
#include "COMMON/Math/Vec3.h"

/// The members mean what those of `tSpline::cKey` do.
struct cTcbKey
{
    float time = 0;
    tVec3<float> value;
    tVec3<float> inTangent;
    tVec3<float> outTangent;
    float tension = 0;
    float continuity = 0;
    float bias = 0;
    float easeTo = 0;
    float easeFrom = 0;
};

/// A curve in space with tension, continuity and bias. Unlike `tSpline` it can limit its result, and between only two
/// keys it follows the tangents that they were given. Whoever changes `keys` keeps them in order and sets `dirty`.
class cTcbCurve
{
public:
    /// The end keys' values outside the keys, never limited; zero without keys.
    tVec3<float> Evaluate(float t);

    /// Does nothing for fewer than three keys.
    void ComputeTangents();

    static float Ease(float u, float easeFrom, float easeTo);
    static void InnerTangents(const cTcbKey& previous, cTcbKey& key, const cTcbKey& next);
    static void FirstTangent(cTcbKey& first, const cTcbKey& next, const cTcbKey& afterNext);
    static void LastTangent(const cTcbKey& beforePrevious, const cTcbKey& previous, cTcbKey& last);

    /// One component of both tangents at `p1`, as weighted sums of the chords before and after it.
    static void TangentPair(float p0, float p1, float p2, float& inTangent, float& outTangent, float inBefore,
                            float inAfter, float outBefore, float outAfter);

    float min = 0;
    float max = 0;
    bool clamp = false; ///< Limits every component to `min` and `max`. If they cross, `min` wins.
    tArray<cTcbKey> keys;
    bool dirty = false; ///< The tangents are out of date.

private:
    tVec3<float> EvaluateSegment(const cTcbKey& from, const cTcbKey& to, float t) const;
};
