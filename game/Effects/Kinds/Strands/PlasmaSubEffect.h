#pragma once

#include "game/Effects/Kinds/Strands/StrandSubEffect.h"

/// Its tracks run straight between their keys.
class cBasePlasmaSubEffect final : public cBaseStrandSubEffect
{
public:
    cBasePlasmaSubEffect()
        : cBaseStrandSubEffect({.m_CountKey = "Num", .m_HasWidths = true, .m_IsLinear = true, .m_OffersTexture = true})
    {
    }
};

/// Strands that the noise pushes aside, so that they writhe around their line like a discharge.
class cPlasmaSubEffect final : public cStrandSubEffect
{
public:
    using cDefinition = cBasePlasmaSubEffect;
    using cStrandSubEffect::cStrandSubEffect;

    void Render(float t) override;

private:
    float GetShortestSection(const cBeam& beam) const override;
    void ApplyNoise(cEffectStripPoint& point, const cBeam& beam, const tVec4& noisePoint, float reach) const override;
};
