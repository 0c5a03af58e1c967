#pragma once

#include "COMMON/Math/Line3.h"
#include "COMMON/Math/Triangle.h"

// Squared distances between shapes. The optional results say where the closest points lie: `r` along the ray, `t` along
// the segment, and (`s`, `t`) for the triangle's point p0 + s (p1 - p0) + t (p2 - p0). Directions and edges must not
// have zero length.

float SqDistPointRay(const tVec3<float>& point, const line3& ray, float* r = nullptr);

float SqDistRaySegment(const line3& ray, const line3& segment, float* r = nullptr, float* t = nullptr);

float SqDistPointTriangle(const tVec3<float>& point, const tTriangle<float>& triangle, float* s = nullptr,
                          float* t = nullptr);

/// Exactly 0 for a ray that pierces the triangle. For one that crosses its plane beside it, `r` is that crossing.
float SqDistRayTriangle(const line3& ray, const tTriangle<float>& triangle, float* r = nullptr, float* s = nullptr,
                        float* t = nullptr);
