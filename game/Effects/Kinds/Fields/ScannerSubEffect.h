#pragma once

#include "game/Effects/Kinds/AlphaPreMul.h"
#include "game/Effects/Kinds/EffectSkin.h"
#include "game/Effects/Kinds/Fields/MeshSubEffect.h"

class cBaseScannerSubEffect final : public cBaseSubEffect
{
public:
    void LoadResources() override { m_Skin.Load(m_EnableTextureSeq.Get()); }

    cAlphaPreMul m_AlphaPreMul{m_params};
    Effect::cVarBool& m_EnableTextureSeq = m_params.AddBool("EnableTextureSeq");
    Effect::cVarInt& m_MaxSection = m_params.AddInt("MaxSection", 36, {.m_Min = 1}); ///< Triangles in a full turn.
    cEffectSkin m_Skin{m_params};
    Effect::cVarKeyFloat& m_Texture = m_anim.AddKeyFloat("Texture", {.m_Min = 0});
    Effect::cVarKeyFloat& m_SliceSize = m_anim.AddKeyFloat("SliceSize");
    Effect::cVarKeyFloat& m_Nod = m_anim.AddKeyFloat("Nod");
    Effect::cVarKeyARGB& m_SrcColor = m_anim.AddKeyARGB("SrcColor");
    Effect::cVarKeyARGB& m_DstColor = m_anim.AddKeyARGB("DstColor");
};

/// A flat fan with its apex at anchor 0, which opens around the line to anchor 1 in the plane of that line and vector
/// 0: the sweep of a sensor.
class cScannerSubEffect final : public tSubEffect<cBaseScannerSubEffect, cMeshSubEffect>
{
public:
    using tSubEffect::tSubEffect;

    void Init() override;
    void Render(float t) override;

private:
    /// Returns the number of triangles.
    int WriteFan(float t, const tVec3<float>& line);
};
