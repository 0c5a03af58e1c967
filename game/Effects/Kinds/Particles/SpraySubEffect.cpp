#include "game/Effects/Kinds/Particles/SpraySubEffect.h"

#include "COMMON/Scene/Models/Model.h"
#include "game/Effects/Kinds/Placement.h"

namespace
{
/// What a particle's shape holds: its direction from the axis, and two fractions.
enum eShapeValue
{
    COSINE,
    SINE,
    OUTWARD, ///< From the axis to the side of the cone.
    ALONG    ///< From one end of the cone to the other.
};
} // namespace

cEmitterSubEffect::cProfilePoints& cSpraySubEffect::GetProfilePoints() const
{
    static constinit cProfilePoints points{{"Effect", "SpraySubEffect1"}, {"Effect", "SpraySubEffect2"}};
    return points;
}

cEffectParticle::cShape cSpraySubEffect::DrawShape() const
{
    const float angle = RandomFraction() * TwoPi;
    const float outward = RandomFraction();
    return {Cos(angle), Sin(angle), outward, RandomFraction()};
}

std::optional<mat4x4> cSpraySubEffect::GetOrientation() const
{
    if (m_def.m_EnableDirected.Get())
        return m_effect.GetVectors().IsEmpty() ? std::nullopt : std::optional(AxesAlong(GetVector(0)));
    if (m_def.m_EnableOnSurface.Get())
        return AxesAlong(m_effect.GetModel()->GetWorldMatrix().TransformDirection(GetSurfacePoint().m_Normal));
    return cEmitterSubEffect::GetOrientation();
}

float cSpraySubEffect::GetBoundingRadius(float axisLength) const
{
    return axisLength * std::max(tVec2(m_Values.MinLength, m_Values.MinRadius).Length(),
                                 tVec2(m_Values.MaxLength, m_Values.MaxRadius).Length());
}

tVec3<float> cSpraySubEffect::GetLocalPoint(const cEffectParticle& particle, float) const
{
    const cEffectParticle::cShape& shape = particle.m_afShape;
    const float radius = Lerp(m_Values.MinRadius, m_Values.MaxRadius, shape[ALONG]) * shape[OUTWARD];
    return {radius * shape[COSINE], radius * shape[SINE], Lerp(m_Values.MinLength, m_Values.MaxLength, shape[ALONG])};
}

cEmitterSubEffect::cStreak cSpraySubEffect::GetStreak(const cEffectParticle& particle, const cFrame& frame) const
{
    // Unlike sprites, streaks are scaled along the axes of the world.
    return {frame.m_Axes.TransformDirection(GetLocalPoint(particle, frame.m_Seconds)) * m_Values.Scale,
            frame.m_Axes.Row(2).Normalized()};
}
