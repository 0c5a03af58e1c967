#pragma once

#include "game/Effects/BaseSubEffect.h"
#include "game/Effects/Kinds/AlphaPreMul.h"
#include "game/Effects/Kinds/ColorVibration.h"
#include "game/Effects/Kinds/DistanceFade.h"
#include "game/Effects/Kinds/EffectSkin.h"

/// The tracks that apply to the whole of a trail, at one time.
struct cJetFrameValues
{
    float Texture = 0;
    tVec3<float> RelPos;
    float UVOffset = 0;
    float WidthFactor = 0;
    frgba ColorFactor;
    frgba Vibration;
};

/// The definition of the kind "jet": a trail behind something that moves.
class cBaseJetSubEffect final : public cBaseSubEffect
{
public:
    cBaseJetSubEffect();

    /// Also raises `MinTime`, `MinDistance` and `PointNum` to the least that a trail can work with.
    void LoadResources() override;

    cJetFrameValues SampleFrame(float t) const;

    Effect::cVarBool& m_EnableColorControl = m_params.AddBool("EnableColorControl");
    Effect::cVarBool& m_EnableSizeControl = m_params.AddBool("EnableSizeControl");
    cAlphaPreMul m_AlphaPreMul{m_params};
    Effect::cVarBool& m_EnableFade = m_params.AddBool("EnableFade");
    Effect::cVarBool& m_EnableTextureSeq = m_params.AddBool("EnableTextureSeq");
    Effect::cVarBool& m_EnableReverseLine = m_params.AddBool("EnableReverseLine", true);
    cEffectSkin m_Skin{m_params};
    Effect::cVarFloat& m_LOD = m_params.AddFloat("LOD", -1);                ///< It has no effect.
    Effect::cVarFloat& m_MinTime = m_params.AddFloat("MinTime", 0.1f);      ///< Seconds between points.
    Effect::cVarFloat& m_MinDistance = m_params.AddFloat("MinDistance", 1); ///< Shorter pieces are fainter.
    Effect::cVarInt& m_PointNum = m_params.AddInt("PointNum", 100, {.m_Min = 0});
    Effect::cVarFloat& m_UVWindow = m_params.AddFloat("UVWindow", 1);

    /// Its tracks run along the trail, from 0 at the head to 1 at the tail.
    Effect::cVarSection& m_Line = m_params.AddSection("Line");
    Effect::cVarKeyARGB& m_Color = m_Line.AddKeyARGB("Color");
    Effect::cVarKeyFloat& m_Width = m_Line.AddKeyFloat("Width");
    Effect::cVarKeyFloat& m_UVPos = m_Line.AddKeyFloat("UVPos");

    cDistanceFade m_Fade{m_params, m_EnableFade};

    Effect::cVarKeyFloat& m_Texture = m_anim.AddKeyFloat("Texture");
    Effect::cVarKeyVec3& m_RelPos = m_anim.AddKeyVec3("RelPos");
    Effect::cVarKeyFloat& m_UVOffset = m_anim.AddKeyFloat("UVOffset");
    Effect::cVarKeyFloat& m_WidthFactor = m_anim.AddKeyFloat("WidthFactor");
    Effect::cVarKeyARGB& m_ColorFactor = m_anim.AddKeyARGB("ColorFactor");
    cColorVibration m_Vibration{m_anim};

private:
    void OnParametersRead() override { m_Fade.Sort(); }
};
