#pragma once

// The formulas that the curves share. A tangent is a change of value per whole segment, not per unit of time.

/// How far `time` is on the way from `start` to `end`; 0 where the two are equal.
constexpr float SegmentParameter(float time, float start, float end)
{
    return end == start ? 0 : (time - start) / (end - start);
}

/// Bends the parameter `u`, 0 to 1, so that it speeds up over the share `easeFrom` of a segment and slows down over the
/// share `easeTo`. Shares that add up to more than 1 are scaled down.
float EaseParameter(float u, float easeFrom, float easeTo);

/// The cubic that leaves `from` at 0 and reaches `to` at 1 with the given tangents.
template <class T> constexpr T Hermite(const T& from, const T& to, const T& fromTangent, const T& toTangent, float u)
{
    const float u2 = u * u;
    const float u3 = u2 * u;
    return from * (2 * u3 - 3 * u2 + 1) + to * (3 * u2 - 2 * u3) + fromTangent * (u3 - 2 * u2 + u) +
           toTangent * (u3 - u2);
}

/// The Kochanek-Bartels weights: how much the chords before and after a key add to its incoming and outgoing tangents.
struct cTangentWeights
{
    cTangentWeights(float previousTime, float time, float nextTime, float tension, float continuity, float bias);

    float inBefore = 0;
    float inAfter = 0;
    float outBefore = 0;
    float outAfter = 0;
};

/// The tangent of a curve's first or last key, from the chords and the times between it and the two keys beside it.
template <class T>
constexpr T EndTangent(const T& nearChord, const T& farChord, float nearTime, float farTime, float tension)
{
    return (nearChord * 1.5f - farChord * (0.5f * SegmentParameter(nearTime, 0, farTime))) * (1 - tension);
}
