#pragma once

#include "game/Effects/BaseSubEffect.h"
#include "game/Effects/Kinds/AlphaPreMul.h"
#include "game/Effects/Kinds/DistanceFade.h"
#include "game/Effects/Kinds/EffectSkin.h"
#include "game/Effects/Kinds/FrameGrid.h"

/// The definition of the kind "surface": short-lived particles all over the mesh that the effect is attached to.
class cBaseSurfaceSubEffect final : public cBaseSubEffect
{
public:
    /// The material takes the texture by its `TextureSource`.
    void LoadResources() override { m_Skin.Load(/*sequence=*/false, /*offerTextures=*/true); }

    cAlphaPreMul m_AlphaPreMul{m_params};
    Effect::cVarBool& m_EnableFade = m_params.AddBool("EnableFade");
    Effect::cVarBool& m_EnableSort = m_params.AddBool("EnableSort");
    Effect::cVarBool& m_EnableStaticPos = m_params.AddBool("EnableStaticPos");
    Effect::cVarBool& m_EnableDirected = m_params.AddBool("EnableDirected");
    cEffectSkin m_Skin{m_params};
    cFrameGrid m_Atlas{m_params};
    Effect::cVarInt& m_Num = m_params.AddInt("Num", 100, {.m_Min = 1});
    cDistanceFade m_Fade{m_params, m_EnableFade};

    /// Its durations are percentages of the effect's, and its tracks run over the life of one particle.
    Effect::cVarSection& m_Particle = m_params.AddSection("Particle");
    Effect::cVarFloat& m_MinDuration = m_Particle.AddFloat("MinDuration", 5, {0, 100});
    Effect::cVarFloat& m_MaxDuration = m_Particle.AddFloat("MaxDuration", 10, {0, 100});
    Effect::cVarFloat& m_MinStartRoll = m_Particle.AddFloat("MinStartRoll", 0);
    Effect::cVarFloat& m_MaxStartRoll = m_Particle.AddFloat("MaxStartRoll", 360);
    Effect::cVarFloat& m_MinRoll = m_Particle.AddFloat("MinRoll", -10);
    Effect::cVarFloat& m_MaxRoll = m_Particle.AddFloat("MaxRoll", 10);
    Effect::cVarKeyFloat& m_Texture = m_Particle.AddKeyFloat("Texture", {.m_Min = 0});
    Effect::cVarKeyFloat& m_MinDistance = m_Particle.AddKeyFloat("MinDistance");
    Effect::cVarKeyFloat& m_MaxDistance = m_Particle.AddKeyFloat("MaxDistance");
    Effect::cVarKeyVec2& m_MinSize = m_Particle.AddKeyVec2("MinSize");
    Effect::cVarKeyVec2& m_MaxSize = m_Particle.AddKeyVec2("MaxSize");
    Effect::cVarKeyARGB& m_MinColor = m_Particle.AddKeyARGB("MinColor");
    Effect::cVarKeyARGB& m_MaxColor = m_Particle.AddKeyARGB("MaxColor");
    Effect::cVarKeyARGB& m_VibrantColorAmplitude = m_Particle.AddKeyARGB("VibrantColorAmplitude");
    Effect::cVarKeyFloat& m_VibrantColorOffset = m_Particle.AddKeyFloat("VibrantColorOffset"); ///< Radians.

    Effect::cVarKeyARGB& m_Color = m_anim.AddKeyARGB("Color");
};
