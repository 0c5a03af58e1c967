#pragma once

#include "COMMON/Math/Line3.h"
#include "COMMON/Math/Vec4.h"

class cBoundingHull;
class cScene;

/// The edges count as inside. A triangle without area holds nothing.
bool PointInTriangle2D(const tVec2<float>& point, const tVec2<float>& a, const tVec2<float>& b, const tVec2<float>& c);

/// X and y on the 800 x 600 virtual screen, depth, and 1 / w, as the scene's camera sees the point. All zero if there
/// is no camera, or if the point lies in the plane of its eye.
tVec4 ProjectToVirtualScreen(const cScene& scene, const tVec3<float>& point);

/// Whether the mouse, which is on the virtual screen, is over the hull: its pick ray must pass through the sphere, and
/// the mouse must lie over the box. With `sphereOnly` the ray must pass within 0.43 radii of the centre instead.
///
/// Hit or miss, `screenDistance`, unless null, receives how far the mouse is from the projected centre, or -1 if that
/// lies behind the ray. It is left alone if the centre cannot be projected.
bool PickHull(cBoundingHull& hull, const cScene& scene, const tVec2<float>& mouse, const line3& ray, bool sphereOnly,
              float* screenDistance);
