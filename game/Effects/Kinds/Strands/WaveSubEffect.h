#pragma once

#include "game/Effects/Kinds/Strands/StrandSubEffect.h"

/// Its tracks follow the smooth curve through their keys, and the noise alone gives its widths.
class cBaseWaveSubEffect final : public cBaseStrandSubEffect
{
public:
    cBaseWaveSubEffect()
        : cBaseStrandSubEffect(
              {.m_CountKey = "Number", .m_HasWidths = false, .m_IsLinear = false, .m_OffersTexture = false})
    {
    }
};

/// Straight strands whose width swells and shrinks with the noise.
class cWaveSubEffect final : public cStrandSubEffect
{
public:
    using cDefinition = cBaseWaveSubEffect;
    using cStrandSubEffect::cStrandSubEffect;

    void Render(float t) override;

private:
    float GetShortestSection(const cBeam& beam) const override { return 2 * beam.m_Reach; }
    void ApplyNoise(cEffectStripPoint& point, const cBeam& beam, const tVec4& noisePoint, float reach) const override;
};
