#pragma once

#include "COMMON/Math/Vec3.h"

/// The points `point + k * direction`: a line for every k, a ray for k >= 0, a segment for k from 0 to 1.
struct line3
{
    tVec3<float> point;
    tVec3<float> direction;

    constexpr line3() = default;
    constexpr line3(const tVec3<float>& start, const tVec3<float>& step) : point(start), direction(step) {}

    constexpr tVec3<float> PointAt(float k) const { return point + direction * k; }

    /// Where the line has this coordinate. One that runs parallel to that plane gives a point very far along it.
    tVec3<float> PointAtX(float x) const;
    tVec3<float> PointAtY(float y) const;
    tVec3<float> PointAtZ(float z) const;

    /// From the whole line, whose direction must have unit length.
    float DistanceSqToPoint(const tVec3<float>& other) const;

    /// The shortest distance between the two whole lines.
    float Distance(const line3& other) const;
};
