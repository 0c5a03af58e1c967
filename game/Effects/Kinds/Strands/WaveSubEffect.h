#pragma once

#include "game/Effects/Kinds/Strands/StrandSubEffect.h"

class cBaseWaveSubEffect final : public cBaseStrandSubEffect
{
public:
    cBaseWaveSubEffect() : cBaseStrandSubEffect("Number") {}

    /// The texture is loaded but never drawn: a wave shows what its material names by itself.
    void LoadResources() override { LoadStrandResources(false); }

    cStrandValues SampleTracks(float t) const override;

    Effect::cVarKeyARGB& m_SrcColor = m_anim.AddKeyARGB("SrcColor");
    Effect::cVarKeyARGB& m_MidColor = m_anim.AddKeyARGB("MidColor");
    Effect::cVarKeyARGB& m_DstColor = m_anim.AddKeyARGB("DstColor");
    Effect::cVarKeyFloat& m_NoiseW = m_anim.AddKeyFloat("NoiseW");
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
