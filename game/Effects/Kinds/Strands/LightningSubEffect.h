#pragma once

#include "game/Effects/Kinds/Strands/LightningEffect.h"
#include "game/Effects/SubEffect.h"

class cBaseLightningSubEffect final : public cBaseSubEffect
{
public:
    Effect::cVarInt& m_Num = m_params.AddInt("Num", 1, {.m_Min = 0}); ///< Bolts in every frame.

private:
    void OnParametersRead() override { m_Num.m_Value = std::max(1, m_Num.Get()); }
};

/// New bolts in every frame, from anchor 0 in random directions. They crackle for as long as the effect plays, whatever
/// `Visible` and `Delay` say.
class cLightningSubEffect final : public tSubEffect<cBaseLightningSubEffect>
{
public:
    using tSubEffect::tSubEffect;

    void RenderLate(float) override;

private:
    cLightningEffect m_Bolt;
};
