#include "game/Effects/Kinds/Particles/EmitterSubEffect.h"

#include "COMMON/Math/Rotation.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Models/Model.h"

#include <algorithm>

namespace
{
float GetLongestAxis(const mat4x4& axes)
{
    return std::sqrt(std::max({axes.Row(0).LengthSq(), axes.Row(1).LengthSq(), axes.Row(2).LengthSq()}));
}

tVec2<float> GetParticleSize(const cEffectParticle& particle, const cEmitterFrameValues& values)
{
    return Lerp(values.MinSize, values.MaxSize, particle.m_fSizeFraction) * values.Scale.XY();
}
} // namespace

void cEmitterSubEffect::Init()
{
    // Streaks are drawn without indices, but keep the sprites' bound: otherwise a line of a file could make every
    // copy of the effect hold a million particles.
    const int count = std::clamp(m_def.m_Num.Get(), 0, cSpriteQuads::MAX_COUNT);
    m_Particles.resize(count);
    if (m_def.m_Particle.Get() == cBaseEmitterSubEffect::STYLE_SPAN)
    {
        m_QuadBatch.m_segments.SetCapacity(count);
        m_QuadBatch.SetMaterial(m_def.m_Skin.GetMaterial());
    }
    else
    {
        m_SpriteOffsets.reserve(count);
        m_SpriteOrder.Reserve(count);
        m_Sprites.Reserve(count);
        m_SpritePass = m_def.m_Skin.CopyFirstPass();
    }
    CreateParticles();
}

void cEmitterSubEffect::Activate(bool start)
{
    if (start)
        CreateParticles();
}

void cEmitterSubEffect::Render(float t)
{
    if (m_def.m_Particle.Get() == cBaseEmitterSubEffect::STYLE_SPRITE)
        DrawSprites(t);
    else if (m_def.m_Particle.Get() == cBaseEmitterSubEffect::STYLE_SPAN)
        DrawSpans(t);
}

std::optional<mat4x4> cEmitterSubEffect::GetOrientation() const
{
    return m_def.m_EnableParent.Get() ? m_effect.GetWorldMatrix() : m_effect.m_localMatrix;
}

void cEmitterSubEffect::CreateParticles()
{
    for (cEffectParticle& particle : m_Particles)
    {
        particle.m_afShape = DrawShape();
        particle.m_Roll.m_Start = cParticleRoll::Draw(m_def.m_MinRollStart, m_def.m_MaxRollStart);
        particle.m_Roll.m_Speed = cParticleRoll::Draw(m_def.m_MinRollSpeed, m_def.m_MaxRollSpeed);
        particle.m_fSizeFraction = RandomFraction();
        particle.m_fColorFraction = RandomFraction();
    }
    if (m_def.m_EnableOnSurface.Get())
        m_SurfacePoint = GetRandomSurfacePoint();
}

/// There is a model, for there is a view.
std::optional<tVec3<float>> cEmitterSubEffect::GetAnchorPoint() const
{
    if (m_def.m_EnableOnSurface.Get())
        return m_effect.GetModel()->GetWorldMatrix().TransformPoint(m_SurfacePoint.m_Position);
    if (m_effect.GetPositionCount() > 0)
        return GetPosition(0);
    return std::nullopt;
}

std::optional<cEmitterSubEffect::cFrame> cEmitterSubEffect::SetUpFrame(float t)
{
    const float seconds = t * m_effect.GetDuration() / EFFECT_UNITS_PER_SECOND;
    const int count = ScaleParticleCount(m_def.m_Num.Get(), m_Particles.size());
    const auto view = GetView();
    if (count <= 0 || !view || !BeginFrame(t))
        return std::nullopt;

    const auto anchor = GetAnchorPoint();
    const auto orientation = GetOrientation();
    if (!anchor || !orientation)
        return std::nullopt;

    const cEmitterFrameValues& values = SampleFrame(t);
    const tVec3<float> center = *anchor + orientation->TransformDirection(values.RelPos);
    const float radius = GetBoundingRadius(GetLongestAxis(*orientation));
    if (!view->Sees(center, radius) || m_def.m_Fade.Hides(view->DistanceTo(center), radius))
        return std::nullopt;

    return cFrame{.m_View = *view,
                  .m_Values = values,
                  .m_Particles = std::span(m_Particles).first(count),
                  .m_Seconds = seconds,
                  .m_Center = center,
                  .m_Axes = Concatenate(Mat4x4FromAngles(values.Rotate), *orientation)};
}

