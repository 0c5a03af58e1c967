#include "COMMON/Math/Curves/QuaternionSpline.h"

namespace
{
/// The control quaternion on one side of `key`: `side` is +1 for the incoming side and -1 for the outgoing one, and
/// `share` is that side's interval over both.
quat ControlQuat(const tSpline<quat>::cKey& key, const quat& prev, const quat& next, float side, float share)
{
    const float adjust = 0.5f + (share - 0.5f) * (1 - std::abs(key.m_Continuity));
    const quat towardPrev = Slerp(key.m_Value, prev, -(key.m_Bias + 1) / 3);
    const quat towardNext = Slerp(key.m_Value, next, (1 - key.m_Bias) / 3);
    const quat blend = Slerp(towardPrev, towardNext, side * 0.5f * key.m_Continuity + 0.5f);
    return Slerp(key.m_Value, blend, 2 * side * (key.m_Tension - 1) * adjust);
}
} // namespace

void cQuaternionSpline::ComputeTangents()
{
    if (m_Keys.GetCount() >= 3)
        for (int i = 0; i < m_Keys.GetCount(); ++i)
            ComputeControls(i);
    m_Dirty = false;
}

void cQuaternionSpline::ComputeControls(int index)
{
    const int last = m_Keys.GetCount() - 1;
    const bool atEnd = index == 0 || index == last;
    const cKey& prev = m_Keys[atEnd ? last - 1 : index - 1];
    const cKey& next = m_Keys[atEnd ? 1 : index + 1];
    const float prevInterval = atEnd ? m_Keys[last].m_Time - prev.m_Time : m_Keys[index].m_Time - prev.m_Time;
    const float nextInterval = atEnd ? next.m_Time - m_Keys[0].m_Time : next.m_Time - m_Keys[index].m_Time;
    const float bothIntervals = prevInterval + nextInterval;

    cKey& key = m_Keys[index];
    key.m_TangentIn = ControlQuat(key, prev.m_Value, next.m_Value, 1, prevInterval / bothIntervals);
    key.m_TangentOut = ControlQuat(key, prev.m_Value, next.m_Value, -1, nextInterval / bothIntervals);
}

void cQuaternionSpline::EvaluateSegment(int index, float t, quat& out) const
{
    const cKey& from = m_Keys[index];
    const cKey& to = m_Keys[index + 1];
    out = Slerp(from.m_Value, to.m_Value, SegmentParameter(t, from.m_Time, to.m_Time));
}

quat cQuaternionSpline::Lerp(const quat& a, const quat& b, float u) const
{
    return Slerp(a, b, u);
}
