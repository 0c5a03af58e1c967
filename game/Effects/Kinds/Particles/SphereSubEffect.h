#pragma once

#include "game/Effects/Kinds/Particles/BaseSphereSubEffect.h"
#include "game/Effects/Kinds/Particles/EmitterSubEffect.h"

/// Particles that each keep a direction from the centre, and move along it as the radii change. Streaks lie along it.
class cSphereSubEffect final : public tEmitterSubEffect<cBaseSphereSubEffect>
{
public:
    using tEmitterSubEffect::tEmitterSubEffect;

private:
    cProfilePoints& GetProfilePoints() const override;
    cEffectParticle::cShape DrawShape() const override;
    float GetBoundingRadius(float axisLength) const override;
    tVec3<float> GetLocalPoint(const cEffectParticle& particle, float seconds) const override;
    cStreak GetStreak(const cEffectParticle& particle, const cFrame& frame) const override;
};
