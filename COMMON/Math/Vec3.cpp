#include "COMMON/Math/Vec3.h"

#include "COMMON/Math/Scalar.h"

#include <algorithm>

tVec3<float> Vec3Minimum(const tVec3<float>& a, const tVec3<float>& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

tVec3<float> Vec3Maximum(const tVec3<float>& a, const tVec3<float>& b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

bool Vec3IsZero(const tVec3<float>& v, float eps)
{
    return std::abs(v.x) < eps && std::abs(v.y) < eps && std::abs(v.z) < eps;
}

bool Vec3IsEqual(const tVec3<float>& a, const tVec3<float>& b, float eps)
{
    return Vec3IsZero(a - b, eps);
}

bool Vec3IsSameDirection(const tVec3<float>& a, const tVec3<float>& b, float eps)
{
    return Vec3IsZero(Cross(a, b), eps) && Dot(a, b) > 0;
}

tVec3<float> Vec3Perpendicular(const tVec3<float>& v, tVec3<float> u)
{
    if (Cross(v, u).LengthSq() == 0)
        u.x += 1;
    if (Cross(v, u).LengthSq() == 0)
        u.y += 1;
    return Cross(v, u);
}

void ApproachVec3(tVec3<float>& value, const tVec3<float>& target, float step)
{
    ApproachVec3PerAxis(value, target, {step, step, step});
}

void ApproachVec3PerAxis(tVec3<float>& value, const tVec3<float>& target, const tVec3<float>& steps)
{
    ApproachValue(value.x, target.x, steps.x);
    ApproachValue(value.y, target.y, steps.y);
    ApproachValue(value.z, target.z, steps.z);
}
