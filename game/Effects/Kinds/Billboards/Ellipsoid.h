#pragma once

#include "COMMON/Math/Mat4x4.h"

/// An ellipsoid around the origin.
class cEllipsoid
{
public:
    /// The axes are at right angles to each other, and the radii above 0.
    cEllipsoid(const mat4x4& axes, const tVec3<float>& radii);

    float GetBoundingRadius() const { return m_boundingRadius; }

    /// Where the line from a point to the origin meets the surface. A point inside stays where it is.
    tVec3<float> PullOntoSurface(const tVec3<float>& point) const;

private:
    mat4x4 m_toUnitSphere;
    float m_boundingRadius;
};
