#pragma once

#include "COMMON/Datatypes/Array.h"
#include "COMMON/Math/Curves/Hermite.h"
#include "COMMON/Math/Scalar.h"

#include <cstdint>

/// A key's place in its run. A spline is one run unless its user marks more; tangents never reach across runs.
enum class eKeyKind : int32_t
{
    First = 0,
    Inner = 1,
    Last = 2
};

/// A smooth curve through keys, shaped by each key's tension, continuity, bias and eases. `T` is a float or a vector.
/// Keys are added in the order of their times; nothing sorts them. Whoever edits `m_Keys` directly sets `m_Dirty`.
template <class T> class tSpline
{
public:
    struct cKey
    {
        cKey() = default;
        cKey(float time, const T& value, float tension = 0, float continuity = 0, float bias = 0, float easeTo = 0,
             float easeFrom = 0, eKeyKind kind = eKeyKind::Inner)
            : m_Kind(kind),
              m_Time(time),
              m_Value(value),
              m_Tension(tension),
              m_Continuity(continuity),
              m_Bias(bias),
              m_EaseTo(easeTo),
              m_EaseFrom(easeFrom)
        {
        }

        void ComputeInnerTangents(const cKey& prev, const cKey& next);
        void ComputeFirstTangent(const cKey& next, const cKey& afterNext);
        void ComputeLastTangent(const cKey& beforePrev, const cKey& prev);

        eKeyKind m_Kind = eKeyKind::Inner;
        float m_Time = 0;
        T m_Value{};
        T m_TangentIn{}; ///< Both tangents are filled in by the spline.
        T m_TangentOut{};
        float m_Tension = 0;
        float m_Continuity = 0;
        float m_Bias = 0;
        float m_EaseTo = 0;   ///< The share of the segment before this key over which the curve slows down.
        float m_EaseFrom = 0; ///< The share of the segment after this key over which it speeds up.
    };

    tSpline() = default;
    tSpline(const tSpline&) = default;
    tSpline(tSpline&&) = default;
    tSpline& operator=(const tSpline&) = default;
    tSpline& operator=(tSpline&&) = default;
    virtual ~tSpline() = default;

    void AddKey(const cKey& key)
    {
        m_Keys.Add(key);
        m_Dirty = true;
    }

    /// Before the first key and after the last the spline holds their values, and two keys alone make a straight line.
    /// Without keys, `out` stays as it is.
    void Evaluate(float t, T& out);

    /// The key from `lo` to `hi` at which the segment that holds `t` starts; `hi` from that key's time on.
    int FindSegment(float t, int lo, int hi) const;

    /// Makes the first and the last of three or more keys the ends of a run, fills in the tangents, clears `m_Dirty`.
    virtual void ComputeTangents();

    /// The value between the keys `index` and `index + 1`.
    virtual void EvaluateSegment(int index, float t, T& out) const;

    /// The blend between the keys of a spline that has only two.
    virtual T Lerp(const T& a, const T& b, float u) const { return ::Lerp(a, b, u); }

    bool m_Dirty = false; ///< The tangents are out of date.
    tArray<cKey> m_Keys;

private:
    void ComputeRunTangents(int first, int last);
};

template <class T> void tSpline<T>::cKey::ComputeInnerTangents(const cKey& prev, const cKey& next)
{
    const cTangentWeights weights(prev.m_Time, m_Time, next.m_Time, m_Tension, m_Continuity, m_Bias);
    const T before = m_Value - prev.m_Value;
    const T after = next.m_Value - m_Value;
    m_TangentIn = before * weights.inBefore + after * weights.inAfter;
    m_TangentOut = before * weights.outBefore + after * weights.outAfter;
}

template <class T> void tSpline<T>::cKey::ComputeFirstTangent(const cKey& next, const cKey& afterNext)
{
    m_TangentOut = EndTangent(next.m_Value - m_Value, afterNext.m_Value - m_Value, next.m_Time - m_Time,
                              afterNext.m_Time - m_Time, m_Tension);
}

template <class T> void tSpline<T>::cKey::ComputeLastTangent(const cKey& beforePrev, const cKey& prev)
{
    m_TangentIn = EndTangent(m_Value - prev.m_Value, m_Value - beforePrev.m_Value, m_Time - prev.m_Time,
                             m_Time - beforePrev.m_Time, m_Tension);
}

template <class T> void tSpline<T>::Evaluate(float t, T& out)
{
    if (m_Dirty)
        ComputeTangents();
    if (m_Keys.IsEmpty())
        return;

    const int lastIndex = m_Keys.GetCount() - 1;
    const cKey& first = m_Keys[0];
    const cKey& last = m_Keys[lastIndex];
    if (t >= first.m_Time && t < last.m_Time)
    {
        if (lastIndex == 1)
            out = Lerp(first.m_Value, last.m_Value, SegmentParameter(t, first.m_Time, last.m_Time));
        else
            EvaluateSegment(FindSegment(t, 0, lastIndex), t, out);
    }
    else
        out = t < first.m_Time ? first.m_Value : last.m_Value;
}

template <class T> int tSpline<T>::FindSegment(float t, int lo, int hi) const
{
    if (t <= m_Keys[lo].m_Time)
        return lo;
    if (m_Keys[hi].m_Time <= t)
        return hi;

    while (hi - lo > 1)
    {
        const int mid = (lo + hi) / 2;
        if (t < m_Keys[mid].m_Time)
            hi = mid;
        else if (t <= m_Keys[mid + 1].m_Time)
            return mid;
        else
            lo = mid;
    }
    return lo;
}

template <class T> void tSpline<T>::ComputeTangents()
{
    m_Dirty = false;
    const int count = m_Keys.GetCount();
    if (count < 3)
        return;

    m_Keys[0].m_Kind = eKeyKind::First;
    m_Keys[count - 1].m_Kind = eKeyKind::Last;

    // Keys appended after a pass follow a last key, and no first one. Their run starts at that key.
    int runStart = 0;
    for (int i = 1; i < count; ++i)
    {
        if (m_Keys[i].m_Kind == eKeyKind::Last)
            ComputeRunTangents(runStart, i);
        if (m_Keys[i].m_Kind == eKeyKind::First || m_Keys[i].m_Kind == eKeyKind::Last)
            runStart = i;
    }
}

template <class T> void tSpline<T>::ComputeRunTangents(int first, int last)
{
    if (last - first < 2)
        return;

    for (int i = first + 1; i < last; ++i)
        m_Keys[i].ComputeInnerTangents(m_Keys[i - 1], m_Keys[i + 1]);
    m_Keys[first].ComputeFirstTangent(m_Keys[first + 1], m_Keys[first + 2]);
    m_Keys[last].ComputeLastTangent(m_Keys[last - 2], m_Keys[last - 1]);
}

template <class T> void tSpline<T>::EvaluateSegment(int index, float t, T& out) const
{
    const cKey& from = m_Keys[index];
    const cKey& to = m_Keys[index + 1];
    const float u = SegmentParameter(t, from.m_Time, to.m_Time);
    if (from.m_Kind == eKeyKind::First && to.m_Kind == eKeyKind::Last)
        out = ::Lerp(from.m_Value, to.m_Value, u);
    else
        out = Hermite(from.m_Value, to.m_Value, from.m_TangentOut, to.m_TangentIn,
                      EaseParameter(u, from.m_EaseFrom, to.m_EaseTo));
}
