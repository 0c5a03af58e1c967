#include "game/Effects/Kinds/Strands/WaveSubEffect.h"

#include "COMMON/System/ProfileScope.h"

cStrandValues cBaseWaveSubEffect::SampleTracks(float t) const
{
    return {.m_Amplitude = m_Amplitude.Sample(t),
            .m_SrcAmplitudeFactor = m_SrcAmplitudeFactor.Sample(t),
            .m_DstAmplitudeFactor = m_DstAmplitudeFactor.Sample(t),
            .m_Widths = {},
            .m_Colors = {m_SrcColor.Sample(t), m_MidColor.Sample(t), m_DstColor.Sample(t)},
            .m_NoiseW = m_NoiseW.Sample(t)};
}

void cWaveSubEffect::Render(float t)
{
    PROFILE_SCOPE("Effect", "WaveSubEffect");
    RenderStrands(t);
}

void cWaveSubEffect::ApplyNoise(cEffectStripPoint& point, const cBeam&, const tVec4& noisePoint, float reach) const
{
    point.width = (0.5f * m_def.GetNoise(noisePoint) + 0.5f) * reach;
}
