#pragma once

#include "COMMON/Math/Curves/Spline.h"
#include "COMMON/Math/Quat.h"

/// Runs from key to key by `Slerp`. Of a key, only the time and the value count.
class cQuaternionSpline : public tSpline<quat>
{
public:
    void ComputeTangents() override;
    void EvaluateSegment(int index, float t, quat& out) const override;
    quat Lerp(const quat& a, const quat& b, float u) const override;
};
