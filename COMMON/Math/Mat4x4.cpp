#include "COMMON/Math/Mat4x4.h"

#include "COMMON/Math/FloatLanes.h"
#include "COMMON/Math/SquareMatrix.h"
#include "COMMON/System/ProfileScope.h"

namespace
{
/// The signed determinant of what is left without one row and one column.
float Cofactor(const mat4x4& a, size_t row, size_t column)
{
    const auto rest = [&](size_t r, size_t c) { return a.m[r < row ? r : r + 1][c < column ? c : c + 1]; };
    const float minor = mat4x4::Det3(rest(0, 0), rest(0, 1), rest(0, 2), rest(1, 0), rest(1, 1), rest(1, 2), rest(2, 0),
                                     rest(2, 1), rest(2, 2));
    return (row + column) % 2 == 0 ? minor : -minor;
}

/// Stores b x a in the target, without the profiler.
[[gnu::always_inline]] inline mat4x4& StoreProduct(mat4x4& target, const mat4x4& a, const mat4x4& b)
{
    // The sums of SquareMatrix::Product(b, a), in the same order, a row of four at a time: lane c of row r is
    // ((b[r][0] a[0][c] + b[r][1] a[1][c]) + b[r][2] a[2][c]) + b[r][3] a[3][c]. Each factor of b is spread over the
    // lanes from the row read whole. Every row is found before the first is stored, since the target may be a or b.
    const tFloat4 a0 = LoadLanes(a.m[0]);
    const tFloat4 a1 = LoadLanes(a.m[1]);
    const tFloat4 a2 = LoadLanes(a.m[2]);
    const tFloat4 a3 = LoadLanes(a.m[3]);
    const auto row = [&](int r) {
        const tFloat4 f = LoadLanes(b.m[r]);
        return Spread<0>(f) * a0 + Spread<1>(f) * a1 + Spread<2>(f) * a2 + Spread<3>(f) * a3;
    };
    const tFloat4 rows[4] = {row(0), row(1), row(2), row(3)};
    for (int r = 0; r < 4; ++r)
        StoreLanes(target.m[r], rows[r]);
    return target;
}

/// The product timed by the profiler, out of line, so that the product alone takes no frame.
[[gnu::noinline]] mat4x4& StoreTimedProduct(mat4x4& target, const mat4x4& a, const mat4x4& b)
{
    PROFILE_SCOPE("Math4x4", "Mul_4x4");
    return StoreProduct(target, a, b);
}
} // namespace

mat4x4& mat4x4::Set(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13, float m20,
                    float m21, float m22, float m23, float m30, float m31, float m32, float m33)
{
    return *this = {{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}};
}

tVec4 mat4x4::Transform(const tVec4& v) const
{
    const auto row = [this](int index) { return tVec4(Row(index), m[index][3]); };
    return row(0) * v.x + row(1) * v.y + row(2) * v.z + row(3) * v.w;
}

mat4x4& mat4x4::Mul_4x4(const mat4x4& a, const mat4x4& b)
{
    return cProfiler::IsEnabled() ? StoreTimedProduct(*this, a, b) : StoreProduct(*this, a, b);
}

mat4x4& mat4x4::LinearMul(const mat4x4& a, const mat4x4& b)
{
    PROFILE_SCOPE("Math4x4", "LinearMul");
    return *this = FromAxes(a.TransformDirection(b.Row(0)), a.TransformDirection(b.Row(1)),
                            a.TransformDirection(b.Row(2)), a.TransformPoint(b.Translation()));
}

mat4x4& mat4x4::Add(const mat4x4& a, const mat4x4& b)
{
    return *this = SquareMatrix::Sum(a, b);
}

mat4x4& mat4x4::MulScalar(const mat4x4& a, float factor)
{
    return *this = SquareMatrix::Generate<mat4x4>([&](size_t row, size_t column) { return a.m[row][column] * factor; });
}

mat4x4& mat4x4::Mul_Float(const mat4x4& a, const tVec4& columnFactors)
{
    PROFILE_SCOPE("Math4x4", "Mul_Float");
    const auto row = [&](int index) { return tVec4(a.Row(index), a.m[index][3]) * columnFactors; };
    return *this = {row(0), row(1), row(2), row(3)};
}

mat4x4& mat4x4::Transpose3x3()
{
    std::swap(m[0][1], m[1][0]);
    std::swap(m[0][2], m[2][0]);
    std::swap(m[1][2], m[2][1]);
    return *this;
}

mat4x4& mat4x4::Invert()
{
    PROFILE_SCOPE("Math4x4", "Invert");
    return *this = SquareMatrix::Inverse(*this);
}

mat4x4& mat4x4::InvertOrthogonal()
{
    for (int axis = 0; axis < 3; ++axis)
        SetRow(axis, Row(axis) * (1 / Row(axis).LengthSq()));
    return InvertOrthonormal();
}

mat4x4& mat4x4::InvertOrthonormal()
{
    Transpose3x3();
    SetTranslation(-TransformDirection(Translation()));
    return *this;
}

mat4x4& mat4x4::InvertAdjoint(const mat4x4& a)
{
    return MulScalar(Adjoint(a), 1 / Determinant(a));
}

float mat4x4::Det2(float a, float b, float c, float d)
{
    return a * d - b * c;
}

float mat4x4::Det3(float a1, float a2, float a3, float b1, float b2, float b3, float c1, float c2, float c3)
{
    return a1 * Det2(b2, b3, c2, c3) - b1 * Det2(a2, a3, c2, c3) + c1 * Det2(a2, a3, b2, b3);
}

float mat4x4::Determinant(const mat4x4& a)
{
    float sum = 0;
    for (size_t column = 0; column < 4; ++column)
        sum += a.m[0][column] * Cofactor(a, 0, column);
    return sum;
}

mat4x4 mat4x4::Adjoint(const mat4x4& a)
{
    return SquareMatrix::Generate<mat4x4>([&](size_t row, size_t column) { return Cofactor(a, column, row); });
}
