#include "game/Effects/Kinds/Billboards/SpriteSubEffect.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Effects/Drawing/EffectShape.h"
#include "game/Effects/EffectSystem.h"
#include "game/Effects/Kinds/Placement.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr float MILLISECONDS_PER_SECOND = 1000;
}

void cSpriteSubEffect::Activate(bool start)
{
    if (!start)
        return;
    m_RandomRoll = m_def.m_EnableRndRoll.Get() ? ScatterFraction() * TwoPi : 0;
    m_TestPoint.SetVisible(false);
    m_Fade.reset();
}

void cSpriteSubEffect::Render(float t)
{
    PROFILE_SCOPE("Effect", "SpriteSubEffect");
    const auto view = GetView();
    cTexture* texture = m_def.m_Skin.GetFrame();
    if (!view || !m_Pass || !texture || !HasInputs() || !BeginFrame(t))
        return;

    const tVec3<float> anchor = GetPosition(0);
    const tVec2<float> size = GetSize(t);
    if (!view->Sees(anchor, size.Length() / 2))
        return;

    const tVec3<float> point = anchor + GetOffset(t);
    const float opacity = m_def.m_EnableTestPoint.Get() ? UpdateFade(*view, point) : 1;
    const frgba color = Saturate(m_def.m_Color.Sample(t) + m_def.m_Vibration.Sample(t));
    const mat4x4 axes = GetAxes(*view, t);
    const tVec3<float> center = point + axes.Row(2) * m_def.m_ZBias.Sample(t);

    m_Quad.Clear();
    m_Quad.Add({.m_Center = center,
                .m_Size = size,
                .m_Roll = SampleAngle(m_def.m_Roll, t) + m_RandomRoll,
                .m_Color = m_def.m_AlphaPreMul.Pack(color, opacity),
                .m_Cell = m_def.m_Atlas.GetCell(*texture, m_def.m_Texture.SampleLinear(t))},
               axes);
    SetPassTexture(*m_Pass, texture);
    m_Quad.Queue(*view, *m_Pass, view->DistanceTo(center));
}

bool cSpriteSubEffect::HasInputs() const
{
    return m_effect.GetPositionCount() > 0 && !(m_def.m_EnableDirected.Get() && m_effect.GetVectors().IsEmpty());
}

tVec2<float> cSpriteSubEffect::GetSize(float t) const
{
    const bool scaled = m_def.m_EnableSizeFactor.Get() && !m_effect.GetValues().IsEmpty();
    return m_def.m_Size.Sample(t) * (scaled ? GetValue(0) : 1);
}

tVec3<float> cSpriteSubEffect::GetOffset(float t) const
{
    return TurnWithEffect(m_effect, m_def.m_RelPos.Sample(t)) + GetVector(0) * m_def.m_NormalBias.Sample(t);
}

mat4x4 cSpriteSubEffect::GetAxes(const cEffectView& view, float t) const
{
    if (!m_def.m_EnableDirected.Get())
        return cSpriteQuads::FacingAxes(view.m_Camera);
    return Concatenate(Mat4x4FromAngles(m_def.m_Rotate.Sample(t)), AxesAlong(GetVector(0)));
}

float cSpriteSubEffect::UpdateFade(const cEffectView& view, const tVec3<float>& point)
{
    const bool visible = m_TestPoint.IsVisible();
    view.m_Scene.AddOcclusionMarker(point, m_TestPoint);

    const int now = AnimTimerServer().m_Time;
    const float seconds = static_cast<float>(now - std::exchange(m_LastRealTime, now)) / MILLISECONDS_PER_SECOND;
    const float step = m_def.m_FadeSpeed.Get() * seconds;
    m_Fade = m_Fade ? std::clamp(*m_Fade + (visible ? step : -step), 0.0f, 1.0f) : (visible ? 1.0f : 0.0f);
    return *m_Fade;
}
