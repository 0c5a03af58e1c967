#include "COMMON/Velloc/ScreenDrawing.h"

#include "COMMON/Graphics/GfxApi.h"
#include "COMMON/Graphics/Materials/BuiltInPasses.h"
#include "COMMON/Scene/Cameras/Camera.h"

namespace
{
using cPoint = tVec2<float>;

constexpr float SHAPE_DEPTH = 0.5f;
constexpr float SHAPE_RECIPROCAL_W = 0.5f;

cPoint ToPixels(cPoint point)
{
    return {point.x * cGfxApi::ScaleX, point.y * cGfxApi::ScaleY};
}

/// With the pass that is set.
template <size_t Count>
void DrawShape(ePrimitive primitive, uint32_t primitiveCount, const cPoint (&pixels)[Count], argb color)
{
    cScreenVertex vertices[Count];
    for (size_t i = 0; i < Count; ++i)
        vertices[i] = {pixels[i].x, pixels[i].y, SHAPE_DEPTH, SHAPE_RECIPROCAL_W, color};
    cGfxApi::DrawVertices(primitive, primitiveCount, vertices);
    ResetStreamCaches();
}

void DrawRectShape(cPoint position, cPoint size, argb color)
{
    const cPoint from = ToPixels(position);
    const cPoint to = from + ToPixels(size);
    DrawShape(ePrimitive::TriangleFan, 2, {from, {to.x, from.y}, to, {from.x, to.y}}, color);
}

/// Moves a point of camera space that lies before the near plane along its segment, onto that plane.
tVec3<float> ClipToNearPlane(const tVec3<float>& point, const tVec3<float>& other, float near)
{
    return point.z < near ? Lerp(point, other, (near - point.z) / (other.z - point.z)) : point;
}
} // namespace

void DrawScreenRect(cPoint position, cPoint size, argb color)
{
    cGfxApi::ApplyPass(cGfxApi::VertexColorOverlayPass);
    DrawRectShape(position, size, color);
}

void DrawScreenWireRect(cPoint position, cPoint size, argb color)
{
    cGfxApi::ApplyPass(cGfxApi::VertexColorOverlayPass);
    cGfxApi::SetRenderState(eRenderState::FillMode, eFillMode::Wireframe);
    DrawRectShape(position, size, color);
    cGfxApi::SetRenderState(eRenderState::FillMode, eFillMode::Solid);
}

void DrawScreenLine(cPoint from, cPoint to, argb color)
{
    cGfxApi::ApplyPass(cGfxApi::VertexColorOverlayPass);
    DrawShape(ePrimitive::LineList, 1, {ToPixels(from), ToPixels(to)}, color);
}

void DrawScreenTriangle(cPoint center, float size, float angle, argb color)
{
    const auto corner = [&](float thirds) {
        const float direction = angle + HalfPi + thirds * TwoPi / 3;
        return ToPixels(center) + cPoint(Cos(direction), Sin(direction)) * (size * cGfxApi::ScaleX);
    };
    cGfxApi::ApplyPass(cGfxApi::VertexColorOverlayPass);
    DrawShape(ePrimitive::TriangleList, 1, {corner(0), corner(1), corner(2)}, color);
}

void DrawScreenArrow(float headWidth, float headLength, float shaftWidth, float fromX, float fromY, float toX,
                     float toY, argb color)
{
    const cPoint span(toX - fromX, toY - fromY);
    const float length = span.Length();
    if (length == 0)
        return;

    const cPoint along = ToPixels(span) / length;
    const cPoint across(along.y, -along.x);
    const cPoint head = across * (headWidth / 2);
    const cPoint shaft = across * (shaftWidth / 2);
    const cPoint tail = ToPixels({fromX, fromY});
    const cPoint tip = ToPixels({toX, toY});
    const cPoint neck = tip - along * headLength;

    cGfxApi::ApplyPass(cGfxApi::VertexColorBlendPass);
    DrawShape(ePrimitive::TriangleList, length > headLength ? 3 : 1,
              {tip, neck + head, neck - head, tail + shaft, tail - shaft, neck - shaft, neck - shaft, neck + shaft,
               tail + shaft},
              color);
}

bool ProjectPointToScreen(cPoint& result, const cCamera& camera, const tVec3<float>& point, bool inWorldSpace)
{
    const tVec4 clip = (inWorldSpace ? camera.GetViewProjection() : camera.GetProjection()).Transform({point, 1});
    if (!(clip.w > 0))
        return false;

    result = {(clip.x / clip.w + 1) / 2 * cGfxApi::VirtualWidth, (1 - clip.y / clip.w) / 2 * cGfxApi::VirtualHeight};
    return true;
}

void DrawProjectedLine(const cCamera& camera, tVec3<float> from, tVec3<float> to, float headWidth, float headLength,
                       float shaftWidth, argb color)
{
    from = camera.GetWorldMatrix().TransformPoint(from);
    to = camera.GetWorldMatrix().TransformPoint(to);
    if (from.z < camera.m_Near && to.z < camera.m_Near)
        return;

    cPoint tail, tip;
    if (ProjectPointToScreen(tail, camera, ClipToNearPlane(from, to, camera.m_Near), false) &&
        ProjectPointToScreen(tip, camera, ClipToNearPlane(to, from, camera.m_Near), false))
        DrawScreenArrow(headWidth, headLength, shaftWidth, tail.x, tail.y, tip.x, tip.y, color);
}

void ResetStreamCaches()
{
    cGfxApi::ForgetStreams();
}
