#include "COMMON/Math/ViewMatrices.h"

#include "COMMON/Math/Scalar.h"

namespace
{
/// The matrix whose rows are the side, up and forward axes of a viewer.
mat4x4 ViewAxes(const tVec3<float>& eye, const tVec3<float>& target)
{
    const tVec3<float> offset = target - eye;
    tVec3<float> forward = offset == Vec3Zero ? Vec3UnitY : offset.Normalized();

    // Straight up or down, there is no side to tell. The length of z is not tested, as rounding may leave it below 1.
    if (forward.XY() == Vec2Zero)
        forward = (forward + Vec3Epsilon).Normalized();

    const tVec3<float> side = Cross(Vec3UnitZ, forward).Normalized();
    return mat4x4::FromAxes(side, Cross(forward, side).Normalized(), forward);
}
} // namespace

mat4x4 Mat4x4LookAt(const tVec3<float>& eye, const tVec3<float>& target)
{
    mat4x4 view = ViewAxes(eye, target);
    view.SetTranslation(eye);
    return view.InvertOrthonormal();
}

mat4x4 Mat4x4ScaleAlongDirection(const tVec3<float>& from, const tVec3<float>& to, const tVec3<float>& scale)
{
    const mat4x4 fromView = ViewAxes(from, to);
    const mat4x4 toView = mat4x4(fromView).Transpose3x3();
    return Concatenate(toView, Concatenate(mat4x4::FromScale(scale), fromView));
}

mat4x4 Mat4x4Perspective(float fov, float aspect, float zNear, float zFar)
{
    const float halfHeight = Tan(fov * 0.5f);
    const float depthScale = zFar / (zFar - zNear);

    mat4x4 projection;
    projection.m[0][0] = -1 / (halfHeight * aspect);
    projection.m[1][1] = 1 / halfHeight;
    projection.m[2][2] = depthScale;
    projection.m[2][3] = 1;
    projection.m[3][2] = -depthScale * zNear;
    return projection;
}

bool IsPerspective(const mat4x4& projection)
{
    return projection.Column(3) != Vec3Zero;
}
