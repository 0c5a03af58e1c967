#include "COMMON/Velloc/Controls/Shared/StepControl.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int DEFAULT_STEPS = 10;
}

cVellocStepControl::cVellocStepControl(const cIASection& block, cVellocScreen& screen, int index, const char* track,
                                       eMotion motion)
    : cVellocControl(block, screen, index),
      m_Steps(block.GetInt("Steps", DEFAULT_STEPS)),
      m_Track(track),
      m_Motion(motion)
{
    LoadTrack(block, track);
}

void cVellocStepControl::SetPosition(float position)
{
    if (m_Steps < 1 || std::isnan(position))
        return;

    position = std::clamp(MovesSmoothly() ? position : std::trunc(position), 0.0f, static_cast<float>(m_Steps - 1));
    if (position == m_Position)
        return;

    m_Position = position;
    if (m_Steps > 1)
        m_pAnimator->SetTrackPosition(m_Track, GetFraction() * (1 + 1.0f / m_Steps));
    Fire(EventValueChanged);
}

int cVellocStepControl::GetStep() const
{
    return FloatToInt(m_Position + 0.5f);
}

void cVellocStepControl::SetSteps(int steps)
{
    m_Steps = steps;
    if (m_Position >= steps)
        SetPosition(m_Position);
}

float cVellocStepControl::GetFraction() const
{
    return m_Steps > 1 ? m_Position / (m_Steps - 1) : 0;
}
