#include "game/Effects/Kinds/Controllers/OmniSubEffect.h"

#include "COMMON/Scene/Scene.h"
#include "COMMON/System/ProfileScope.h"

#include <algorithm>

void cOmniSubEffect::Init()
{
    m_Light = std::make_unique<cPointLight>("OmniSubEffect");
}

void cOmniSubEffect::OnOwnerMoved()
{
    m_Light->SetScene(m_effect.GetScene());
}

void cOmniSubEffect::Render(float t)
{
    PROFILE_SCOPE("Effect", "OmniSubEffect");
    if (!BeginFrame(t))
        return;

    cScene* scene = m_effect.GetScene();
    const auto origin = GetOrigin();
    const auto world = m_effect.GetWorldMatrix();
    if (!scene || !origin || !world)
        return;

    const auto [nearRange, farRange] = SampleRanges(t);
    m_Light->SetPosition(*origin + world->TransformDirection(m_def.m_RelPos.Sample(t)));
    m_Light->SetInnerRadius(nearRange);
    m_Light->SetRange(farRange);
    m_Light->SetDiffuse(Saturate(m_def.m_Diffuse.Sample(t) + m_def.m_Vibration.Sample(t)));
    m_Light->SetSpecular(Saturate(m_def.m_Specular.Sample(t)));
    m_Light->SetIntensity(std::max(0.0f, m_def.m_Intensity.Sample(t)));
    m_Light->SetScene(scene);

    if (m_def.m_EnableAmbient.Get())
        scene->m_AmbientColor = m_def.m_Ambient.Sample(t).ToArgb();
}

void cOmniSubEffect::RenderLate(float t)
{
    const auto [nearRange, farRange] = SampleRanges(t);
    DrawRanges(nearRange, farRange);
}

std::pair<float, float> cOmniSubEffect::SampleRanges(float t) const
{
    return std::minmax({m_def.m_NearRange.Sample(t), m_def.m_FarRange.Sample(t)});
}
