#include "game/Effects/Kinds/Billboards/Ellipsoid.h"

#include <algorithm>

cEllipsoid::cEllipsoid(const mat4x4& axes, const tVec3<float>& radii)
    : m_toUnitSphere(Concatenate(mat4x4::FromScale(radii), axes).InvertOrthogonal()),
      m_boundingRadius(std::max({std::abs(radii.x), std::abs(radii.y), std::abs(radii.z)}))
{
}

tVec3<float> cEllipsoid::PullOntoSurface(const tVec3<float>& point) const
{
    // Stretching a sphere keeps the proportions along every line through its centre.
    const float radiiAway = m_toUnitSphere.TransformDirection(point).Length();
    return radiiAway > 1 ? point / radiiAway : point;
}
