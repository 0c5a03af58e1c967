#pragma once

#include "COMMON/Math/Curves/Spline.h"
#include "COMMON/Math/Quat.h"

/// Runs from key to key by `Slerp`. Of a key, only the time and the value count.
class cQuaternionSpline : public tSpline<quat>
{
public:
    /// With three keys or more, fills in each key's control quaternions from its tension, continuity and bias, taking
    /// the keys as a closed loop whose first and last coincide. Evaluation does not read them.
    void ComputeTangents() override;
    void EvaluateSegment(int index, float t, quat& out) const override;
    quat Lerp(const quat& a, const quat& b, float u) const override;

private:
    void ComputeControls(int index);
};
