#pragma once

#include "game/Effects/BaseSubEffect.h"
#include "game/Effects/Kinds/AlphaPreMul.h"
#include "game/Effects/Kinds/ColorVibration.h"
#include "game/Effects/Kinds/EffectSkin.h"
#include "game/Effects/Kinds/FrameGrid.h"

/// The tracks of a patch at one time. Angles are radians.
struct cOnEllipsoidFrameValues
{
    float Texture = 0;
    float Roll = 0;
    tVec2<float> Size;
    float UVRoll = 0;
    tVec2<float> UVCenter;
    tVec2<float> UVWindow;
    frgba Color; ///< With the vibration added, and limited to 0 to 1.
};

/// The definition of the kind "onellipsoid": the patch of a shield that lights up where it is hit.
class cBaseOnEllipsoidSubEffect final : public cBaseSubEffect
{
public:
    /// Also exchanges bounds of the sections that are the wrong way round.
    void LoadResources() override;

    cOnEllipsoidFrameValues SampleFrame(float t) const;

    Effect::cVarBool& m_EnableParamRefresh = m_params.AddBool("EnableParamRefresh", true);
    cAlphaPreMul m_AlphaPreMul{m_params};
    Effect::cVarBool& m_EnableTextureSeq = m_params.AddBool("EnableTextureSeq");
    Effect::cVarBool& m_EnableTextureMtx = m_params.AddBool("EnableTextureMtx"); ///< The atlas, and no sequence.
    cFrameGrid m_Atlas{m_params};
    Effect::cVarInt& m_MinHorizontalSection = m_params.AddInt("MinHorizontalSection", 1, {.m_Min = 1});
    Effect::cVarInt& m_MaxHorizontalSection = m_params.AddInt("MaxHorizontalSection", 1, {.m_Min = 1});
    Effect::cVarInt& m_MinVerticalSection = m_params.AddInt("MinVerticalSection", 1, {.m_Min = 1});
    Effect::cVarInt& m_MaxVerticalSection = m_params.AddInt("MaxVerticalSection", 1, {.m_Min = 1});
    cEffectSkin m_Skin{m_params};

    Effect::cVarKeyFloat& m_Texture = m_anim.AddKeyFloat("Texture", {.m_Min = 0});
    Effect::cVarKeyFloat& m_Roll = m_anim.AddKeyFloat("Roll");
    Effect::cVarKeyVec2& m_Size = m_anim.AddKeyVec2("Size");
    Effect::cVarKeyFloat& m_UVRoll = m_anim.AddKeyFloat("UVRoll"); ///< Radians.
    Effect::cVarKeyVec2& m_UVCenter = m_anim.AddKeyVec2("UVCenter");
    Effect::cVarKeyVec2& m_UVWindow = m_anim.AddKeyVec2("UVWindow");
    Effect::cVarKeyARGB& m_Color = m_anim.AddKeyARGB("Color");
    cColorVibration m_Vibration{m_anim};
};
