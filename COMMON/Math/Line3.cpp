#include "COMMON/Math/Line3.h"

namespace
{
tVec3<float> PointAtCoordinate(const line3& line, int axis, float coordinate)
{
    constexpr float FarAway = 1e6f;
    return line.PointAt(line.direction[axis] == 0 ? FarAway : (coordinate - line.point[axis]) / line.direction[axis]);
}
} // namespace

tVec3<float> line3::PointAtX(float x) const
{
    return PointAtCoordinate(*this, 0, x);
}

tVec3<float> line3::PointAtY(float y) const
{
    return PointAtCoordinate(*this, 1, y);
}

tVec3<float> line3::PointAtZ(float z) const
{
    return PointAtCoordinate(*this, 2, z);
}

float line3::DistanceSqToPoint(const tVec3<float>& other) const
{
    const tVec3<float> offset = other - point;
    return (offset - direction * Dot(offset, direction)).LengthSq();
}

float line3::Distance(const line3& other) const
{
    const tVec3<float> normal = Cross(direction, other.direction).Normalized();
    if (normal == Vec3Zero)
        return std::sqrt(line3(point, direction.Normalized()).DistanceSqToPoint(other.point));
    return std::abs(Dot(other.point - point, normal));
}
