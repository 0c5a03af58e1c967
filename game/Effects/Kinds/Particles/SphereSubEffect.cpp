#include "game/Effects/Kinds/Particles/SphereSubEffect.h"

namespace
{
/// A particle's shape is its direction, and then this fraction between the two radii.
constexpr size_t RADIUS = 3;

tVec3<float> GetDirection(const cEffectParticle& particle)
{
    return {particle.m_afShape[0], particle.m_afShape[1], particle.m_afShape[2]};
}
} // namespace

cEmitterSubEffect::cProfilePoints& cSphereSubEffect::GetProfilePoints() const
{
    static constinit cProfilePoints points{{"Effect", "SphereSubEffect1"}, {"Effect", "SphereSubEffect2"}};
    return points;
}

cEffectParticle::cShape cSphereSubEffect::DrawShape() const
{
    tVec3<float> inCube;
    inCube.z = RandomFraction() - 0.5f;
    inCube.y = RandomFraction() - 0.5f;
    inCube.x = RandomFraction() - 0.5f;

    // No draw is exactly a half, so there always is a direction.
    const tVec3<float> direction = inCube.Normalized();
    return {direction.x, direction.y, direction.z, RandomFraction()};
}

float cSphereSubEffect::GetBoundingRadius(float axisLength) const
{
    const tVec2<float> size(LargerMagnitude(m_Values.MinSize.x, m_Values.MaxSize.x),
                            LargerMagnitude(m_Values.MinSize.y, m_Values.MaxSize.y));
    return axisLength * LargerMagnitude(m_Values.MinRadius, m_Values.MaxRadius) + size.Length() / 2;
}

tVec3<float> cSphereSubEffect::GetLocalPoint(const cEffectParticle& particle, float) const
{
    return GetDirection(particle) * Lerp(m_Values.MinRadius, m_Values.MaxRadius, particle.m_afShape[RADIUS]);
}

cEmitterSubEffect::cStreak cSphereSubEffect::GetStreak(const cEffectParticle& particle, const cFrame& frame) const
{
    // Unlike sprites, streaks are scaled along the axes of the world.
    return {frame.m_Axes.TransformDirection(GetLocalPoint(particle, frame.m_Seconds)) * m_Values.Scale,
            frame.m_Axes.TransformDirection(GetDirection(particle))};
}
