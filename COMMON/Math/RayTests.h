#pragma once

#include "COMMON/Math/Box3.h"
#include "COMMON/Math/Line3.h"
#include "COMMON/Math/Sphere3.h"
#include "COMMON/Math/Triangle.h"
#include "COMMON/Math/Vec4.h"

#include <span>

// A Test function tells whether a ray hits a shape. A Find function also tells where, and on a miss leaves the points
// as they were. The ray's direction need not have unit length.

bool TestRayTriangle(const line3& ray, const tTriangle<float>& triangle);

/// `normal` is the unit vector along (p1 - p0) x (p2 - p0), whichever side the ray comes from.
bool FindRayTriangle(const line3& ray, const tTriangle<float>& triangle, tVec3<float>& point, tVec3<float>& normal);

bool TestRayBox(const line3& ray, const box3& box);

/// `point` is where the ray enters the box, or the ray's origin if that lies inside.
bool FindRayBox(const line3& ray, const box3& box, tVec3<float>& point);

bool TestRaySphere(const line3& ray, const sphere3& sphere);

/// The `count` points, nearest first, where the ray passes through the surface.
bool FindRaySphere(const line3& ray, const sphere3& sphere, int& count, std::span<tVec3<float>, 2> points);

/// The pair for a kind of shape that no ray can hit: false, and `point` stays as it is.
template <class Shape> bool FindRayStub(const line3&, const Shape&, tVec3<float>&)
{
    return false;
}

template <class Shape> bool TestRayStub(const line3& ray, const Shape& shape)
{
    tVec3<float> point;
    return FindRayStub(ray, shape, point);
}

/// For the whole line, in both directions; touching counts. The sphere's radius is in w.
bool LineIntersectsSphere(const tVec4& sphere, const line3& line);
