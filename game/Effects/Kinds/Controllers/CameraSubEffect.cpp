#include "game/Effects/Kinds/Controllers/CameraSubEffect.h"

#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/System/ProfileScope.h"

#include <algorithm>

namespace
{
void RaiseShake(float& shake, float amplitude, float phase)
{
    if (const float swing = Sin(phase) * amplitude; std::abs(swing) > std::abs(shake))
        shake = swing;
}

void RaiseShake(tVec3<float>& shake, const tVec3<float>& amplitudes, const tVec3<float>& phases)
{
    for (int axis = 0; axis < 3; ++axis)
        RaiseShake(shake[axis], amplitudes[axis], phases[axis]);
}
} // namespace

void cCameraSubEffect::Render(float t)
{
    PROFILE_SCOPE("Effect", "CameraSubEffect");
    if (!BeginFrame(t))
        return;

    const auto view = GetView();
    const auto center = GetOrigin();
    if (!view || !center)
        return;

    const auto [inner, outer] = SampleRadii(t);
    const float distance = view->m_Camera.GetWorldMatrix().TransformPoint(*center).Length();
    if (distance <= outer)
        Shake(view->m_Camera, t, distance > inner ? 1 - (distance - inner) / (outer - inner) : 1);
}

void cCameraSubEffect::RenderLate(float t)
{
    const auto [inner, outer] = SampleRadii(t);
    DrawRanges(inner, outer);
}

std::pair<float, float> cCameraSubEffect::SampleRadii(float t) const
{
    return std::minmax({m_def.m_InnerRadius.Sample(t), m_def.m_OuterRadius.Sample(t)});
}

void cCameraSubEffect::Shake(cCamera& camera, float t, float strength) const
{
    // The nearer the view is to the up axis, the more a small step of eye or target would spin the picture.
    camera.m_ViewDirection = (camera.m_Target - camera.m_Eye).Normalized();
    const float reach = (1 - std::abs(camera.m_ViewDirection.z)) * strength;

    RaiseShake(camera.m_EyeOffset, m_def.m_PosAmplitude.Sample(t) * reach, SampleAngles(m_def.m_PosOffset, t));
    RaiseShake(camera.m_TargetOffset, m_def.m_TargetAmplitude.Sample(t) * reach, SampleAngles(m_def.m_TargetOffset, t));
    RaiseShake(camera.m_RollOffset, SampleAngle(m_def.m_RollAmplitude, t) * strength,
               SampleAngle(m_def.m_RollOffset, t));
}
