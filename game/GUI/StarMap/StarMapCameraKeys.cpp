#include "COMMON/Network/MPApi.h"
#include "COMMON/Platform/Os/Clock.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/Start/CameraAnimator.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"

#include <algorithm>

// The keys that steer the game camera by hand, switch its mode, and change the game speed. The speeds they set are
// per camera step; the camera's own motion applies them and lets them die away.

namespace
{
constexpr float MULTIPLIER_STEP = 0.02f;
constexpr float MAX_MULTIPLIER = 5;
constexpr float TURN_SPEED = 0.8f;
constexpr float LIFT_STEP = 10;
constexpr float ZOOM_SPEED = 50;
constexpr float GENTLE_ZOOM = 1.02f;
constexpr float STRONG_ZOOM = 1.08f;
constexpr uint32_t WHITE = 0xFFFFFFFF;

void SystemMessage(const CString& text)
{
    cGuiHelper::Get().AddSystemMessage(text, WHITE, "");
}
} // namespace

void cStarmapScreen::OnCameraSpeedUp()
{
    m_Camera = WorldCamera();
    if (IsScreenActive("Transfer") || !m_Camera)
        return;
    m_Camera->m_SpeedMultiplier = std::min(m_Camera->m_SpeedMultiplier + MULTIPLIER_STEP, MAX_MULTIPLIER);
    SystemMessage(CStringFormat("#iC_STARMAP_43#: %.2f", m_Camera->m_SpeedMultiplier));
}

void cStarmapScreen::OnCameraSpeedDown()
{
    m_Camera = WorldCamera();
    if (IsScreenActive("Transfer") || !m_Camera)
        return;
    m_Camera->m_SpeedMultiplier = std::max(m_Camera->m_SpeedMultiplier - MULTIPLIER_STEP, 0.0f);
    SystemMessage(CStringFormat("#iC_STARMAP_43#: %.2f", m_Camera->m_SpeedMultiplier));
}

void cStarmapScreen::OnCameraRotate(int direction)
{
    m_Camera = WorldCamera();
    if (ViewModes().m_ZoomOut || !m_Camera)
        return;
    m_Camera->m_RotateSpeed = static_cast<float>(direction) * TURN_SPEED * m_Camera->m_SpeedMultiplier;
}

void cStarmapScreen::OnCameraPitch(int direction)
{
    m_Camera = WorldCamera();
    if (!m_Camera)
        return;
    if (m_Camera->m_CameraMode == cCameraEntity::CAMERA_FREE)
        direction = -direction;
    m_Camera->m_PitchSpeed = static_cast<float>(direction) * TURN_SPEED * m_Camera->m_SpeedMultiplier;
}

void cStarmapScreen::OnCameraZoom(int step)
{
    m_Camera = WorldCamera();
    if (!m_Camera)
        return;
    SayWhenZoomStops(step > 0);
    m_Camera->m_DistanceTargetFlag = false;
    m_Camera->m_DistanceTargetSpeed = ZOOM_SPEED;
    // Above 1 the camera backs away, below 1 it closes in; the keys zoom gently, the wheel strongly.
    if (step <= -2)
        m_Camera->m_DistanceSpeed = STRONG_ZOOM;
    else if (step <= 0)
        m_Camera->m_DistanceSpeed = GENTLE_ZOOM;
    else if (step == 1)
        m_Camera->m_DistanceSpeed = 1 / GENTLE_ZOOM;
    else
        m_Camera->m_DistanceSpeed = 1 / STRONG_ZOOM;
}

void cStarmapScreen::SayWhenZoomStops(bool closer)
{
    // A zoom key is held down for many frames, and the wheel turns by several notches: one line in a while is enough.
    constexpr uint64_t NOTICE_INTERVAL_MS = 3000;
    constexpr float LIMIT_SLACK = 1.001f;
    const bool atLimit = closer ? m_Camera->m_Distance <= m_Camera->m_CameraMinDistanceActual * LIMIT_SLACK
                                : m_Camera->m_Distance * LIMIT_SLACK >= m_Camera->m_CameraMaxDistanceActual;
    const uint64_t now = Os::NowMilliseconds();
    if (!atLimit || (m_ZoomLimitNoticeTime && now - *m_ZoomLimitNoticeTime < NOTICE_INTERVAL_MS))
        return;
    m_ZoomLimitNoticeTime = now;
    if (!closer)
        SystemMessage("#iC_STARMAP_54#");
    else
        SystemMessage(ViewModes().m_ZoomOut ? "#iC_STARMAP_58#" : "#iC_STARMAP_53#");
}

void cStarmapScreen::OnCameraUp()
{
    m_Camera = WorldCamera();
    if (!ViewModes().m_ZoomOut && m_Camera)
        m_Camera->MovePosition({0, 0, LIFT_STEP * m_Camera->m_SpeedMultiplier});
}

void cStarmapScreen::OnCameraDown()
{
    m_Camera = WorldCamera();
    if (!ViewModes().m_ZoomOut && m_Camera)
        m_Camera->MovePosition({0, 0, -LIFT_STEP * m_Camera->m_SpeedMultiplier});
}

void cStarmapScreen::OnChangeCameraMode()
{
    cCameraEntity* camera = WorldCamera();
    if (!camera)
        return;
    if (camera->m_CameraMode == cCameraEntity::CAMERA_FREE)
    {
        camera->SetCameraMode(cCameraEntity::CAMERA_TARGET);
        SystemMessage("#iC_STARMAP_44#");
    }
    else if (camera->m_CameraMode == cCameraEntity::CAMERA_TARGET)
    {
        camera->SetCameraMode(cCameraEntity::CAMERA_FREE);
        SystemMessage("#iC_STARMAP_45#");
    }
}

void cStarmapScreen::OnSmallInfo()
{
    // The empires' flag of the same meaning is checked game state, which one machine's key may not change: the map
    // keeps its own.
    m_SmallInfoShown = !m_SmallInfoShown;
}

void cStarmapScreen::OnScreenShotModeKey()
{
    ToggleScreenShotMode();
}

void cStarmapScreen::OnCameraKeyPressed()
{
    cCameraAnimator* recorder = cCameraAnimator::GetIfExists();
    if (!recorder || !recorder->m_Recording)
    {
        // Held without a recording, the key shows the list of solar systems.
        m_CameraKeyRecording = true;
        return;
    }
    try
    {
        recorder->RecordKey();
        SystemMessage(CStringFormat("%d. camera key added!", recorder->m_KeyCount));
    }
    catch (const std::exception& error)
    {
        SystemMessage(error.what());
    }
}

void cStarmapScreen::OnCameraKeyReleased()
{
    const cCameraAnimator* recorder = cCameraAnimator::GetIfExists();
    if (!recorder || !recorder->m_Recording)
        m_CameraKeyRecording = false;
}

void cStarmapScreen::OnTimeSpeed(int speed)
{
    if (IsScreenActive("Transfer") || IsScreenActive("Start"))
        return;
    cMPApi::Get().Send(MakeRef<cSetGameSpeed>(speed));
}
