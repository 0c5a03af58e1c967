#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Overlay/Mouse.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/GUI/SaveSlots.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/StarMap/StarMapView.h"
#include "game/GameLogic/GameUI.h"

#include <algorithm>
#include <cmath>
#include <utility>

// The follow camera, which keeps the game camera on the followed entity a game step at a time, and the edge scroll,
// which moves the camera while the mouse rests at a screen edge, on real time.

namespace
{
constexpr float FOLLOW_SPEED = 60;
constexpr float FREE_CAMERA_TURN_SPEED = 50;
// Each step covers five times its length in seconds of what is left, and never less than this.
constexpr float APPROACH_SHARE = 0.1f * 50;
constexpr float APPROACH_MIN_STEP = 5;
constexpr float NOT_MEASURED = -1;
constexpr int SHIFT_KEY = 16;

bool IsMouseButtonHeld()
{
    const cMouseButtons& held = MouseState().m_Held;
    return held.m_Left || held.m_Right;
}

bool IsCursorAtEdge()
{
    const cMouse& mouse = cMouse::Get();
    return mouse.IsAtLeftEdge() || mouse.IsAtRightEdge() || mouse.IsAtTopEdge() || mouse.IsAtBottomEdge();
}

/// In the overview the edge scroll crosses the camera's whole distance in a second: the camera, free of any target,
/// stops at the shown system's bounds instead of leaving it out of sight.
void KeepOverviewOnSystem(cCameraEntity& camera)
{
    if (!ViewModes().m_ZoomOut || camera.m_PosTargetFlag)
        return;
    const tVec3<float> kept = StarmapView::KeepWithinShownSystem(camera.m_Pos);
    if (kept == camera.m_Pos)
        return;
    camera.SetPosition(kept);
    camera.m_PosSpeed = {0, 0, 0};
}

/// The angle in degrees whose cosine that is, negated when `negative`.
float SignedAngle(float cosine, bool negative)
{
    const float degrees = RadToDeg(Acos(std::clamp(cosine, -1.0f, 1.0f)));
    return negative ? -degrees : degrees;
}
} // namespace

void cStarmapScreen::OnFollowedEntityChanged(cEntity* entity)
{
    if (!entity || entity != m_FollowedEntity)
        return;
    const auto* followed = static_cast<const cSpaceEntity*>(entity);
    const cWorld* world = cWorld::GetIfExists();
    if (followed->IsAlive() && StarmapView::IsShownToPlayer(*followed) && world &&
        followed->GetSolarSystem() == world->GetActiveSolarSystem())
        return;
    m_FollowMode = 0;
    m_FollowedEntity = nullptr;
}

uint32_t cStarmapScreen::GameRefresh()
{
    if (!m_Screen || !m_Screen->m_Active)
        return TIMER_KEEP;
    if (std::exchange(m_LevelStartSavePending, false))
        cSaveSlots::SaveLevelStart();
    const float frameTime = GameTimerServer().GetFrameTime();
    const bool atEdge = !IsMouseButtonHeld() && !ViewModes().m_MissionEndShown && !m_AnimMode && IsCursorAtEdge();
    m_Camera = WorldCamera();
    const bool approached = m_FollowMode > 0 && !atEdge && m_FollowedEntity && m_Camera && !ViewModes().m_ZoomOut &&
                            m_MouseMode != MOUSE_SYSTEM_LIST && m_MouseMode != MOUSE_SQUAD_LIST &&
                            FollowStep(frameTime);
    if (approached)
        ExitSpecialCameraMode();
    else
        m_FollowApproachDistance = NOT_MEASURED;
    RefreshSpecialCamera();
    return TIMER_KEEP;
}

bool cStarmapScreen::FollowStep(float frameTime)
{
    const tVec3<float> centre = m_FollowedEntity->GetCenterPosition();
    if (m_Camera->m_CameraMode == cCameraEntity::CAMERA_FREE)
    {
        // The free camera stays where it is and turns towards the entity.
        const tVec3<float> away = m_Camera->m_Pos - centre;
        float pitch = 0;
        float rotate = 0;
        if (away.x * away.x + away.y * away.y != 0)
        {
            const tVec3<float> unit = away.Normalized();
            const tVec3<float> level = tVec3<float>{unit.x, unit.y, 0}.Normalized();
            pitch = SignedAngle(Dot(level, unit), unit.z < 0);
            const tVec3<float> heading = tVec3<float>{away.x, away.y, 0}.Normalized();
            rotate = SignedAngle(heading.x, heading.y < 0);
        }
        m_Camera->SetPitchTarget(pitch, FREE_CAMERA_TURN_SPEED);
        m_Camera->SetRotateTarget(rotate, FREE_CAMERA_TURN_SPEED);
        return false;
    }
    m_Camera->m_PosTargetFlag = false;
    m_Camera->m_PosTargetSpeed = FOLLOW_SPEED;
    m_Camera->m_PosSpeed = {0, 0, 0};
    const tVec3<float> toEntity = centre - m_Camera->m_Pos;
    const float distance = toEntity.Length();
    if (m_FollowApproachDistance < 0)
        m_FollowApproachDistance = distance;
    if (distance > 0)
    {
        float step = std::max(m_FollowApproachDistance * APPROACH_SHARE * frameTime, APPROACH_MIN_STEP);
        step = std::clamp(step, 0.0f, m_FollowApproachDistance);
        m_FollowApproachDistance -= step;
        m_Camera->SetPosition(centre - toEntity / distance * m_FollowApproachDistance);
    }
    return true;
}

uint32_t cStarmapScreen::Refresh()
{
    PROFILE_SCOPE("GUI", "Starmap_Refresh");
    const float frameTime = AnimTimerServer().GetFrameTime();
    const bool steeringSelector = m_MouseMode == MOUSE_CHOOSE_POINT && GameUI().IsKeyDown(SHIFT_KEY);
    m_Camera = WorldCamera();
    if (m_Camera)
        KeepOverviewOnSystem(*m_Camera);
    if (IsMouseButtonHeld() || ViewModes().m_MissionEndShown || m_AnimMode || steeringSelector ||
        !m_CameraRefreshEnabled || !m_Camera)
        return TIMER_KEEP;

    const float speed = frameTime * m_Camera->m_Distance * m_Camera->m_SpeedMultiplier;
    const cMouse& mouse = cMouse::Get();
    const auto scroll = [this](float& component, float value) {
        component = value;
        m_Camera->m_PosTargetFlag = false;
        m_Camera->m_PosTargetSpeed = FOLLOW_SPEED;
    };
    if (mouse.IsAtLeftEdge())
        scroll(m_Camera->m_PosSpeed.y, -speed);
    if (mouse.IsAtRightEdge())
        scroll(m_Camera->m_PosSpeed.y, speed);
    if (mouse.IsAtTopEdge())
        scroll(m_Camera->m_PosSpeed.x, -speed);
    if (mouse.IsAtBottomEdge())
        scroll(m_Camera->m_PosSpeed.x, speed);
    return TIMER_KEEP;
}
