#include "COMMON/Sound/SoundEffect3D.h"

#include "COMMON/Math/Scalar.h"
#include "COMMON/Platform/Audio/Voice.h"
#include "COMMON/Sound/SoundEngine.h"

#include <algorithm>

namespace
{
constexpr float STEP_PER_UPDATE = 2;
}

cSoundEffect3D::cSoundEffect3D(const CString& fileName, int volume, int flags, const tVec3<float>& position,
                               const tVec3<float>& velocity, int startOffset, const CString& category)
    : cSoundEffect(fileName, volume, flags, startOffset, category), m_Position(position), m_Velocity(velocity)
{
}

void cSoundEffect3D::Play()
{
    const auto lock = LockIfAudible();
    if (!lock || !CanStart())
        return;

    ComputeLevels();
    JumpToTargets();
    if (m_TargetVolume > 0)
        cSoundEffect::Play();
    else if (IsLooped())
        m_State = eState::Paused;
}

void cSoundEffect3D::SetVolume(int percent)
{
    m_Volume = percent;
    ComputeLevels();
}

void cSoundEffect3D::SetPosition(float x, float y, float z)
{
    m_Position = {x, y, z};
    const auto lock = LockIfAudible();
    ComputeLevels();
    if (!lock || !IsLooped())
        return;

    if (m_TargetVolume <= 0)
    {
        Pause();
    }
    else if (IsPaused())
    {
        JumpToTargets();
        Resume();
    }
}

void cSoundEffect3D::SetDistances(float minimum, float maximum)
{
    m_MinDistance = minimum;
    m_MaxDistance = maximum;
    ComputeLevels();
}

void cSoundEffect3D::Update()
{
    const auto lock = LockIfAudible();
    if (!lock || !IsPlaying())
        return;

    const auto before = std::pair(m_AppliedVolume, m_AppliedPan);
    ApproachValue(m_AppliedVolume, static_cast<float>(m_TargetVolume), STEP_PER_UPDATE);
    ApproachValue(m_AppliedPan, static_cast<float>(m_TargetPan), STEP_PER_UPDATE);
    if (before != std::pair(m_AppliedVolume, m_AppliedPan))
        ApplyLevels();
}

float cSoundEffect3D::GetDistancePercent(float distance) const
{
    if (distance > m_MaxDistance)
        return 0;
    if (distance <= m_MinDistance)
        return 100;
    return std::clamp((m_MaxDistance - distance) * 100 / (m_MaxDistance - m_MinDistance), 0.0f, 100.0f);
}

void cSoundEffect3D::ComputeLevels()
{
    const cSoundEngine* engine = m_Engine;
    if (!engine)
        return;

    const tVec3<float> offset = m_Position - engine->GetListener().m_Position;
    const float distance = offset.Length();
    m_TargetVolume = FloatToInt(static_cast<float>(m_Volume) * GetDistancePercent(distance) / 100);
    m_TargetPan = distance > 0 ? std::clamp(FloatToInt(offset.x * 100 / distance), -100, 100) : 0;
}

void cSoundEffect3D::JumpToTargets()
{
    m_AppliedVolume = static_cast<float>(m_TargetVolume);
    m_AppliedPan = static_cast<float>(m_TargetPan);
    ApplyLevels();
}

void cSoundEffect3D::ApplyLevels()
{
    m_Voice->SetVolume(PercentToMillibels(FloatToInt(m_AppliedVolume)));
    SetPan(FloatToInt(m_AppliedPan));
}
