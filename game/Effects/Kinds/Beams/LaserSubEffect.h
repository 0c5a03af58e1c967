#pragma once

#include "game/Effects/Drawing/EffectLineStrip.h"
#include "game/Effects/Kinds/AlphaPreMul.h"
#include "game/Effects/Kinds/Beams/BeamProfile.h"
#include "game/Effects/Kinds/Beams/BeamSurface.h"
#include "game/Effects/SubEffect.h"

class cBaseLaserSubEffect final : public cBaseSubEffect
{
public:
    void LoadResources() override { m_Surface.m_Skin.Load(m_EnableTextureSeq.Get()); }

    cAlphaPreMul m_AlphaPreMul{m_params};
    Effect::cVarBool& m_EnableTextureSeq = m_params.AddBool("EnableTextureSeq");
    cBeamSurface m_Surface{m_params, m_anim};
    cBeamProfile m_Profile{m_anim};
};

/// A straight ribbon from anchor 0 to anchor 1 that faces the camera. If the effect has a value, the beam is laid out
/// over that length and cut off at anchor 1, so that it looks alike at any range.
class cLaserSubEffect final : public tSubEffect<cBaseLaserSubEffect>
{
public:
    using tSubEffect::tSubEffect;

    void Init() override;
    void Render(float t) override;

private:
    cEffectLineStrip m_Strip;
};
