#pragma once

#include "game/Effects/Kinds/Particles/BaseCylinderSubEffect.h"
#include "game/Effects/Kinds/Particles/EmitterSubEffect.h"

/// A band of particles, each of which circles the axis at a speed of its own. Streaks point away from the axis.
class cCylinderSubEffect final : public tEmitterSubEffect<cBaseCylinderSubEffect>
{
public:
    using tEmitterSubEffect::tEmitterSubEffect;

private:
    cProfilePoints& GetProfilePoints() const override;
    cEffectParticle::cShape DrawShape() const override;
    float GetBoundingRadius(float axisLength) const override;
    tVec3<float> GetLocalPoint(const cEffectParticle& particle, float seconds) const override;
    cStreak GetStreak(const cEffectParticle& particle, const cFrame& frame) const override;

    /// The unit vector from the axis to the particle.
    tVec2<float> GetOutward(const cEffectParticle& particle, float seconds) const;
    tVec3<float> PlaceAlong(const tVec2<float>& outward, const cEffectParticle& particle) const;
};
