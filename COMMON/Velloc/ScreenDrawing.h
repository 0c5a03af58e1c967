#pragma once

#include "COMMON/Math/Argb.h"
#include "COMMON/Math/Vec3.h"

class cCamera;

// Flat, blended shapes on the virtual screen. Each applies its own pass. All but the arrows lie over everything.

/// Filled. The size may be negative.
void DrawScreenRect(tVec2<float> position, tVec2<float> size, argb color);

/// The edges of its two triangles, for debugging.
void DrawScreenWireRect(tVec2<float> position, tVec2<float> size, argb color);

/// One pixel wide.
void DrawScreenLine(tVec2<float> from, tVec2<float> to, argb color);

/// Filled and equilateral, with its corners at `size` from the centre. At angle 0 one of them points down.
void DrawScreenTriangle(tVec2<float> center, float size, float angle, argb color);

/// Filled, and tested against the depth buffer. One no longer than its head has no shaft.
void DrawScreenArrow(float headWidth, float headLength, float shaftWidth, float fromX, float fromY, float toX,
                     float toY, argb color);

/// Takes a point in world space, or else in the camera's. False, with the result left alone, if it is behind the eye.
bool ProjectPointToScreen(tVec2<float>& result, const cCamera& camera, const tVec3<float>& point, bool inWorldSpace);

/// An arrow between two points of the world, cut at the near plane.
void DrawProjectedLine(const cCamera& camera, tVec3<float> from, tVec3<float> to, float headWidth, float headLength,
                       float shaftWidth, argb color);

/// The next draw binds its vertex streams and indices anew.
void ResetStreamCaches();
