#pragma once

#include "COMMON/Math/Vec3.h"

#include <concepts>

/// Three corners in any winding order.
template <std::floating_point T> struct tTriangle
{
    tVec3<T> p0;
    tVec3<T> p1;
    tVec3<T> p2;

    /// Where the endless line through `from` and `to` meets the triangle's plane, inside the triangle or not, computed
    /// in the precision of the line. False, with `hit` untouched, when the two are exactly parallel.
    template <std::floating_point U = T>
    bool IntersectLineTrianglePlane(const tVec3<U>& from, const tVec3<U>& to, tVec3<U>& hit) const
    {
        const tVec3<U> corner(p0);
        const tVec3<U> normal = Cross(tVec3<U>(p1) - corner, tVec3<U>(p2) - corner);
        const tVec3<U> direction = to - from;
        const U approach = Dot(direction, normal);
        if (approach == 0)
            return false;

        hit = from + direction * (Dot(corner - from, normal) / approach);
        return true;
    }

    T TriangleArea3D() const { return ScaledArea({1, 1, 1}); }

    /// The areas of the projections onto the coordinate planes.
    T TriangleAreaYZ() const { return ScaledArea({0, 1, 1}); }
    T TriangleAreaXZ() const { return ScaledArea({1, 0, 1}); }
    T TriangleAreaXY() const { return ScaledArea({1, 1, 0}); }

private:
    /// Heron's formula, after scaling each axis.
    T ScaledArea(const tVec3<T>& scale) const
    {
        const T a = ((p1 - p0) * scale).Length();
        const T b = ((p2 - p0) * scale).Length();
        const T c = ((p2 - p1) * scale).Length();
        const T s = (a + b + c) / 2;
        const T areaSq = (s - a) * s * (s - b) * (s - c);
        return areaSq > 0 ? std::sqrt(areaSq) : 0;
    }
};
