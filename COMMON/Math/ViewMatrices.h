#pragma once

#include "COMMON/Math/Mat4x4.h"

/// The view matrix of an eye whose z axis points at `target`, with the world's z as up. An eye that is at its target
/// looks along the world's y.
mat4x4 Mat4x4LookAt(const tVec3<float>& eye, const tVec3<float>& target);

/// Stretches along the x, y and z axes of `Mat4x4LookAt(from, to)`, without turning or moving.
mat4x4 Mat4x4ScaleAlongDirection(const tVec3<float>& from, const tVec3<float>& to, const tVec3<float>& scale);

/// Maps depths from `zNear` to `zFar` onto 0 to 1 and mirrors x. `fov` is the vertical angle, in radians.
mat4x4 Mat4x4Perspective(float fov, float aspect, float zNear, float zFar);

/// Whether the projection is a perspective one: the w that it gives a point depends on where the point is, so that
/// what lies farther off is drawn smaller. A projection without it gives every point the same w.
bool IsPerspective(const mat4x4& projection);
