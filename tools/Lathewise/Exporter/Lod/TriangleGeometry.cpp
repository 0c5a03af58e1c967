#include "tools/Lathewise/Exporter/Lod/TriangleGeometry.h"

#include "COMMON/Math/Scalar.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double PARALLEL_COSINE = 0.99999;

/// The parameter of the point on the second line that is nearest to the first line; 0 when there is no such one.
float LineClosestParameter(const Point3& origin1, const Point3& direction1, const Point3& origin2,
                           const Point3& direction2)
{
    const Point3 offset = origin1 - origin2;
    const float a00 = Dot(direction1, direction1);
    const float a01 = -Dot(direction1, direction2);
    const float a11 = Dot(direction2, direction2);
    const float b0 = Dot(offset, direction1);
    const float b1 = -Dot(offset, direction2);
    const float determinant = std::abs(a00 * a11 - a01 * a01);
    return determinant == 0.0f ? 0.0f : (a01 * b0 - a00 * b1) / determinant;
}

float SignedDistanceRatio(const Point3& origin, const Point3& target, const Point3& point)
{
    const float whole = Distance(target, origin);
    if (whole == 0.0f)
        return 0.0f;
    const float ratio = Distance(point, origin) / whole;
    return Dot(target - origin, point - origin) < 0.0f ? -ratio : ratio;
}
} // namespace

float TriangleArea(const CornerValues& corners)
{
    const float a = Distance(corners[1], corners[0]);
    const float b = Distance(corners[2], corners[0]);
    const float c = Distance(corners[2], corners[1]);
    const float half = (a + b + c) * 0.5f;
    const float square = half * (half - a) * (half - b) * (half - c);
    return square < 0.0f ? 0.0f : std::sqrt(square);
}

float TrianglePerimeter(const CornerValues& corners)
{
    return Distance(corners[1], corners[0]) + Distance(corners[2], corners[1]) + Distance(corners[2], corners[0]);
}

Point3 TriangleNormal(const CornerValues& corners)
{
    return Cross(corners[1] - corners[0], corners[2] - corners[0]).Normalized();
}

float AngleOfCosine(float cosine)
{
    return Acos(std::clamp(cosine, -1.0f, 1.0f));
}

cTriangleInterpolator::cTriangleInterpolator(const CornerValues& corners, const Point3& point)
{
    const Point3 normal = TriangleNormal(corners);
    const float distance = Dot(point - corners[0], normal);
    const float perimeter = TrianglePerimeter(corners);
    m_Height = perimeter == 0.0f ? 0.0f : distance / perimeter;

    const Point3 pointInPlane = point - normal * distance;
    for (const cRay& ray : {cRay{0, 1, 2}, cRay{1, 0, 2}, cRay{2, 0, 1}})
    {
        if (TryRay(corners, pointInPlane, ray))
            break;
    }
}

bool cTriangleInterpolator::TryRay(const CornerValues& corners, const Point3& pointInPlane, const cRay& ray)
{
    const Point3& apex = corners[ray.m_Apex];
    const Point3& sideStart = corners[ray.m_SideStart];
    const Point3 side = corners[ray.m_SideEnd] - sideStart;
    const Point3 direction = pointInPlane - apex;
    if (std::abs(Dot(side.Normalized(), direction.Normalized())) >= PARALLEL_COSINE)
        return false;

    m_Ray = ray;
    m_AlongSide = LineClosestParameter(apex, direction, sideStart, side);
    m_AlongRay = SignedDistanceRatio(apex, sideStart + side * m_AlongSide, pointInPlane);
    return true;
}

Point3 cTriangleInterpolator::Interpolate(const CornerValues& attributes) const
{
    const Point3 onSide = Lerp(attributes[m_Ray.m_SideStart], attributes[m_Ray.m_SideEnd], m_AlongSide);
    const Point3 inPlane = Lerp(attributes[m_Ray.m_Apex], onSide, m_AlongRay);
    return inPlane + TriangleNormal(attributes) * (TrianglePerimeter(attributes) * m_Height);
}
