#include "COMMON/Math/Mat4x4d.h"

#include "COMMON/Math/SquareMatrix.h"

#include <cstring>

namespace
{
double TransformByColumn(const mat4x4d& a, const tVec3<double>& p, int column)
{
    return p.x * a.m[0][column] + p.y * a.m[1][column] + p.z * a.m[2][column] + a.m[3][column];
}
} // namespace

mat4x4d::mat4x4d(const mat4x4& source)
    : mat4x4d(SquareMatrix::Generate<mat4x4d>([&](size_t row, size_t column) { return double{source.m[row][column]}; }))
{
}

mat4x4d& mat4x4d::Set(double m00, double m01, double m02, double m03, double m10, double m11, double m12, double m13,
                      double m20, double m21, double m22, double m23, double m30, double m31, double m32, double m33)
{
    const double rows[4][4] = {{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}};
    std::memcpy(m, rows, sizeof m);
    return *this;
}

mat4x4d& mat4x4d::Mul(const mat4x4d& a, const mat4x4d& b)
{
    return *this = SquareMatrix::Product(b, a);
}

mat4x4d& mat4x4d::Invert()
{
    return *this = SquareMatrix::Inverse(*this);
}

tVec3<double> mat4x4d::TransformPoint(const tVec3<double>& p) const
{
    return {TransformByColumn(*this, p, 0), TransformByColumn(*this, p, 1), TransformByColumn(*this, p, 2)};
}

tVec3<double> mat4x4d::ProjectPoint(const tVec3<double>& p) const
{
    return TransformPoint(p) / TransformByColumn(*this, p, 3);
}
