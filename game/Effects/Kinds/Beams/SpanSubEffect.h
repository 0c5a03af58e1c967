#pragma once

#include "game/Effects/Drawing/EffectQuadBatch.h"
#include "game/Effects/Kinds/AlphaPreMul.h"
#include "game/Effects/Kinds/Beams/BeamSurface.h"
#include "game/Effects/SubEffect.h"

class cBaseSpanSubEffect final : public cBaseSubEffect
{
public:
    /// Whether the quad starts at its place, ends there, or has its middle there.
    enum eOrientation
    {
        FORWARD,
        BACKWARD,
        CENTER
    };

    void LoadResources() override { m_Surface.m_Skin.Load(m_EnableTextureSeq.Get()); }

    cAlphaPreMul m_AlphaPreMul{m_params};
    Effect::cVarBool& m_EnableTextureSeq = m_params.AddBool("EnableTextureSeq");
    Effect::cVarEnum& m_Orientation = m_params.AddEnum("Orientation", {"Forward", "Backward", "Center"}, CENTER);
    cBeamSurface m_Surface{m_params, m_anim};
    Effect::cVarKeyFloat& m_Length = m_anim.AddKeyFloat("Length");
    Effect::cVarKeyFloat& m_SrcWidth = m_anim.AddKeyFloat("SrcWidth");
    Effect::cVarKeyFloat& m_DstWidth = m_anim.AddKeyFloat("DstWidth");
    Effect::cVarKeyARGB& m_SrcColor = m_anim.AddKeyARGB("SrcColor");
    Effect::cVarKeyARGB& m_DstColor = m_anim.AddKeyARGB("DstColor");
    Effect::cVarKeyVec3& m_RelPos = m_anim.AddKeyVec3("RelPos");
};

/// One quad at anchor 0 that is stretched along vector 0 and faces the camera: a bolt, a streak or a flame.
class cSpanSubEffect final : public tSubEffect<cBaseSpanSubEffect>
{
public:
    using tSubEffect::tSubEffect;

    void Init() override;
    void Render(float t) override;

private:
    cEffectQuadSegment SampleQuad(float t) const;

    cEffectQuadBatch m_Batch;
};
