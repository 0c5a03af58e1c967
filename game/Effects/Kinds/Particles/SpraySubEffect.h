#pragma once

#include "game/Effects/Kinds/Particles/BaseSpraySubEffect.h"
#include "game/Effects/Kinds/Particles/EmitterSubEffect.h"

/// A cone of particles, which may be aimed along the effect's vector or away from a surface. Streaks lie along its
/// axis.
class cSpraySubEffect final : public tEmitterSubEffect<cBaseSpraySubEffect>
{
public:
    using tEmitterSubEffect::tEmitterSubEffect;

private:
    cProfilePoints& GetProfilePoints() const override;
    cEffectParticle::cShape DrawShape() const override;
    std::optional<mat4x4> GetOrientation() const override;
    float GetBoundingRadius(float axisLength) const override;
    tVec3<float> GetLocalPoint(const cEffectParticle& particle, float seconds) const override;
    cStreak GetStreak(const cEffectParticle& particle, const cFrame& frame) const override;
};
