#include "COMMON/Math/Mat3x3.h"

#include "COMMON/Math/SquareMatrix.h"

mat3x3 operator+(const mat3x3& a, const mat3x3& b)
{
    return SquareMatrix::Sum(a, b);
}

mat3x3 operator-(const mat3x3& a, const mat3x3& b)
{
    return SquareMatrix::Generate<mat3x3>(
        [&](size_t row, size_t column) { return a.m[row][column] - b.m[row][column]; });
}

mat3x3 operator*(const mat3x3& a, const mat3x3& b)
{
    return SquareMatrix::Product(b, a);
}

mat3x3 operator*(const mat3x3& a, const tVec2<float>& scale)
{
    mat3x3 result = a;
    for (int axis = 0; axis < 2; ++axis)
    {
        result.m[axis][0] *= scale[axis];
        result.m[axis][1] *= scale[axis];
    }
    return result;
}

mat3x3 Inverse3x3(const mat3x3& a)
{
    return SquareMatrix::Inverse(a);
}
