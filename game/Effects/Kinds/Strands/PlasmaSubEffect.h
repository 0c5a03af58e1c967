#pragma once

#include "game/Effects/Kinds/Strands/StrandSubEffect.h"

class cBasePlasmaSubEffect final : public cBaseStrandSubEffect
{
public:
    cBasePlasmaSubEffect() : cBaseStrandSubEffect("Num") {}

    void LoadResources() override { LoadStrandResources(true); }

    /// Along straight lines between the keys.
    cStrandValues SampleTracks(float t) const override;

    Effect::cVarKeyFloat& m_SrcWidth = m_anim.AddKeyFloat("SrcWidth");
    Effect::cVarKeyFloat& m_MidWidth = m_anim.AddKeyFloat("MidWidth");
    Effect::cVarKeyFloat& m_DstWidth = m_anim.AddKeyFloat("DstWidth");
    Effect::cVarKeyARGB& m_SrcColor = m_anim.AddKeyARGB("SrcColor");
    Effect::cVarKeyARGB& m_MidColor = m_anim.AddKeyARGB("MidColor");
    Effect::cVarKeyARGB& m_DstColor = m_anim.AddKeyARGB("DstColor");
    Effect::cVarKeyFloat& m_NoiseW = m_anim.AddKeyFloat("NoiseW");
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
