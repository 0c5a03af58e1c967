#pragma once

#include "COMMON/Math/Argb.h"
#include "COMMON/Math/Mat4x4.h"

class cCamera;

// Outlines for debug views, which are drawn at once. Each lies around the origin of the matrix, along its axes.

void DrawWireEllipse(const cCamera& camera, const mat4x4& space, const tVec2<float>& radii, argb color);
void DrawWireEllipsoid(const cCamera& camera, const mat4x4& space, const tVec3<float>& radii, argb color);
void DrawWireCube(const cCamera& camera, const mat4x4& space, float edge, argb color);
