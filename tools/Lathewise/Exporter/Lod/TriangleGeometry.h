#pragma once

#include "tools/Lathewise/HostApi/HostMesh.h"

/// Three points, or the values of some attribute at three corners.
using CornerValues = std::array<Point3, 3>;

template <typename Lookup> CornerValues MakeTriangle(const CornerIndices& indices, Lookup lookup)
{
    return {lookup(indices[0]), lookup(indices[1]), lookup(indices[2])};
}

float TriangleArea(const CornerValues& corners);
float TrianglePerimeter(const CornerValues& corners);

/// Of unit length, or zero when the corners lie on a line.
Point3 TriangleNormal(const CornerValues& corners);

/// In radians. A cosine that rounding has pushed beyond 1 or -1 is taken as that limit.
float AngleOfCosine(float cosine);

/// Carries the attributes of a triangle's corners to one point, which may lie outside it and off its plane.
class cTriangleInterpolator
{
public:
    cTriangleInterpolator(const CornerValues& corners, const Point3& point);

    /// The point's height above the triangle becomes a height above the attributes' triangle, in proportion to
    /// their perimeters.
    Point3 Interpolate(const CornerValues& attributes) const;

private:
    /// A corner, and the ends of the side across from it.
    struct cRay
    {
        size_t m_Apex;
        size_t m_SideStart;
        size_t m_SideEnd;
    };

    bool TryRay(const CornerValues& corners, const Point3& pointInPlane, const cRay& ray);

    cRay m_Ray{0, 1, 2};      ///< From its apex through the point to the line of the far side.
    float m_AlongSide = 0.0f; ///< Where the ray meets that line.
    float m_AlongRay = 0.0f;  ///< Where the point lies between the apex and there.
    float m_Height = 0.0f;    ///< In perimeters.
};
