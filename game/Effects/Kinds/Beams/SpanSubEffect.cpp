#include "game/Effects/Kinds/Beams/SpanSubEffect.h"

#include "COMMON/System/ProfileScope.h"
#include "game/Effects/Kinds/Placement.h"

namespace
{
/// How much of the quad lies behind its place.
float ShareBehind(int orientation)
{
    switch (orientation)
    {
    case cBaseSpanSubEffect::FORWARD:
        return 0;
    case cBaseSpanSubEffect::BACKWARD:
        return 1;
    default:
        return 0.5f;
    }
}
} // namespace

void cSpanSubEffect::Init()
{
    m_Batch.SetMaterial(m_def.m_Surface.m_Skin.GetMaterial());
    m_Batch.m_segments.SetSize(1);
}

void cSpanSubEffect::Render(float t)
{
    PROFILE_SCOPE("Effect", "SpanSubEffect");
    const auto view = GetView();
    if (!view || !BeginFrame(t) || m_effect.GetPositionCount() == 0 || m_effect.GetVectors().IsEmpty())
        return;

    m_Batch.m_segments[0] = SampleQuad(t);
    m_Batch.SetTexture(m_def.m_Surface.GetFrame(t));
    m_Batch.Render(*view);
}

cEffectQuadSegment cSpanSubEffect::SampleQuad(float t) const
{
    const cBeamSurface& surface = m_def.m_Surface;
    const tVec3<float> place = GetPosition(0) + TurnWithEffect(m_effect, m_def.m_RelPos.Sample(t));
    const tVec3<float> along = GetVector(0).Normalized() * std::max(0.0f, m_def.m_Length.SampleLinear(t));
    const float behind = ShareBehind(m_def.m_Orientation.Get());
    const float firstU = surface.m_UVOffset.SampleLinear(t);
    const frgba vibration = surface.m_Vibration.Sample(t);

    return {.start = place - along * behind,
            .end = place + along * (1 - behind),
            .startWidth = std::max(0.0f, m_def.m_SrcWidth.Sample(t)),
            .endWidth = std::max(0.0f, m_def.m_DstWidth.Sample(t)),
            .startU = firstU,
            .endU = firstU + surface.m_UVWindow.Get(),
            .startColor = m_def.m_AlphaPreMul.Pack(Saturate(m_def.m_SrcColor.Sample(t) + vibration)),
            .endColor = m_def.m_AlphaPreMul.Pack(Saturate(m_def.m_DstColor.Sample(t) + vibration))};
}
