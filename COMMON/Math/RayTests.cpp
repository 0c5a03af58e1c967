#include "COMMON/Math/RayTests.h"

#include "COMMON/Math/Distances.h"
#include "COMMON/Math/Scalar.h"

namespace
{
/// A ray whose squared distance from a triangle is no more than this hits it.
constexpr float HitTolerance = 1e-8f;

/// How far along `direction` the ray meets the plane of the face that it sees on each axis; -1 where it sees none.
tVec3<float> DistancesToFaces(const tVec3<float>& toFaces, const tVec3<float>& direction)
{
    tVec3<float> distances(-1, -1, -1);
    for (int axis = 0; axis < 3; ++axis)
        if (toFaces[axis] != 0 && direction[axis] != 0)
            distances[axis] = toFaces[axis] / direction[axis];
    return distances;
}
} // namespace

bool TestRayTriangle(const line3& ray, const tTriangle<float>& triangle)
{
    return SqDistRayTriangle(ray, triangle) <= HitTolerance;
}

bool FindRayTriangle(const line3& ray, const tTriangle<float>& triangle, tVec3<float>& point, tVec3<float>& normal)
{
    float r = 0;
    const bool hits = SqDistRayTriangle(ray, triangle, &r) <= HitTolerance;
    if (hits)
    {
        point = ray.PointAt(r);
        normal = Cross(triangle.p1 - triangle.p0, triangle.p2 - triangle.p0).Normalized();
    }
    return hits;
}

bool TestRayBox(const line3& ray, const box3& box)
{
    tVec3<float> point;
    return FindRayBox(ray, box, point);
}

bool FindRayBox(const line3& ray, const box3& box, tVec3<float>& point)
{
    if (box.Contains(ray.point))
    {
        point = ray.point;
        return true;
    }

    // Of the faces that the origin sees, the ray can only enter by the one whose plane it meets last.
    const tVec3<float> direction = ray.direction.Normalized();
    const tVec3<float> faces = Vec3Minimum(Vec3Maximum(ray.point, box.min), box.max);
    const tVec3<float> distances = DistancesToFaces(faces - ray.point, direction);
    int entryAxis = distances.y > distances.x ? 1 : 0;
    if (distances.z > distances[entryAxis])
        entryAxis = 2;
    if (std::signbit(distances[entryAxis]))
        return false;

    tVec3<float> entry = ray.point + direction * distances[entryAxis];
    entry[entryAxis] = faces[entryAxis];
    if (!box.Contains(entry))
        return false;

    point = entry;
    return true;
}

bool TestRaySphere(const line3& ray, const sphere3& sphere)
{
    return SqDistPointRay(sphere.center, ray) <= Square(sphere.radius);
}

bool FindRaySphere(const line3& ray, const sphere3& sphere, int& count, std::span<tVec3<float>, 2> points)
{
    const tVec3<float> offset = ray.point - sphere.center;
    const float a = ray.direction.LengthSq();
    const float b = Dot(offset, ray.direction);
    const float discriminant = b * b - a * (offset.LengthSq() - Square(sphere.radius));

    size_t found = 0;
    const auto addIfAhead = [&](float r) {
        if (r >= 0)
            points[found++] = ray.PointAt(r);
    };
    if (discriminant >= 0)
        addIfAhead((-b - std::sqrt(discriminant)) / a);
    if (discriminant > 0)
        addIfAhead((-b + std::sqrt(discriminant)) / a);

    count = static_cast<int>(found);
    return count > 0;
}

bool LineIntersectsSphere(const tVec4& sphere, const line3& line)
{
    const tVec3<float> offset = sphere.XYZ() - line.point;
    const float along = Dot(offset, line.direction) / line.direction.LengthSq();
    return Square(sphere.w) >= (offset - line.direction * along).LengthSq();
}
