#include "game/Effects/Kinds/Billboards/BaseOnEllipsoidSubEffect.h"

#include <algorithm>

namespace
{
void PutInOrder(Effect::cVarInt& low, Effect::cVarInt& high)
{
    if (high.Get() < low.Get())
        std::swap(low.m_Value, high.m_Value);
}
} // namespace

void cBaseOnEllipsoidSubEffect::LoadResources()
{
    PutInOrder(m_MinHorizontalSection, m_MaxHorizontalSection);
    PutInOrder(m_MinVerticalSection, m_MaxVerticalSection);
    m_Skin.Load(m_EnableTextureSeq.Get() && !m_EnableTextureMtx.Get());
}

cOnEllipsoidFrameValues cBaseOnEllipsoidSubEffect::SampleFrame(float t) const
{
    const tVec2<float> size = m_Size.Sample(t);
    return {.Texture = m_Texture.SampleLinear(t),
            .Roll = SampleAngle(m_Roll, t),
            .Size = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)},
            .UVRoll = m_UVRoll.Sample(t),
            .UVCenter = m_UVCenter.Sample(t),
            .UVWindow = m_UVWindow.Sample(t),
            .Color = Saturate(m_Color.Sample(t) + m_Vibration.Sample(t))};
}
