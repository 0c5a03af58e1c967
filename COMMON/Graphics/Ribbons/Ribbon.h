#pragma once

#include "COMMON/Graphics/CameraView.h"
#include "COMMON/Math/Argb.h"

#include <span>

class cMaterial;

/// A point on the centre line of a ribbon.
struct cBatchPoint
{
    tVec3<float> position;
    argb color;
    float halfWidth = 0;
    float u = 0; ///< The texture coordinate along the ribbon; v runs across it, from 0 to 1.
};

namespace cGfxApi
{
/// The depth in camera space at which ribbons are cut off.
inline constinit float BatchNearZ = 0.01f;

/// A point is dropped unless passing through it lengthens the ribbon on the screen by more than this.
inline constinit float BatchBendThreshold = 0.01f;

/// Draws a line through points of the world as a ribbon that faces the camera, has mitred joints and is never thinner
/// than about a pixel. The points are a ring, walked once from `startIndex`. The ribbon ends where it first passes
/// behind the camera. It takes the material's first pass, or with none its plain colours, and leaves the camera's
/// projection and identity view and world matrices set.
void DrawBatch(std::span<const cBatchPoint> points, const cCameraView& camera, const cMaterial* material,
               float uOffset = 0, int startIndex = 0);
} // namespace cGfxApi
