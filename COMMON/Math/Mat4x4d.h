#pragma once

#include "COMMON/Math/Mat4x4.h"

/// `mat4x4` in double precision, for turning the mouse position into a ray through a very deep scene.
struct mat4x4d
{
    double m[4][4] = {};

    constexpr mat4x4d() = default;
    explicit mat4x4d(const mat4x4& source);

    mat4x4d& Set(double m00, double m01, double m02, double m03, double m10, double m11, double m12, double m13,
                 double m20, double m21, double m22, double m23, double m30, double m31, double m32, double m33);

    /// Stores b x a: the first operand is applied second.
    mat4x4d& Mul(const mat4x4d& a, const mat4x4d& b);
    mat4x4d& Invert();

    /// Ignores column 3.
    tVec3<double> TransformPoint(const tVec3<double>& p) const;

    /// Transforms (x, y, z, 1) and divides by the resulting w, as a projection and its inverse need.
    tVec3<double> ProjectPoint(const tVec3<double>& p) const;
};
