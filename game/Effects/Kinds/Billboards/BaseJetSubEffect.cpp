#include "game/Effects/Kinds/Billboards/BaseJetSubEffect.h"

#include <algorithm>

namespace
{
constexpr float SHORTEST_TIME_STEP = 0.01f;
constexpr int FEWEST_POINTS = 2;
} // namespace

cBaseJetSubEffect::cBaseJetSubEffect()
{
    m_params.MoveBefore("Texture", "Material");
    m_anim.MoveBefore("VibrantColorAmplitude", "VibrantColorOffset");
}

void cBaseJetSubEffect::LoadResources()
{
    m_MinTime.m_Value = std::max(m_MinTime.Get(), SHORTEST_TIME_STEP);
    m_MinDistance.m_Value = std::max(m_MinDistance.Get(), 0.0f);
    m_PointNum.m_Value = std::max(m_PointNum.Get(), FEWEST_POINTS);
    m_Skin.Load(m_EnableTextureSeq.Get());
}

cJetFrameValues cBaseJetSubEffect::SampleFrame(float t) const
{
    return {.Texture = m_Texture.SampleLinear(t),
            .RelPos = m_RelPos.Sample(t),
            .UVOffset = m_UVOffset.Sample(t),
            .WidthFactor = m_WidthFactor.Sample(t),
            .ColorFactor = m_ColorFactor.Sample(t),
            .Vibration = m_Vibration.Sample(t)};
}
