#include "game/Effects/Kinds/Strands/PlasmaSubEffect.h"

#include "COMMON/System/ProfileScope.h"

cStrandValues cBasePlasmaSubEffect::SampleTracks(float t) const
{
    const auto width = [t](const Effect::cVarKeyFloat& track) { return std::max(0.0f, track.SampleLinear(t)); };
    return {.m_Amplitude = m_Amplitude.SampleLinear(t),
            .m_SrcAmplitudeFactor = m_SrcAmplitudeFactor.SampleLinear(t),
            .m_DstAmplitudeFactor = m_DstAmplitudeFactor.SampleLinear(t),
            .m_Widths = {width(m_SrcWidth), width(m_MidWidth), width(m_DstWidth)},
            .m_Colors = {m_SrcColor.SampleLinear(t), m_MidColor.SampleLinear(t), m_DstColor.SampleLinear(t)},
            .m_NoiseW = m_NoiseW.SampleLinear(t)};
}

void cPlasmaSubEffect::Render(float t)
{
    PROFILE_SCOPE("Effect", "PlasmaSubEffect");
    RenderStrands(t);
}

float cPlasmaSubEffect::GetShortestSection(const cBeam& beam) const
{
    const tStrandProfile<float>& widths = beam.m_Values.m_Widths;
    return std::max({widths.m_Src, widths.m_Mid, widths.m_Dst});
}

void cPlasmaSubEffect::ApplyNoise(cEffectStripPoint& point, const cBeam& beam, const tVec4& noisePoint,
                                  float reach) const
{
    // Swapping two coordinates gives a second value that has nothing to do with the first.
    const float down = m_def.GetNoise({noisePoint.z, noisePoint.y, noisePoint.x, noisePoint.w});
    const float side = m_def.GetNoise(noisePoint);
    point.pos += (beam.m_Axes.m_Down * down + beam.m_Axes.m_Side * side) * reach;
    point.width = beam.m_Values.m_Widths.At(point.u);
}
