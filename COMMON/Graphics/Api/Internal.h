#pragma once

#include "COMMON/Math/Mat4x4.h"
#include "COMMON/Math/Scalar.h"

#include <array>

/// What the files of this folder need of each other.
namespace cGfxApi::Internal
{
/// Each puts its part of the layer back as it is at the program's start.
void ResetStates();
void ResetBindings();
void ResetBackBufferLock();
void ResetDeferredShapes();
void ResetOrbitArcs();
void ResetScreenQuads();

/// Draws the queued spheres, boxes and lines, and empties the queues.
void DrawDeferredShapes();

constexpr int CIRCLE_SEGMENTS = 64;

constexpr float UnitCircleAngle(int point)
{
    return static_cast<float>(point) / CIRCLE_SEGMENTS * TwoPi;
}

inline tVec3<float> UnitCirclePoint(float angle)
{
    return {0, Sin(angle), Cos(angle)};
}

/// Its last point is its first.
const std::array<tVec3<float>, CIRCLE_SEGMENTS + 1>& UnitCircle();

/// Lays the unit circle about a unit normal, starting on the side away from the reference direction.
mat4x4 CircleMatrix(const tVec3<float>& center, const tVec3<float>& normal, float radius,
                    const tVec3<float>& reference);
} // namespace cGfxApi::Internal
