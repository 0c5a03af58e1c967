#include "game/Effects/Kinds/Particles/SurfaceSubEffect.h"

#include "COMMON/Scene/Areas/BoundingHull.h"
#include "COMMON/Scene/Nodes/3dNode.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Effects/Kinds/ColorVibration.h"
#include "game/Effects/Kinds/Placement.h"

#include <algorithm>

namespace
{
constexpr float PERCENT = 100;

/// A node that has no volume, such as a dummy, is a point.
sphere3 GetWorldSphere(c3dNode& node)
{
    auto* hull = dynamic_cast<cBoundingHull*>(&node);
    return hull ? hull->GetHullSphere() : sphere3{node.GetWorldPosition(), 0};
}
} // namespace

void cSurfaceSubEffect::Init()
{
    const int count = std::clamp(m_def.m_Num.Get(), 0, cSpriteQuads::MAX_COUNT);
    m_Particles.resize(count);
    m_Order.Reserve(count);
    m_Quads.Reserve(count);
    m_Pass = m_def.m_Skin.CopyFirstPass();
    CreateParticles();
}

void cSurfaceSubEffect::Activate(bool start)
{
    if (start)
        CreateParticles();
}

void cSurfaceSubEffect::Render(float t)
{
    PROFILE_SCOPE("Effect", "SurfaceSubEffect");
    const float effectTime = t;
    const int count = ScaleParticleCount(m_def.m_Num.Get(), m_Particles.size());
    if (count <= 0 || !m_Pass || !m_def.m_Skin.GetFrame() || !BeginFrame(t))
        return;

    const auto view = GetView();
    c3dNode* node = m_effect.GetAttachNode();
    if (!view || !node || !IsOnView(*view, *node))
        return;

    const cFrame frame{.m_View = *view,
                       .m_Origin = node->GetWorldPosition(),
                       .m_MeshAxes = *m_effect.GetWorldMatrix(),
                       .m_FacingAxes = cSpriteQuads::FacingAxes(view->m_Camera),
                       .m_Tint = m_def.m_Color.Sample(t),
                       .m_Seconds = effectTime * m_effect.GetDuration() / EFFECT_UNITS_PER_SECOND};
    m_Quads.Clear();
    for (const int index : Arrange(count, frame))
    {
        if (const auto progress = Age(m_Particles[index], effectTime))
            AddQuad(m_Particles[index], *progress, frame);
    }
    m_Quads.Queue(*view, *m_Pass, view->DistanceTo(frame.m_Origin));
}

void cSurfaceSubEffect::CreateParticles()
{
    for (cParticle& particle : m_Particles)
    {
        particle.m_Place = GetRandomSurfacePoint();
        particle.m_Life = Lerp(m_def.m_MinDuration.Get(), m_def.m_MaxDuration.Get(), RandomFraction()) / PERCENT;
        particle.m_Birth = RandomFraction() * (1 - particle.m_Life);
        particle.m_Roll.m_Start = cParticleRoll::Draw(m_def.m_MinStartRoll, m_def.m_MaxStartRoll);
        particle.m_Roll.m_Speed = cParticleRoll::Draw(m_def.m_MinRoll, m_def.m_MaxRoll);
        RandomFraction(); // Unused, but the layout that a seed gives depends on it.
        particle.m_SizeFraction = RandomFraction();
        particle.m_ColorFraction = RandomFraction();
    }
}

bool cSurfaceSubEffect::IsOnView(const cEffectView& view, c3dNode& node) const
{
    const sphere3 bounds = GetWorldSphere(node);
    return view.Sees(bounds.center, bounds.radius) &&
           !m_def.m_Fade.Hides(view.DistanceTo(node.GetWorldPosition()), bounds.radius);
}

std::span<const int> cSurfaceSubEffect::Arrange(int count, const cFrame& frame)
{
    m_Order.Begin(frame.m_View.m_Camera);
    for (const cParticle& particle : std::span(m_Particles).first(count))
        m_Order.Add(frame.m_MeshAxes.TransformDirection(particle.m_Place.m_Position));
    return m_Order.Arrange(m_def.m_EnableSort.Get());
}

std::optional<float> cSurfaceSubEffect::Age(cParticle& particle, float effectTime) const
{
    const float age = effectTime - particle.m_Birth;
    if (age < 0 || particle.m_Life <= 0)
        return std::nullopt;
    if (age <= particle.m_Life)
        return age / particle.m_Life;
    if (!m_def.m_looped.Get())
        return std::nullopt;

    const float newAge = std::fmod(age, particle.m_Life);
    particle.m_Birth += age - newAge;
    if (!m_def.m_EnableStaticPos.Get())
        particle.m_Place = GetRandomSurfacePoint();
    return newAge / particle.m_Life;
}

frgba cSurfaceSubEffect::GetParticleColor(const cParticle& particle, float progress) const
{
    return Lerp(m_def.m_MinColor.Sample(progress), m_def.m_MaxColor.Sample(progress), particle.m_ColorFraction) +
           m_def.m_VibrantColorAmplitude.Sample(progress) * Sin(m_def.m_VibrantColorOffset.Sample(progress));
}

void cSurfaceSubEffect::AddQuad(const cParticle& particle, float progress, const cFrame& frame)
{
    const auto between = [&](const auto& low, const auto& high) {
        return Lerp(low.Sample(progress), high.Sample(progress), particle.m_SizeFraction);
    };

    const tVec3<float> normal = frame.m_MeshAxes.TransformDirection(particle.m_Place.m_Normal);
    const tVec3<float> center = frame.m_Origin + frame.m_MeshAxes.TransformDirection(particle.m_Place.m_Position) +
                                normal * between(m_def.m_MinDistance, m_def.m_MaxDistance);
    const auto opacity = m_def.m_Fade.GetOpacity(frame.m_View.DistanceTo(center));
    if (!opacity)
        return;

    const frgba color = Saturate(GetParticleColor(particle, progress) * frame.m_Tint);
    m_Quads.Add({.m_Center = center,
                 .m_Size = between(m_def.m_MinSize, m_def.m_MaxSize),
                 .m_Roll = particle.m_Roll.GetAngle(frame.m_Seconds),
                 .m_Color = m_def.m_AlphaPreMul.Pack(color, *opacity),
                 .m_Cell = m_def.m_Atlas.GetCell(*m_def.m_Skin.GetFrame(), m_def.m_Texture.SampleLinear(progress))},
                m_def.m_EnableDirected.Get() ? AxesAlong(normal) : frame.m_FacingAxes);
}
