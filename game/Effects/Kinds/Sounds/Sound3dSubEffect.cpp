#include "game/Effects/Kinds/Sounds/Sound3dSubEffect.h"

#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Nodes/3dNode.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Effects/EffectSystem.h"
#include "game/Effects/EffectWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>

void cSound3dSubEffect::Init()
{
    m_Sound.reset();
    m_Started = false;
}

void cSound3dSubEffect::Activate(bool start)
{
    if (!start)
    {
        if (m_Sound && m_def.m_looped.Get())
            m_Sound->Stop();
        return;
    }

    if (!m_Sound)
        LoadSound();
    m_Sound->SetVolume(m_def.m_Volume.Get());
    m_Sound->SetMinDistance(m_def.m_MinDistance.Get());
    m_Sound->SetMaxDistance(m_def.m_MaxDistance.Get());
    m_Started = false;
    m_LastRepeat = 0;
}

void cSound3dSubEffect::Refresh(float)
{
    const c3dNode* node = m_effect.GetAttachNode();
    if (!m_Sound || !node)
        return;

    cEffectWorld* world = cEffectSystem::Get().m_World;
    const cScene* sceneOnView = world ? world->ActiveScene() : nullptr;
    if (!sceneOnView || node->GetScene() != sceneOnView)
        m_Sound->Stop();
    else if (m_Started && m_Sound->Looped != 0)
        m_Sound->Play();
}

void cSound3dSubEffect::Render(float t)
{
    PROFILE_SCOPE("Effect", "Sound3dSubEffect");
    if (m_def.ApplyDelay(t, m_effect.GetDuration()) < 0 || !m_Sound || !HasInputs())
        return;

    if (m_def.m_EnableAutoRepeat.Get())
        RepeatIfDue(t);

    if (m_effect.m_hidden || !m_def.m_visible.Get())
    {
        if (std::exchange(m_Started, false))
            m_Sound->Stop();
        return;
    }

    if (m_def.m_EnableVolumeFactor.Get())
        m_Sound->SetVolume(std::clamp(m_effect.GetValues()[0], 0.0f, 1.0f) * m_def.m_Volume.Get());
    if (Follow() && !std::exchange(m_Started, true))
        m_Sound->Play();
}

void cSound3dSubEffect::RenderLate(float)
{
    DrawRanges(m_def.m_MinDistance.Get(), m_def.m_MaxDistance.Get());
}

void cSound3dSubEffect::LoadSound()
{
    cIASection description;
    cIAItem& files = description.AddItem("Sound", m_def.m_Sound.Get());
    for (const Effect::cVarFile* other : m_def.m_OtherSounds)
    {
        if (!other->Get().IsEmpty())
            files.AddValue(other->Get());
    }
    description.AddItem("SoundLooped", m_def.m_looped.Get() && !m_def.m_EnableAutoRepeat.Get());
    description.AddItem("SoundChance", m_def.m_Chance.Get());
    m_Sound.emplace(description, "Sound", Vec3Zero, Vec3Zero);
}

bool cSound3dSubEffect::HasInputs() const
{
    return !(m_def.m_EnableVolumeFactor.Get() && m_effect.GetValues().IsEmpty()) &&
           !(m_def.m_EnableVelocityParam.Get() && m_effect.GetVectors().IsEmpty());
}

void cSound3dSubEffect::RepeatIfDue(float t)
{
    const float period = 1 / m_def.m_RepeatTime.Get();
    if (t - m_LastRepeat <= period)
        return;

    m_LastRepeat = t - std::fmod(t - m_LastRepeat, period);
    m_Started = false;
    m_Sound->Stop();
}

bool cSound3dSubEffect::Follow()
{
    cEffectWorld* world = cEffectSystem::Get().m_World;
    const cCamera* listener = world ? world->ActiveCamera() : nullptr;
    const auto origin = GetOrigin();
    if (!listener || !origin)
        return false;

    // A velocity that comes from the movement is per frame, not per second.
    const tVec3<float> position = listener->GetWorldMatrix().TransformPoint(*origin);
    const tVec3<float> velocity = m_def.m_EnableVelocityParam.Get() ? GetVector(0) : position - m_Sound->GetPosition();
    m_Sound->SetVelocity(velocity.x, velocity.y, velocity.z);
    m_Sound->SetPosition(position.x, position.y, position.z);
    m_Sound->Update();
    return true;
}
