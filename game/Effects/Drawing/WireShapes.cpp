#include "game/Effects/Drawing/WireShapes.h"

#include "COMMON/Graphics/Api/DebugDrawing.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Cameras/Camera.h"

namespace
{
/// An ellipse with these two half axes, in the space of the matrix.
void DrawOutline(const cCamera& camera, const mat4x4& space, const tVec3<float>& a, const tVec3<float>& b, argb color)
{
    constexpr int SEGMENTS = 36;
    const auto pointAt = [&](int step) {
        const float angle = static_cast<float>(step) * (TwoPi / SEGMENTS);
        return space.TransformPoint(a * Cos(angle) + b * Sin(angle));
    };

    const cCameraView view = camera.GetView();
    for (int step = 0; step < SEGMENTS; ++step)
        cGfxApi::DrawLine3d(view, pointAt(step), pointAt(step + 1), color);
}
} // namespace

void DrawWireEllipse(const cCamera& camera, const mat4x4& space, const tVec2<float>& radii, argb color)
{
    DrawOutline(camera, space, Vec3UnitX * radii.x, Vec3UnitY * radii.y, color);
}

void DrawWireEllipsoid(const cCamera& camera, const mat4x4& space, const tVec3<float>& radii, argb color)
{
    DrawOutline(camera, space, Vec3UnitY * radii.y, Vec3UnitZ * radii.z, color);
    DrawOutline(camera, space, Vec3UnitX * radii.x, Vec3UnitZ * radii.z, color);
    DrawWireEllipse(camera, space, radii.XY(), color);
}

void DrawWireCube(const cCamera& camera, const mat4x4& space, float edge, argb color)
{
    // The three bits of a corner's number say on which side of each axis it lies.
    const auto cornerAt = [&](int corner) {
        const auto side = [&](int bit) { return (corner & bit ? edge : -edge) / 2; };
        return space.TransformPoint({side(1), side(2), side(4)});
    };

    const cCameraView view = camera.GetView();
    for (int corner = 0; corner < 8; ++corner)
    {
        for (const int bit : {1, 2, 4})
        {
            if (!(corner & bit))
                cGfxApi::DrawLine3d(view, cornerAt(corner), cornerAt(corner | bit), color);
        }
    }
}
