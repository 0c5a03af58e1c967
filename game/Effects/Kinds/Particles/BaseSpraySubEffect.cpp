#include "game/Effects/Kinds/Particles/BaseSpraySubEffect.h"

cBaseSpraySubEffect::cBaseSpraySubEffect()
{
    m_params.MoveBefore("EnableDirected", "EnableAlphaPreMul");
    m_anim.MoveBefore("MinLength", "MinSize");
    m_anim.MoveBefore("MaxLength", "MinSize");
}

cSprayFrameValues cBaseSpraySubEffect::SampleFrame(float t) const
{
    return {cBaseEmitterSubEffect::SampleFrame(t), m_MinLength.Sample(t), m_MaxLength.Sample(t)};
}
