#include "COMMON/Math/Curves/QuaternionSpline.h"

void cQuaternionSpline::ComputeTangents()
{
    m_Dirty = false;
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
