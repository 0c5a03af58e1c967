#include "game/Effects/Kinds/Beams/LaserSubEffect.h"

#include "COMMON/Math/Scalar.h"
#include "COMMON/System/ProfileScope.h"

namespace
{
/// Ends the beam at the target, on whichever stretch that lies, and returns the points that remain. A target beyond the
/// last point draws the last stretch out.
std::span<const cBeamPoint> CutAt(cBeamProfile::cPoints& points, const tVec3<float>& target)
{
    const tVec3<float> start = points.front().m_Position;
    size_t last = points.size() - 1;
    while (last > 1 && DistanceSq(start, target) <= DistanceSq(start, points[last - 1].m_Position))
        --last;

    const cBeamPoint& from = points[last - 1];
    cBeamPoint& to = points[last];
    const float length = Distance(from.m_Position, to.m_Position);
    const float share = length == 0 ? 1 : Distance(from.m_Position, target) / length;
    to = {.m_Position = target,
          .m_Color = Lerp(from.m_Color, to.m_Color, share),
          .m_Width = Lerp(from.m_Width, to.m_Width, share),
          .m_U = Lerp(from.m_U, to.m_U, share)};
    return std::span(points).first(last + 1);
}
} // namespace

void cLaserSubEffect::Init()
{
    m_Strip.SetMaterial(m_def.m_Surface.m_Skin.GetMaterial());
    m_Strip.m_points.SetCapacity(cBeamProfile::POINT_COUNT);
}

void cLaserSubEffect::Render(float t)
{
    PROFILE_SCOPE("Effect", "LaserSubEffect");
    const auto view = GetView();
    if (!view || !BeginFrame(t) || m_effect.GetPositionCount() < 2)
        return;

    const tVec3<float> start = GetPosition(0);
    const tVec3<float> target = GetPosition(1);
    const tVec3<float> end =
        m_effect.GetValues().IsEmpty() ? target : start + (target - start).Normalized() * GetValue(0);

    cBeamProfile::cPoints points = m_def.m_Profile.Sample(t, m_def.m_Surface, start, end);
    for (cBeamPoint& point : points)
        point.m_Color = Saturate(m_def.m_AlphaPreMul.Apply(point.m_Color));

    m_Strip.m_points.RemoveAll();
    for (const cBeamPoint& point : CutAt(points, target))
        m_Strip.m_points.Add({point.m_Color.ToArgb(), point.m_Position, point.m_Width, point.m_U});
    m_Strip.SetTexture(m_def.m_Surface.GetFrame(t));
    m_Strip.Render(*view);
}
