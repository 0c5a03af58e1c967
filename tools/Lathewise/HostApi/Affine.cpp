#include "tools/Lathewise/HostApi/Affine.h"

#include "COMMON/Math/Rotation.h"

namespace
{
using PreciseAxis = tVec3<double>;

double GetDeterminant(const mat4x4& matrix)
{
    return Dot(PreciseAxis(matrix.Row(0)), Cross(PreciseAxis(matrix.Row(1)), PreciseAxis(matrix.Row(2))));
}

float GetHandedness(const mat4x4& matrix)
{
    return GetDeterminant(matrix) < 0.0 ? -1.0f : 1.0f;
}
} // namespace

mat4x4 Affine::Inverse(const mat4x4& matrix)
{
    return GetDeterminant(matrix) == 0.0 ? IdentityMat4x4 : mat4x4(matrix).Invert();
}

Point3 Affine::GetAxisLengths(const mat4x4& matrix)
{
    return {matrix.Row(0).Length(), matrix.Row(1).Length(), matrix.Row(2).Length()};
}

quat Affine::GetRotation(const mat4x4& matrix)
{
    const mat4x4 turn = mat4x4::FromAxes(matrix.Row(0).Normalized() * GetHandedness(matrix), matrix.Row(1).Normalized(),
                                         matrix.Row(2).Normalized());
    return QuatNormalize(QuatFromMat4x4(turn));
}

mat4x4 Affine::Compose(const cPlacement& placement)
{
    const mat4x4 intoScaleAxes = Mat4x4FromQuat(QuatConjugate(placement.m_Scale.m_Axes));
    const mat4x4 scaleAndBack = QuatObjectMatrix(Vec3Zero, placement.m_Scale.m_Axes, placement.m_Scale.m_Factors);
    return Concatenate(Concatenate(intoScaleAxes, scaleAndBack),
                       QuatObjectMatrix(placement.m_Position, placement.m_Rotation, Vec3One));
}

cPlacement Affine::Decompose(const mat4x4& matrix)
{
    const Point3 signs{GetHandedness(matrix), 1.0f, 1.0f};
    return {matrix.Translation(), GetRotation(matrix), {GetAxisLengths(matrix) * signs}};
}
