#include "COMMON/Graphics/Api/DebugDrawing.h"

#include "COMMON/Graphics/Api/Internal.h"
#include "COMMON/Graphics/GfxApi.h"
#include "COMMON/Graphics/Materials/BuiltInPasses.h"
#include "COMMON/Math/Scalar.h"

namespace cGfxApi
{
namespace
{
using cPoint = tVec3<float>;

constexpr uint16_t BoxEdges[] = {0, 1, 1, 3, 3, 2, 2, 0, 4, 5, 5, 7, 7, 6, 6, 4, 0, 4, 1, 5, 2, 6, 3, 7};
constexpr uint16_t ThreeLines[] = {0, 1, 3, 4, 5, 7};

void DrawLinePairs(std::span<const cPoint> points, std::span<const uint16_t> pairs)
{
    SetVertexShader(FVF_XYZ);
    DrawIndexedPrimitiveUP(ePrimitive::LineList, 0, points.size(), pairs.size() / 2, pairs.data(),
                           eIndexFormat::Index16, points.data(), sizeof(cPoint));
}

void DrawStrip(std::span<const cPoint> points)
{
    SetVertexShader(FVF_XYZ);
    DrawPrimitiveUP(ePrimitive::LineStrip, points.size() - 1, points.data(), sizeof(cPoint));
}

void ApplyFactorColor(argb color)
{
    ApplyPass(FactorBlendPass);
    SetRenderStateTracked(eRenderState::TextureFactor, color);
}
} // namespace

const std::array<cPoint, Internal::CIRCLE_SEGMENTS + 1>& Internal::UnitCircle()
{
    static const auto points = [] {
        std::array<cPoint, CIRCLE_SEGMENTS + 1> circle;
        for (int i = 0; i <= CIRCLE_SEGMENTS; ++i)
            circle[i] = UnitCirclePoint(UnitCircleAngle(i % CIRCLE_SEGMENTS));
        return circle;
    }();
    return points;
}

mat4x4 Internal::CircleMatrix(const cPoint& center, const cPoint& normal, float radius, const cPoint& reference)
{
    const cPoint u = Cross(reference, normal).Normalized();
    const cPoint w = Cross(u, normal).Normalized();
    return mat4x4::FromAxes(normal * radius, u * radius, w * radius, center);
}

void DrawBox(const box3& box)
{
    std::array<cPoint, 8> corners;
    for (size_t i = 0; i < corners.size(); ++i)
        corners[i] = {(i & 1 ? box.max : box.min).x, (i & 4 ? box.max : box.min).y, (i & 2 ? box.max : box.min).z};
    DrawBoxLines(corners);
}

void DrawBoxLines(std::span<const cPoint, 8> corners)
{
    DrawLinePairs(corners, BoxEdges);
}

void DrawThreeLines(std::span<const cPoint, 8> points)
{
    DrawLinePairs(points, ThreeLines);
}

void DrawWireSphere(const sphere3& sphere, int segments)
{
    if (segments < 1)
        return;

    // The first two circles meet at the top, and so make one strip.
    std::vector<cPoint> upright(2 * segments + 1), level(segments + 1);
    for (int i = 0; i <= segments; ++i)
    {
        const float angle = static_cast<float>(i) * (TwoPi / static_cast<float>(segments));
        const float sine = sphere.radius * Sin(angle), cosine = sphere.radius * Cos(angle);
        upright[i] = sphere.center + cPoint(sine, cosine, 0);
        upright[segments + i] = sphere.center + cPoint(0, cosine, sine);
        level[i] = sphere.center + cPoint(cosine, 0, sine);
    }
    DrawStrip(upright);
    DrawStrip(level);
}

void DrawViewCircle(const sphere3& sphere)
{
    constexpr int SEGMENTS = 24;

    const mat4x4& viewToWorld = TransformMirror.GetInverse(eTransform::View);
    std::array<cPoint, SEGMENTS + 1> points;
    for (int i = 0; i <= SEGMENTS; ++i)
    {
        const float angle = static_cast<float>(i) * TwoPi / SEGMENTS;
        points[i] = viewToWorld.TransformPoint(sphere.center + cPoint(Sin(angle), Cos(angle), 0) * sphere.radius);
    }
    DrawStrip(points);
}

void SetCameraTransforms(const cCameraView& camera, const mat4x4& world)
{
    SetTransform(eTransform::Projection, camera.m_Projection);
    SetTransform(eTransform::View, camera.m_View);
    SetTransform(eTransform::World, world);
}

void DrawLine3d(const cCameraView& camera, const cPoint& a, const cPoint& b, argb color)
{
    const cColorVertex ends[] = {{a, color}, {b, color}};
    SetCameraTransforms(camera);
    ApplyFactorColor(color);
    DrawVertices(ePrimitive::LineList, 1, ends);
}

void DrawLine(const cPoint& a, const cPoint& b, argb color)
{
    const cColorVertex ends[] = {{a, color}, {b, color}};
    SetTransform(eTransform::World, IdentityMat4x4);
    ApplyPass(VertexColorPass);
    DrawVertices(ePrimitive::LineStrip, 1, ends);
}

void DrawAddedFan3d(const cCameraView& camera, std::span<const cColorVertex> fan)
{
    if (fan.size() < 3)
        return;
    SetCameraTransforms(camera);
    ApplyPass(VertexColorAddPass);
    DrawVertices(ePrimitive::TriangleFan, static_cast<uint32_t>(fan.size() - 2), fan.data());
}

void DrawPoint2d(const tVec2<float>& position, argb color)
{
    const cScreenVertex point{position.x, position.y, 1, 1, color};
    ApplyPass(VertexColorOverlayPass);
    DrawVertices(ePrimitive::PointList, 1, &point);
}

void DrawTriangles2d(std::span<const cScreenVertex> corners)
{
    ApplyPass(VertexColorOverlayPass);
    DrawVertices(ePrimitive::TriangleList, corners.size() / 3, corners.data());
}

void DrawRect2d(const tVec2<float>& position, const tVec2<float>& size, argb color)
{
    const float left = position.x * ScaleX, right = (position.x + size.x) * ScaleX;
    const float top = position.y * ScaleY, bottom = (position.y + size.y) * ScaleY;
    const cScreenVertex corners[] = {
        {left, top, 1, 1, color}, {right, top, 1, 1, color}, {left, bottom, 1, 1, color}, {right, bottom, 1, 1, color}};
    ApplyPass(VertexColorOverlayPass);
    DrawVertices(ePrimitive::TriangleStrip, 2, corners);
}

void DrawCircle(const cCameraView& camera, const cPoint& center, cPoint& normal, float radius, argb color)
{
    normal = normal.Normalized();
    SetCameraTransforms(camera, Internal::CircleMatrix(center, normal, radius, Vec3UnitX));
    ApplyFactorColor(color);
    SetRenderState(eRenderState::ZWriteEnable, false);
    DrawStrip(Internal::UnitCircle());
}

int ProjectToScreen(const cCameraView& camera, const cPoint& point, tVec4& projected)
{
    constexpr float SMALLEST_W = 0.0001f;
    constexpr float MARGIN = 1.1f;

    const tVec4 clip = camera.m_Projection.Transform({point, 1});
    const float w = std::max(clip.w, SMALLEST_W);
    projected = {clip.x / w, clip.y / -w, 0, 0};

    if (clip.w < SMALLEST_W || projected.x > MARGIN)
        return OFF_SCREEN_RIGHT;
    if (projected.x < -MARGIN)
        return OFF_SCREEN_LEFT;
    if (projected.y > MARGIN)
        return OFF_SCREEN_BELOW;
    return projected.y < -MARGIN ? OFF_SCREEN_ABOVE : 0;
}
} // namespace cGfxApi
