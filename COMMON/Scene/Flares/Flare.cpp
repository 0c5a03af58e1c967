#include "COMMON/Scene/Flares/Flare.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/GameEngine/Time.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Scene.h"

#include <algorithm>

namespace
{

/// The stored distance is this times the square of the radius at unit scale.
constexpr double DISTANCE_PER_SQUARE_RADIUS = 2.7;
constexpr float FADE_MILLISECONDS = 200;

argb Faded(argb color, float fade)
{
    const auto scale = [fade](uint8_t channel) { return FloatToInt(channel * fade); };
    return {scale(color.Alpha()), scale(color.Red()), scale(color.Green()), scale(color.Blue())};
}

/// A pixel at that distance along the view axis. Depth goes into z and into 1 / w, for the device may test either.
tVec4 AtDistance(const cCamera& camera, const tVec2<float>& pixel, float distance)
{
    const tVec4 clip = camera.GetProjection().Transform({0, 0, std::max(camera.m_Near, distance), 1});
    return {pixel.x, pixel.y, std::max(0.0f, clip.z / clip.w), 1 / clip.w};
}

} // namespace

cFlare::~cFlare()
{
    ReleaseScene();
    ReleaseParent();
}

std::unique_ptr<c3dRoot> cFlare::Clone() const
{
    auto copy = std::make_unique<cFlare>();
    copy->m_Position = m_Position;
    copy->m_Distance = m_Distance;
    cMotivator::CopyTo(*copy);
    cSceneDepender3dRoot::CopyTo(*copy);
    return copy;
}

void cFlare::ApplyBase(cBase3dRoot& base)
{
    const auto& definition = static_cast<cBaseFlare&>(base);
    m_Position = definition.m_Position;
    m_Distance = definition.m_Distance;
    c3dRoot::ApplyBase(base);
}

float cFlare::GetParentScale() const
{
    const mat4x4& world = GetParentWorldMatrix();
    return std::sqrt(world.Row(0).LengthSq() + world.Row(1).LengthSq() + world.Row(2).LengthSq());
}

void cFlare::ScaleDistance()
{
    const float scale = GetParentScale();
    m_Distance = scale > 0 ? static_cast<float>(Square(m_Distance / scale) * DISTANCE_PER_SQUARE_RADIUS) : 0;
}

float cFlare::GetRadius() const
{
    return static_cast<float>(std::sqrt(std::max(0.0f, m_Distance) / DISTANCE_PER_SQUARE_RADIUS)) * GetParentScale();
}

void cFlare::Draw(cCamera& camera)
{
    if (!GetScene() || !GetBase() || IsHidden())
        return Extinguish();

    const tVec3<float> inView = camera.GetWorldMatrix().TransformPoint(GetWorldPosition());
    if (!(inView.z > 0))
        return Extinguish();

    // Moved towards the eye by its radius, so that the body that carries it does not cover it.
    const float radius = GetRadius();
    const tVec2<float> pixel = camera.Project(GetWorldPosition()).XYZ().XY();
    const tVec4 source = AtDistance(camera, pixel, inView.z * (1 - radius / inView.Length()));
    if (!GetScene()->GetOcclusionMarkers().Add(source, camera, m_Marker))
        m_Marker.SetVisible(false);

    AdvanceFade();
    QueueQuads(camera, source, radius / inView.z * camera.GetProjection().m[1][1] * camera.GetHalfSize().y);
}

void cFlare::Extinguish()
{
    m_Marker.SetVisible(false);
    m_Fade = 0;
    m_LastDrawTime.reset();
}

void cFlare::AdvanceFade()
{
    const uint32_t now = cTime::GetSystemMilliseconds();
    const uint32_t elapsed = now - m_LastDrawTime.value_or(now);
    m_LastDrawTime = now;
    ApproachValue(m_Fade, m_Marker.IsVisible() ? 1 : 0, static_cast<float>(elapsed) / FADE_MILLISECONDS);
}

void cFlare::QueueQuads(const cCamera& camera, const tVec4& source, float pixelRadius) const
{
    cFlareBatchLists& lists = GetScene()->GetFlareBatchLists();
    for (const cBaseFlare::cQuad& quad : GetBase()->m_Quads)
    {
        const tVec2<float> pixel = Lerp(tVec2<float>(source.x, source.y), camera.GetScreenCenter(), quad.m_Offset);
        const float halfSize = pixelRadius * quad.m_Size;
        if (quad.m_ZTest)
            lists.m_DepthTested.AddQuad(*quad.m_Material, {pixel.x, pixel.y, source.z, source.w}, halfSize,
                                        quad.m_Color);
        else if (m_Fade > 0)
            lists.m_OnTop.AddQuad(*quad.m_Material, AtDistance(camera, pixel, 0), halfSize,
                                  Faded(quad.m_Color, m_Fade));
    }
}
