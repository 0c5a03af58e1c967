#pragma once

#include "game/Effects/Kinds/AlphaPreMul.h"
#include "game/Effects/Kinds/EffectSkin.h"
#include "game/Effects/Kinds/Fields/MeshSubEffect.h"

class cBaseSonarSubEffect final : public cBaseSubEffect
{
public:
    struct cValues
    {
        float m_SrcSizeFactor = 0;
        float m_DstSizeFactor = 0;
        float m_MinAmplitude = 0; ///< From the middle of a plane to a corner, in a trough and on a crest.
        float m_MaxAmplitude = 0;
        float m_Frequency = 0; ///< Crests in a unit of distance.
        float m_Gap = 1;
        float m_Roll = 0; ///< Radians in a unit of distance.
        float m_Offset = 0;
        frgba m_SrcColor;
        frgba m_DstColor;
    };

    void LoadResources() override { m_Skin.Load(false, true); }
    cValues SampleTracks(float t) const;

    cAlphaPreMul m_AlphaPreMul{m_params};
    Effect::cVarInt& m_MaxPlaneNum = m_params.AddInt("MaxPlaneNum", 1, {.m_Min = 1});
    cEffectSkin m_Skin{m_params};
    Effect::cVarKeyFloat& m_SrcSizeFactor = m_anim.AddKeyFloat("SrcSizeFactor");
    Effect::cVarKeyFloat& m_DstSizeFactor = m_anim.AddKeyFloat("DstSizeFactor");
    Effect::cVarKeyFloat& m_MinAmplitude = m_anim.AddKeyFloat("MinAmplitude");
    Effect::cVarKeyFloat& m_MaxAmplitude = m_anim.AddKeyFloat("MaxAmplitude");
    Effect::cVarKeyFloat& m_Frequency = m_anim.AddKeyFloat("Frequency");
    Effect::cVarKeyFloat& m_Gap = m_anim.AddKeyFloat("Gap");
    Effect::cVarKeyFloat& m_Roll = m_anim.AddKeyFloat("Roll");
    Effect::cVarKeyFloat& m_Offset = m_anim.AddKeyFloat("Offset");
    Effect::cVarKeyARGB& m_SrcColor = m_anim.AddKeyARGB("SrcColor");
    Effect::cVarKeyARGB& m_DstColor = m_anim.AddKeyARGB("DstColor");
};

/// A row of squares that stand across the line from anchor 0 to anchor 1, and swell, turn and slide along it.
class cSonarSubEffect final : public tSubEffect<cBaseSonarSubEffect, cMeshSubEffect>
{
public:
    using tSubEffect::tSubEffect;

    void Init() override;
    void Render(float t) override;

private:
    /// Returns their number.
    int WritePlanes(const cBaseSonarSubEffect::cValues& values, const tVec3<float>& line);
};
