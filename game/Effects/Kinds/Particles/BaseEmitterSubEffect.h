#pragma once

#include "game/Effects/BaseSubEffect.h"
#include "game/Effects/Kinds/AlphaPreMul.h"
#include "game/Effects/Kinds/ColorVibration.h"
#include "game/Effects/Kinds/DistanceFade.h"
#include "game/Effects/Kinds/EffectSkin.h"

/// The tracks that all emitters have, at one time.
struct cEmitterFrameValues
{
    float Texture = 0;
    tVec3<float> RelPos;
    tVec3<float> Scale;
    tVec3<float> Rotate; ///< Radians.
    float MinRadius = 0;
    float MaxRadius = 0;
    tVec2<float> MinSize;
    tVec2<float> MaxSize;
    frgba MinColor; ///< Both have the vibration added, and are limited to 0 to 1.
    frgba MaxColor;
};

/// What the definitions of the cylinder, the sphere and the spray share.
class cBaseEmitterSubEffect : public cBaseSubEffect
{
public:
    /// The values of `Particle`.
    enum eStyle
    {
        STYLE_SPRITE,
        STYLE_SPAN
    };

    void LoadResources() override { m_Skin.Load(m_EnableTextureSeq.Get()); }

    cEmitterFrameValues SampleFrame(float t) const;

    Effect::cVarBool& m_EnableParent = m_params.AddBool("EnableParent", true);
    Effect::cVarBool& m_EnableOnSurface = m_params.AddBool("EnableOnSurface");
    cAlphaPreMul m_AlphaPreMul{m_params};
    Effect::cVarBool& m_EnableFade = m_params.AddBool("EnableFade");
    Effect::cVarBool& m_EnableSort = m_params.AddBool("EnableSort");
    Effect::cVarBool& m_EnableTextureSeq = m_params.AddBool("EnableTextureSeq");
    cEffectSkin m_Skin{m_params};
    Effect::cVarEnum& m_Particle = m_params.AddEnum("Particle", {"Sprite", "Span"});
    Effect::cVarInt& m_Num = m_params.AddInt("Num", 100, {.m_Min = 0});
    Effect::cVarFloat& m_MinRollStart = m_params.AddFloat("MinRollStart", 0);
    Effect::cVarFloat& m_MaxRollStart = m_params.AddFloat("MaxRollStart", 360);
    Effect::cVarFloat& m_MinRollSpeed = m_params.AddFloat("MinRollSpeed", -10);
    Effect::cVarFloat& m_MaxRollSpeed = m_params.AddFloat("MaxRollSpeed", 10);
    cDistanceFade m_Fade{m_params, m_EnableFade};

    Effect::cVarKeyFloat& m_Texture = m_anim.AddKeyFloat("Texture", {.m_Min = 0});
    Effect::cVarKeyVec3& m_RelPos = m_anim.AddKeyVec3("RelPos");
    Effect::cVarKeyVec3& m_Scale = m_anim.AddKeyVec3("Scale");
    Effect::cVarKeyVec3& m_Rotate = m_anim.AddKeyVec3("Rotate");
    Effect::cVarKeyFloat& m_MinRadius = m_anim.AddKeyFloat("MinRadius");
    Effect::cVarKeyFloat& m_MaxRadius = m_anim.AddKeyFloat("MaxRadius");
    Effect::cVarKeyVec2& m_MinSize = m_anim.AddKeyVec2("MinSize");
    Effect::cVarKeyVec2& m_MaxSize = m_anim.AddKeyVec2("MaxSize");
    Effect::cVarKeyARGB& m_MinColor = m_anim.AddKeyARGB("MinColor");
    Effect::cVarKeyARGB& m_MaxColor = m_anim.AddKeyARGB("MaxColor");
    cColorVibration m_Vibration{m_anim};

protected:
    cBaseEmitterSubEffect() = default;

    void OnParametersRead() override { m_Fade.Sort(); }
};
