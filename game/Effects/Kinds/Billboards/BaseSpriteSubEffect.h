#pragma once

#include "game/Effects/BaseSubEffect.h"
#include "game/Effects/Kinds/AlphaPreMul.h"
#include "game/Effects/Kinds/ColorVibration.h"
#include "game/Effects/Kinds/DistanceFade.h"
#include "game/Effects/Kinds/EffectSkin.h"
#include "game/Effects/Kinds/FrameGrid.h"

/// The definition of the kind "sprite": one quad at the effect's anchor. `EnableFade`, `Fade` and `Depth` are read and
/// written, and have no effect.
class cBaseSpriteSubEffect final : public cBaseSubEffect
{
public:
    void LoadResources() override { m_Skin.Load(); }

    Effect::cVarBool& m_EnableDirected = m_params.AddBool("EnableDirected");
    Effect::cVarBool& m_EnableRndRoll = m_params.AddBool("EnableRndRoll");
    Effect::cVarBool& m_EnableSizeFactor = m_params.AddBool("EnableSizeFactor");
    cAlphaPreMul m_AlphaPreMul{m_params};
    Effect::cVarBool& m_EnableFade = m_params.AddBool("EnableFade");
    Effect::cVarBool& m_EnableTestPoint = m_params.AddBool("EnableTestPoint");
    cFrameGrid m_Atlas{m_params};
    Effect::cVarEnum& m_Depth = m_params.AddEnum("Depth", {"Position", "Background", "Foreground"});
    cEffectSkin m_Skin{m_params};
    Effect::cVarFloat& m_FadeSpeed = m_params.AddFloat("FadeSpeed", 10); ///< Of the test point's fade, a second.
    cDistanceFade m_Fade{m_params, m_EnableFade};

    Effect::cVarKeyFloat& m_Texture = m_anim.AddKeyFloat("Texture", {.m_Min = 0});
    Effect::cVarKeyVec3& m_Rotate = m_anim.AddKeyVec3("Rotate"); ///< Radians.
    Effect::cVarKeyVec2& m_Size = m_anim.AddKeyVec2("Size");
    Effect::cVarKeyFloat& m_Roll = m_anim.AddKeyFloat("Roll");
    Effect::cVarKeyFloat& m_ZBias = m_anim.AddKeyFloat("ZBias");
    Effect::cVarKeyFloat& m_NormalBias = m_anim.AddKeyFloat("NormalBias");
    Effect::cVarKeyARGB& m_Color = m_anim.AddKeyARGB("Color");
    Effect::cVarKeyVec3& m_RelPos = m_anim.AddKeyVec3("RelPos");
    cColorVibration m_Vibration{m_anim};

private:
    void OnParametersRead() override { m_Fade.Sort(); }
};
