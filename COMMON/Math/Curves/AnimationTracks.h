#pragma once

#include "COMMON/Math/Curves/KeyTrack.h"
#include "COMMON/Math/Curves/QuaternionSpline.h"

#include <cstdint>

/// One animated property of a model's node: a spline, and the value that holds while it has no keys.
template <class T, class Spline> struct tSplineTrack
{
    T m_Value{};
    Spline m_Spline;

    T Evaluate(float t)
    {
        T value = m_Value;
        m_Spline.Evaluate(t, value);
        return value;
    }
};

using cVec3Track = tSplineTrack<tVec3<float>, tSpline<tVec3<float>>>;
using cQuatTrack = tSplineTrack<quat, cQuaternionSpline>;

/// The same for a flag, such as whether the node is hidden.
struct cByteTrack
{
    uint8_t m_Value = 0;
    tArray<tTrackKey<bool>> m_Keys;
};
