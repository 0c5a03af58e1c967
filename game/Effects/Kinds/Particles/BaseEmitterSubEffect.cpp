#include "game/Effects/Kinds/Particles/BaseEmitterSubEffect.h"

cEmitterFrameValues cBaseEmitterSubEffect::SampleFrame(float t) const
{
    const frgba vibration = m_Vibration.Sample(t);
    return {.Texture = m_Texture.SampleLinear(t),
            .RelPos = m_RelPos.Sample(t),
            .Scale = m_Scale.Sample(t),
            .Rotate = SampleAngles(m_Rotate, t),
            .MinRadius = m_MinRadius.Sample(t),
            .MaxRadius = m_MaxRadius.Sample(t),
            .MinSize = m_MinSize.Sample(t),
            .MaxSize = m_MaxSize.Sample(t),
            .MinColor = Saturate(m_MinColor.Sample(t) + vibration),
            .MaxColor = Saturate(m_MaxColor.Sample(t) + vibration)};
}
