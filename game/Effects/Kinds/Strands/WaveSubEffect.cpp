#include "game/Effects/Kinds/Strands/WaveSubEffect.h"

#include "COMMON/System/ProfileScope.h"

void cWaveSubEffect::Render(float t)
{
    PROFILE_SCOPE("Effect", "WaveSubEffect");
    RenderStrands(t);
}

void cWaveSubEffect::ApplyNoise(cEffectStripPoint& point, const cBeam&, const tVec4& noisePoint, float reach) const
{
    point.width = (0.5f * m_def.GetNoise(noisePoint) + 0.5f) * reach;
}
