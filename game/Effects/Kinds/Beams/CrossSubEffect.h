#pragma once

#include "game/Effects/Kinds/AlphaPreMul.h"
#include "game/Effects/Kinds/Beams/BeamProfile.h"
#include "game/Effects/Kinds/Beams/BeamSurface.h"
#include "game/Effects/SubEffect.h"

class cBaseCrossSubEffect final : public cBaseSubEffect
{
public:
    void LoadResources() override { m_Surface.m_Skin.Load(m_EnableTextureSeq.Get()); }

    cAlphaPreMul m_AlphaPreMul{m_params};
    Effect::cVarBool& m_EnableTextureSeq = m_params.AddBool("EnableTextureSeq");
    Effect::cVarInt& m_Section = m_params.AddInt("Section", 4, {.m_Min = 3}); ///< The number of fins.
    cBeamSurface m_Surface{m_params, m_anim};
    Effect::cVarKeyFloat& m_Roll = m_anim.AddKeyFloat("Roll");
    cBeamProfile m_Profile{m_anim};
};

/// A beam from anchor 0 to anchor 1 that is made of flat fins around its axis, and so has body from every side.
class cCrossSubEffect final : public tSubEffect<cBaseCrossSubEffect>
{
public:
    using tSubEffect::tSubEffect;

    void Init() override;
    void Render(float t) override;

private:
    void BuildFins(const cBeamProfile::cPoints& points, float roll);

    int m_FinCount = 0;
    std::optional<cMaterialPass> m_Pass;
    std::vector<cTexturedVertex> m_Vertices; ///< The four on the axis, then the four on the edge of each fin.
    std::vector<uint16_t> m_Indices;
};