/// Nothing for a particle that its distance hides.
std::optional<argb> cEmitterSubEffect::GetParticleColor(const cEffectParticle& particle, const tVec3<float>& point,
                                                        const cFrame& frame) const
{
    const auto opacity = m_def.m_Fade.GetOpacity(frame.m_View.DistanceTo(point));
    if (!opacity)
        return std::nullopt;
    const frgba color = Lerp(frame.m_Values.MinColor, frame.m_Values.MaxColor, particle.m_fColorFraction);
    return m_def.m_AlphaPreMul.Pack(color, *opacity);
}

void cEmitterSubEffect::DrawSprites(float t)
{
    const cProfileScope profile(GetProfilePoints().m_Sprites, cProfiler::IsEnabled());
    const auto frame = SetUpFrame(t);
    if (!frame || !m_SpritePass)
        return;

    cCamera& camera = frame->m_View.m_Camera;
    m_SpriteOffsets.clear();
    m_SpriteOrder.Begin(camera);
    for (const cEffectParticle& particle : frame->m_Particles)
    {
        const tVec3<float> scaled = GetLocalPoint(particle, frame->m_Seconds) * frame->m_Values.Scale;
        m_SpriteOrder.Add(m_SpriteOffsets.emplace_back(frame->m_Axes.TransformDirection(scaled)));
    }

    const mat4x4 facing = cSpriteQuads::FacingAxes(camera);
    m_Sprites.Clear();
    for (const int index : m_SpriteOrder.Arrange(m_def.m_EnableSort.Get()))
    {
        const cEffectParticle& particle = m_Particles[index];
        const tVec3<float> point = frame->m_Center + m_SpriteOffsets[index];
        if (const auto color = GetParticleColor(particle, point, *frame))
        {
            const float roll = particle.m_Roll.GetAngle(frame->m_Seconds);
            m_Sprites.Add({point, GetParticleSize(particle, frame->m_Values), roll, *color}, facing);
        }
    }

    SetPassTexture(*m_SpritePass, m_def.m_Skin.GetFrame(frame->m_Values.Texture));
    m_Sprites.Queue(frame->m_View, *m_SpritePass, Distance(frame->m_Center, camera.m_Eye));
}

void cEmitterSubEffect::DrawSpans(float t)
{
    const cProfileScope profile(GetProfilePoints().m_Spans, cProfiler::IsEnabled());
    const auto frame = SetUpFrame(t);
    if (!frame)
        return;

    m_QuadBatch.m_segments.RemoveAll();
    for (const cEffectParticle& particle : frame->m_Particles)
    {
        const cStreak streak = GetStreak(particle, *frame);
        const tVec3<float> point = frame->m_Center + streak.m_Offset;
        if (const auto color = GetParticleColor(particle, point, *frame))
        {
            const tVec2<float> size = GetParticleSize(particle, frame->m_Values);
            m_QuadBatch.m_segments.Add({.start = point - streak.m_Direction * size.y,
                                        .end = point,
                                        .startWidth = size.x / 2,
                                        .endWidth = size.x / 2,
                                        .startU = 0,
                                        .endU = 1,
                                        .startColor = *color,
                                        .endColor = *color});
        }
    }

    m_QuadBatch.SetTexture(m_def.m_Skin.GetFrame(frame->m_Values.Texture));
    m_QuadBatch.Render(frame->m_View);
}
