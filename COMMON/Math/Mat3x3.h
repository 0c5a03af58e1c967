#pragma once

#include "COMMON/Math/Vec2.h"

/// A transform in the plane, by the rules of `mat4x4`: rows 0 and 1 are the axes, row 2 is the translation.
struct mat3x3
{
    float m[3][3] = {};

    constexpr mat3x3& Set(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21,
                          float m22)
    {
        return *this = {{{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}}};
    }

    constexpr bool operator==(const mat3x3&) const = default;

    constexpr tVec2<float> TransformPoint(const tVec2<float>& p) const
    {
        return {p.x * m[0][0] + p.y * m[1][0] + m[2][0], p.x * m[0][1] + p.y * m[1][1] + m[2][1]};
    }
};

mat3x3 operator+(const mat3x3& a, const mat3x3& b);
mat3x3 operator-(const mat3x3& a, const mat3x3& b);

/// The product b x a: the first operand is applied second.
mat3x3 operator*(const mat3x3& a, const mat3x3& b);

/// Scales first, then applies `a`.
mat3x3 operator*(const mat3x3& a, const tVec2<float>& scale);

/// A singular matrix gives elements that are not finite.
mat3x3 Inverse3x3(const mat3x3& a);

inline constexpr mat3x3 IdentityMat3x3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
