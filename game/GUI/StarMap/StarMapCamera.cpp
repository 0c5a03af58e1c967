#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/Game.h"

// Keys that steer the game camera: to the middle of the selection, straight down on the overview, to the origin,
// edge scrolling on and off, following, and the special camera views. Beside them, the developer keys that step the
// pod and the ship of the debug display.

namespace
{
constexpr float GLIDE_SPEED = 60;
constexpr float TURN_SPEED = 50;
constexpr int SPECIAL_CAMERA_LAST = 5;

void SetSystemCamerasRefreshing(bool enabled)
{
    for (cSolarSystem& system : AllProducts<cSolarSystem>())
        if (system.IsAlive())
            if (cCameraEntity* camera = system.GetCameraEntity())
                camera->m_RefreshEnabled = enabled;
}
} // namespace

void cStarmapScreen::OnCenterScreen()
{
    // The key works in the overview only; elsewhere it says where, since it would otherwise do nothing without a word.
    if (!ViewModes().m_ZoomOut)
    {
        cGuiHelper::Get().AddSystemMessage("#iC_STARMAP_55#", 0xFFFFFFFF, "");
        return;
    }
    cCameraEntity* camera = WorldCamera();
    if (!camera)
        return;
    // Until the switch is on, the camera's own rule turns any rotation target in the overview into 0.
    const float angle = IsEditorShown() ? -90.0f : 0.0f;
    camera->SetRotateTarget(ViewModes().m_ZoomOutRotation ? angle : 0.0f, TURN_SPEED);
    camera->SetPitchTarget(89, TURN_SPEED);
    camera->NormalizeRotateTarget();
    ViewModes().m_ZoomOutRotation = !ViewModes().m_ZoomOutRotation;
    // The view often looks down already, so the press shows nothing: the line says what changed.
    cGuiHelper::Get().AddSystemMessage(ViewModes().m_ZoomOutRotation ? "#iC_STARMAP_56#" : "#iC_STARMAP_57#",
                                       0xFFFFFFFF, "");
}

void cStarmapScreen::OnCenterScreenDebug()
{
    cCameraEntity* camera = WorldCamera();
    if (!camera)
        return;
    camera->SetPosition({0, 0, 0});
    camera->m_Rotate = -90;
    camera->m_Pitch = 89;
    camera->m_Distance = 20000;
    camera->NormalizeRotateTarget();
}

void cStarmapScreen::OnCenterEntityA()
{
    const int count = GetSelectedCount();
    cCameraEntity* camera = WorldCamera();
    if (count == 0 || !camera)
        return;
    tVec3<float> sum{0, 0, 0};
    for (int i = 0; i < count; ++i)
        sum = sum + GetSelected(i)->GetPosition();
    camera->SetPosTarget(sum * (1.0f / static_cast<float>(count)), GLIDE_SPEED);
}

void cStarmapScreen::OnCenterEntityB()
{
    OnCenterEntityA();
}

void cStarmapScreen::OnStopCamera()
{
    m_CameraStopped = !m_CameraStopped;
    m_CameraRefreshEnabled = !m_CameraStopped;
    cGuiHelper::Get().AddSystemMessage(m_CameraStopped ? "#iC_STARMAP_24#" : "#iC_STARMAP_25#", 0xFFFFFFFF, "");
}

void cStarmapScreen::OnFollowMode()
{
    ExitSpecialCameraMode();
    cSpaceEntity* first = GetSelected(0);
    if (m_FollowMode == 0 && first && !KindCast<cPlanet>(first))
    {
        m_FollowMode = 1;
        SetFollowedEntity(first);
    }
    else
    {
        m_FollowMode = 0;
        SetFollowedEntity(nullptr);
    }
}

void cStarmapScreen::OnSpecialCameraMode()
{
    if (ViewModes().m_ZoomOut)
        return;
    if (m_FollowMode == 1)
        SetFollowedEntity(nullptr);
    cSpaceEntity* first = GetSelected(0);
    if (!first)
        return;
    if (m_SpecialCameraMode == 0 && !KindCast<cGroup>(first) && !KindCast<cShip>(first))
        return;
    if (m_SpecialCameraMode < SPECIAL_CAMERA_LAST)
    {
        SetSystemCamerasRefreshing(false);
        ++m_SpecialCameraMode;
    }
    else
        ExitSpecialCameraMode();
}

void cStarmapScreen::ExitSpecialCameraMode()
{
    if (m_SpecialCameraMode <= 0)
        return;
    SetSystemCamerasRefreshing(true);
    m_SpecialCameraMode = 0;
}

// The debug indexes are members of checked game state, so on one machine of a network game they stay as they are.
void cStarmapScreen::StepDebugIndexes(bool groups, int step)
{
    if (!cGame::IsSinglePlayer())
        return;
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
    {
        if (!entity.IsAlive() || !entity.m_HighlightOn)
            continue;
        if (!groups)
            entity.m_DebugPodIndex += step;
        else if (auto* group = KindCast<cGroup>(&entity))
            group->m_DebugShipIndex += step;
    }
}

void cStarmapScreen::OnDebugPrevPod()
{
    StepDebugIndexes(false, -1);
}

void cStarmapScreen::OnDebugNextPod()
{
    StepDebugIndexes(false, 1);
}

void cStarmapScreen::OnDebugPrevShip()
{
    StepDebugIndexes(true, -1);
}

void cStarmapScreen::OnDebugNextShip()
{
    StepDebugIndexes(true, 1);
}
