#include "game/Effects/Kinds/Strands/PlasmaSubEffect.h"

#include "COMMON/System/ProfileScope.h"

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
