#include "game/Effects/Kinds/Particles/CylinderSubEffect.h"

namespace
{
/// What a particle's shape holds: an angle, and three fractions between the bounds of the tracks.
enum eShapeValue
{
    START_ANGLE,
    HEIGHT,
    RADIUS,
    TWIST
};
} // namespace

cEmitterSubEffect::cProfilePoints& cCylinderSubEffect::GetProfilePoints() const
{
    static constinit cProfilePoints points{{"Effect", "CylinderSubEffect1"}, {"Effect", "CylinderSubEffect2"}};
    return points;
}

cEffectParticle::cShape cCylinderSubEffect::DrawShape() const
{
    cEffectParticle::cShape shape;
    std::ranges::generate(shape, RandomFraction);
    shape[START_ANGLE] *= TwoPi;
    return shape;
}

float cCylinderSubEffect::GetBoundingRadius(float axisLength) const
{
    const tVec2<float> extent(LargerMagnitude(m_Values.MinRadius, m_Values.MaxRadius),
                              LargerMagnitude(m_Values.MinHeigth, m_Values.MaxHeigth));
    const float width = LargerMagnitude(m_Values.MinSize.x, m_Values.MaxSize.x) * m_Values.Scale.x;
    const float height = LargerMagnitude(m_Values.MinSize.y, m_Values.MaxSize.y) * m_Values.Scale.y;
    return axisLength * extent.Length() + LargerMagnitude(width, height);
}

tVec3<float> cCylinderSubEffect::GetLocalPoint(const cEffectParticle& particle, float seconds) const
{
    return PlaceAlong(GetOutward(particle, seconds), particle);
}

cEmitterSubEffect::cStreak cCylinderSubEffect::GetStreak(const cEffectParticle& particle, const cFrame& frame) const
{
    const tVec2<float> outward = GetOutward(particle, frame.m_Seconds);
    return {frame.m_Axes.TransformDirection(PlaceAlong(outward, particle) * m_Values.Scale),
            frame.m_Axes.TransformDirection({outward, 0})};
}

tVec2<float> cCylinderSubEffect::GetOutward(const cEffectParticle& particle, float seconds) const
{
    const float speed =
        Lerp(m_Values.MinTwist, m_Values.MaxTwist, particle.m_afShape[m_Values.TwistByRadius ? RADIUS : TWIST]);
    const float angle = speed * seconds + particle.m_afShape[START_ANGLE];
    return {Cos(angle), Sin(angle)};
}

tVec3<float> cCylinderSubEffect::PlaceAlong(const tVec2<float>& outward, const cEffectParticle& particle) const
{
    return {outward * Lerp(m_Values.MinRadius, m_Values.MaxRadius, particle.m_afShape[RADIUS]),
            Lerp(m_Values.MinHeigth, m_Values.MaxHeigth, particle.m_afShape[HEIGHT])};
}
