#pragma once

#include "COMMON/Math/Vec4.h"

/// A transform in space, stored row by row. Rows 0 to 2 are the images of the x, y and z axes and row 3 is the
/// translation. Points are row vectors multiplied from the left, so the product A x B applies A first.
///
/// It starts as all zeros. Operations with a matrix result store it in this matrix, which may be one of the operands.
/// Nothing is checked: the inverse of a singular matrix holds infinities or not-a-number.
struct mat4x4
{
    float m[4][4] = {};

    constexpr mat4x4() = default;
    constexpr mat4x4(const tVec4& row0, const tVec4& row1, const tVec4& row2, const tVec4& row3)
        : m{{row0.x, row0.y, row0.z, row0.w},
            {row1.x, row1.y, row1.z, row1.w},
            {row2.x, row2.y, row2.z, row2.w},
            {row3.x, row3.y, row3.z, row3.w}}
    {
    }

    /// The affine matrix with these axis rows and this translation.
    static constexpr mat4x4 FromAxes(const tVec3<float>& x, const tVec3<float>& y, const tVec3<float>& z,
                                     const tVec3<float>& translation = Vec3Zero)
    {
        return {{x, 0}, {y, 0}, {z, 0}, {translation, 1}};
    }

    static constexpr mat4x4 FromTranslation(const tVec3<float>& translation)
    {
        return FromAxes(Vec3UnitX, Vec3UnitY, Vec3UnitZ, translation);
    }

    static constexpr mat4x4 FromScale(const tVec3<float>& scale)
    {
        return FromAxes({scale.x, 0, 0}, {0, scale.y, 0}, {0, 0, scale.z});
    }

    mat4x4& Set(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13, float m20,
                float m21, float m22, float m23, float m30, float m31, float m32, float m33);

    constexpr bool operator==(const mat4x4&) const = default;

    /// The first three elements of a row or a column.
    constexpr tVec3<float> Row(int row) const { return {m[row][0], m[row][1], m[row][2]}; }
    constexpr tVec3<float> Column(int column) const { return {m[0][column], m[1][column], m[2][column]}; }

    constexpr void SetRow(int row, const tVec3<float>& value)
    {
        m[row][0] = value.x;
        m[row][1] = value.y;
        m[row][2] = value.z;
    }

    constexpr tVec3<float> Translation() const { return Row(3); }
    constexpr void SetTranslation(const tVec3<float>& translation) { SetRow(3, translation); }

    /// Turns and scales, but does not translate.
    constexpr tVec3<float> TransformDirection(const tVec3<float>& v) const
    {
        return Row(0) * v.x + Row(1) * v.y + Row(2) * v.z;
    }

    /// Ignores column 3: for a projection, use `Transform` and divide by w.
    constexpr tVec3<float> TransformPoint(const tVec3<float>& p) const { return TransformDirection(p) + Row(3); }

    tVec4 Transform(const tVec4& v) const;

    /// Stores b x a: the first operand is applied second, as in `world.Mul_4x4(parentWorld, local)`.
    mat4x4& Mul_4x4(const mat4x4& a, const mat4x4& b);

    /// `Mul_4x4` with column 3 of both operands taken as (0, 0, 0, 1).
    mat4x4& LinearMul(const mat4x4& a, const mat4x4& b);

    mat4x4& Add(const mat4x4& a, const mat4x4& b);
    mat4x4& MulScalar(const mat4x4& a, float factor);
    mat4x4& Mul_Float(const mat4x4& a, const tVec4& columnFactors);

    /// Transposes the axis rows; row 3 and column 3 stay.
    mat4x4& Transpose3x3();

    mat4x4& Invert();

    /// A faster `Invert` for a rotation with a scale per axis and a translation.
    mat4x4& InvertOrthogonal();

    /// A faster `Invert` for a rotation with a translation.
    mat4x4& InvertOrthonormal();

    /// Stores the inverse of `a`, found from its adjugate and its determinant.
    mat4x4& InvertAdjoint(const mat4x4& a);

    static float Det2(float a, float b, float c, float d);
    static float Det3(float a1, float a2, float a3, float b1, float b2, float b3, float c1, float c2, float c3);
    static float Determinant(const mat4x4& a);

    /// The adjugate: the transposed matrix of cofactors.
    static mat4x4 Adjoint(const mat4x4& a);
};

/// The product first x second, as a new matrix: `Concatenate(local, parentWorld)` is a world matrix.
inline mat4x4 Concatenate(const mat4x4& first, const mat4x4& second)
{
    return mat4x4().Mul_4x4(second, first);
}

inline constexpr mat4x4 IdentityMat4x4 = mat4x4::FromTranslation(Vec3Zero);
inline constexpr mat4x4 ZeroMat4x4;
