#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Overlay/Mouse.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/GUI/EntityMenu.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/Start/CameraAnimator.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/Messages.h"
#include "game/Settings/ProgramFlags.h"

// The sliding panels, the screenshot mode and the animation mode, in which the interface folds away for a scripted
// scene.

namespace
{
template <size_t N> void ForEachPanel(std::array<cStarmapScreen::cPanelRecord, N>& panels, auto&& action)
{
    for (size_t i = 0; i < N; ++i)
        action(panels[i], static_cast<int>(i));
}

void SetScreenLock(cVellocScreen* screen, bool locked)
{
    if (screen)
        screen->m_InputLock = locked;
}
} // namespace

void cStarmapScreen::ResetPanels()
{
    auto reset = [](cPanelRecord& panel, int i) {
        panel.m_Index = static_cast<float>(i);
        panel.m_Start = -200.0f - 100.0f * static_cast<float>(i);
        panel.m_Offset = {-500.0f - 120.0f * static_cast<float>(i), 0, 0};
        panel.m_TargetOffset = {0, 0, 0};
        if (panel.m_Model)
            panel.m_Model->SetHidden(true);
    };
    ForEachPanel(m_SystemPanels, reset);
    ForEachPanel(m_SquadPanels, reset);
}

void cStarmapScreen::ShowPanels()
{
    auto slideIn = [](cPanelRecord& panel, int) { panel.m_TargetOffset = {0, 0, 0}; };
    ForEachPanel(m_SystemPanels, slideIn);
    ForEachPanel(m_SquadPanels, slideIn);
    if (m_PanelModel)
        m_PanelModel->SetHidden(false);
}

void cStarmapScreen::HidePanels()
{
    auto slideOut = [](cPanelRecord& panel, int i) { panel.m_TargetOffset = {-250.0f - static_cast<float>(i), 0, 0}; };
    ForEachPanel(m_SystemPanels, slideOut);
    ForEachPanel(m_SquadPanels, slideOut);
    if (m_PanelModel)
        m_PanelModel->SetHidden(true);
}

bool cStarmapScreen::ArePanelsInPlace() const
{
    for (const cPanelRecord& panel : m_SquadPanels)
        if (panel.m_Offset != tVec3<float>{0, 0, 0})
            return false;
    return true;
}

void cStarmapScreen::SetScreenShotMode(bool state)
{
    if (state != m_ScreenshotMode)
        ToggleScreenShotMode();
}

void cStarmapScreen::SetAnimMode(bool mode, bool keepZoomOut)
{
    ScriptRunLog.Write("SetAnimMode: %d", mode ? 1 : 0);
    if (mode == m_AnimMode)
        return;
    m_AnimMode = mode;
    if (mode)
        EnterAnimMode();
    else
        LeaveAnimMode(keepZoomOut);
}

void cStarmapScreen::EnterAnimMode()
{
    if (m_MouseMode == MOUSE_SYSTEM_LIST || m_MouseMode == MOUSE_SQUAD_LIST)
        EndListChoice();
    if (IsEntityMenuOpen())
    {
        cEntityMenu::Get().Clear();
        cEntityMenu::Get().Close();
    }
    MouseInputEnabled = false;
    CancelPointChoice();
    ExitSpecialCameraMode();
    cGuiHelper::Get().RequestScreen(SCREEN_STARMAP);
    HidePanels();
    SetScreenShotMode(true);
    cMouse::Get().Hide();
    m_SavedZoomOutMode = ViewModes().m_ZoomOut;
    if (ViewModes().m_ZoomOut)
        ToggleZoomOutMode(true);
    if (cCameraEntity* camera = WorldCamera())
        camera->SetCameraMode(0);
    if (m_FollowMode > 0)
        SetFollowedEntity(nullptr);
    SetScreenLock(m_Screen, true);
    SetScreenLock(m_ViewportScreen, true);
}

void cStarmapScreen::LeaveAnimMode(bool keepZoomOut)
{
    MouseInputEnabled = true;
    if (cCameraAnimator* animator = cCameraAnimator::GetIfExists();
        animator && (animator->m_Playing || animator->m_Recording))
        animator->Stop();
    if (m_SavedZoomOutMode && !ViewModes().m_ZoomOut && !keepZoomOut)
        ToggleZoomOutMode(false);
    SetScreenLock(m_Screen, false);
    SetScreenLock(m_ViewportScreen, false);
    ShowPanels();
    SetScreenShotMode(false);
    cMouse::Get().Show();
    cMouse::Get().SetVirtualPosition(VIRTUAL_WIDTH / 2, VIRTUAL_HEIGHT / 2);
}
