#pragma once

#include "COMMON/Math/Vec3.h"

/// A box whose faces are parallel to the axes.
struct box3
{
    tVec3<float> min;
    tVec3<float> max;

    /// An inside-out box, from which `Include` grows the bounds of a set of points.
    static constexpr box3 Empty() { return {Vec3Max, -Vec3Max}; }

    constexpr bool operator==(const box3&) const = default;

    constexpr tVec3<float> Center() const { return (min + max) * 0.5f; }
    constexpr tVec3<float> Size() const { return max - min; }

    /// The faces count as inside.
    constexpr bool Contains(const tVec3<float>& p) const
    {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }

    void Include(const tVec3<float>& point)
    {
        min = Vec3Minimum(min, point);
        max = Vec3Maximum(max, point);
    }
};
