#include "game/Effects/Drawing/EffectBand.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Math/Frgba.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Cameras/Camera.h"

namespace
{
/// Where the way from a point beyond the near plane to one behind it crosses the plane.
cEffectStripPoint CutAtNearPlane(const cEffectStripPoint& seen, const cEffectStripPoint& hidden, float near)
{
    const float t = (seen.pos.z - near) / (seen.pos.z - hidden.pos.z);
    const argb color =
        seen.color == hidden.color ? seen.color : Lerp(frgba(seen.color), frgba(hidden.color), t).ToArgb();
    return {color, Lerp(seen.pos, hidden.pos, t), Lerp(seen.width, hidden.width, t), Lerp(seen.u, hidden.u, t)};
}

/// From the middle of the virtual screen.
tVec2<float> Project(const cCamera& camera, const tVec3<float>& inViewSpace)
{
    const tVec4 clip = camera.GetProjection().Transform({inViewSpace, 1});
    return tVec2<float>(clip.x * cGfxApi::VirtualWidth, -clip.y * cGfxApi::VirtualHeight) / (2 * clip.w);
}
} // namespace

std::optional<cEffectBand::cVisibleStretch> cEffectBand::See(const cCamera& camera, cEffectStripPoint start,
                                                             cEffectStripPoint end)
{
    start.pos = camera.GetWorldMatrix().TransformPoint(start.pos);
    end.pos = camera.GetWorldMatrix().TransformPoint(end.pos);

    const bool startIsSeen = start.pos.z > camera.m_Near;
    const bool endIsSeen = end.pos.z > camera.m_Near;
    if (!startIsSeen && !endIsSeen)
        return std::nullopt;

    if (!startIsSeen)
        start = CutAtNearPlane(end, start, camera.m_Near);
    if (!endIsSeen)
        end = CutAtNearPlane(start, end, camera.m_Near);
    return cVisibleStretch{start, end, Project(camera, end.pos) - Project(camera, start.pos), !endIsSeen};
}

std::optional<tVec3<float>> cEffectBand::Across(const tVec2<float>& onScreen)
{
    constexpr float DOT_LENGTH_SQ = 0.0001f;
    if (onScreen.LengthSq() <= DOT_LENGTH_SQ)
        return std::nullopt;

    // Both axes of the screen run against those of the camera's space, so a right angle stays one.
    const tVec2<float> along = onScreen.Normalized();
    return tVec3<float>(along.y, -along.x, 0);
}

std::array<cTexturedVertex, 2> cEffectBand::MakeEdges(const cEffectStripPoint& point, const tVec3<float>& offset) const
{
    const float u = point.u * m_uScale + m_uOffset;
    return {
        {{point.pos + offset, point.color, u, m_vOffset}, {point.pos - offset, point.color, u, m_vOffset + m_vSize}}};
}
