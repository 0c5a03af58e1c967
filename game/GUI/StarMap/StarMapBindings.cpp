#include "COMMON/Velloc/Velloc.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/Game.h"

// Every hot key, control event and screen event of the star map, in the order in which they are attached. The keys
// bound on the game viewport's interface screen work whenever that screen is active, so also under the information
// screens; all others only while the star map's own screen is. The key combinations are data of the interface
// description: a name that it lacks binds nothing.

namespace
{
cVellocScreen* ViewportScreen()
{
    const cVelloc* velloc = cVelloc::Get();
    return velloc ? velloc->FindScreen("GameViewport") : nullptr;
}

constexpr std::array<const char*, cStarmapScreen::STORED_GROUP_COUNT> DIGITS = {"0", "1", "2", "3", "4",
                                                                                "5", "6", "7", "8", "9"};
} // namespace

template <auto Method> void cStarmapScreen::BindViewportKey(std::string_view name, int id)
{
    if (m_ViewportScreen)
        m_ViewportScreen->SetHotKeyHandler(name, cEvent::Make<Method>(id, this));
}

template <auto Method> void cStarmapScreen::BindViewportKey(std::string_view name, int id, int value)
{
    if (m_ViewportScreen)
        m_ViewportScreen->SetHotKeyHandler(name, cEvent::Make<Method>(id, this, value));
}

void cStarmapScreen::BindAll()
{
    m_ViewportScreen = ViewportScreen();
    BindScreenAndMouse();
    BindViewportKeys();
    BindStarmapKeys();
    BindButtons();

    m_EntityNameText = RequireControl("EntityName");
    m_SolarSystemNameText = RequireControl("SolarSystemName");
    BindScreen<&cStarmapScreen::OnKeyPressed>(EventKeyPressed);
}

void cStarmapScreen::BindScreenAndMouse()
{
    BindScreen<&cStarmapScreen::OnShown>(EventActivate);
    BindScreen<&cStarmapScreen::OnHidden>(EventDeactivate);
    BindScreen<&cStarmapScreen::OnCloseRequest>(EventScreenSwitch);
    BindControl<&cStarmapScreen::OnBackgroundLeftHeld>("Background", EventLeftHeld);
    BindControl<&cStarmapScreen::OnFollowMode>("Background", EventMiddleReleased);
    BindScreen<&cStarmapScreen::OnScreenLeftReleased>(EventLeftReleased);
    BindControl<&cStarmapScreen::OnBackgroundLeftReleased>("Background", EventLeftReleased);
    BindControl<&cStarmapScreen::OnBackgroundLeftPressed>("Background", EventLeftPressed);
    BindControl<&cStarmapScreen::OnBackgroundUnusedInput>("Background", EventReservedInput);
    BindControl<&cStarmapScreen::OnBackgroundRightHeld>("Background", EventRightHeld);
    BindControl<&cStarmapScreen::IssueCommand>("Background", EventRightReleased);
    BindControl<&cStarmapScreen::OnBackgroundRightPressed>("Background", EventRightPressed);
    BindControl<&cStarmapScreen::Draw>("3dPosSelector", EventDraw);
    BindControl<&cStarmapScreen::OnPostDraw>("PostDraw", EventPostDraw);
    if (m_ViewportScreen)
        if (cVellocControl* control = m_ViewportScreen->FindControl("DrawCallback"))
            control->SetEvent(cEvent::Make<&cStarmapScreen::DrawGameViewPort>(EventDraw, this));
}

void cStarmapScreen::BindViewportKeys()
{
    BindViewportKey<&cStarmapScreen::OnHelpKey>("Help", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnStarmapKey>("Starmap", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnResearchKey>("Research", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnPlanetInfoKey>("PlanetInfo", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnSquadInfoKey>("SquadInfo", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnEmpireInfoKey>("EmpireInfo", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnSuspendResumeTime>("SuspendResumeTime", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnSuspendResumeTime>("SuspendResumeTime2", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::TakeScreenshot>("Screenshot", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnNextOwnPlanet>("NextOwnPlanet", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnNextPlanet>("NextPlanet", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnPreviousOwnPlanet>("PreviousOwnPlanet", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnPreviousPlanet>("PreviousPlanet", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnEscape>("Escape", EventKeyReleased);
    BindViewportKey<&cStarmapScreen::OnQuickLoad>("QuickLoad", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnQuickSave>("QuickSave", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnArrowPressed>("Arrow", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnArrowReleased>("Arrow", EventKeyReleased);
    // The star map is made at start-up, before any network game, so this holds the flag's first value.
    if (cGame::IsSinglePlayer())
        BindViewportKey<&cStarmapScreen::OnResearchCheat>("ResearchCheat", EventKeyReleased);
    BindViewportKey<&cStarmapScreen::OnChatScreen>("ChatScreen", EventKeyReleased);
    BindViewportKey<&cStarmapScreen::OnNextSquad>("NextSquad", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnPreviousSquad>("PreviousSquad", EventKeyPressed);
}

void cStarmapScreen::BindStarmapKeys()
{
    BindHotKey<&cStarmapScreen::OnNames>("Names", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnZoomOutMode>("ZoomOutMode", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnMoveKey>("Move", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnStopKey>("Stop", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnFollowMode>("FollowMode", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnFollowModeCloser>("FollowModeCloser", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnSpecialCameraMode>("SpecialCameraMode", EventKeyPressed);
    BindHotKey<&cStarmapScreen::ExitSpecialCameraMode>("ExitSpecialCameraMode", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnJumpToSignallerKey>("JumpToSignaller", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnPlaceWaypointKey>("PlaceWaypoint", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnSmallInfo>("SmallInfo", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnScreenShotModeKey>("ScreenShotMode", EventKeyPressed);
    BindHotKey<&cStarmapScreen::ToggleAnimModeByKey>("MouseOff", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnKillEntity>("KillEntity", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnDamageEntity>("DamageEntity", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnDebug>("Debug", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnDebugAllView>("DebugAllView", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnProfiler>("Profiler", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnTimeSpeed>("TimeSpeed1", EventKeyPressed, 1);
    BindViewportKey<&cStarmapScreen::OnTimeSpeed>("TimeSpeed2", EventKeyPressed, 2);
    BindViewportKey<&cStarmapScreen::OnTimeSpeed>("TimeSpeed4", EventKeyPressed, 4);
    BindHotKey<&cStarmapScreen::OnDebugScript>("DebugScript", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnDebugScriptR>("DebugScriptR", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnDebugScript0>("DebugScript0", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnDebugScriptStep>("DebugScriptStep", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnReloadScript>("ReloadScript", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnFeatureTest>("FeatureTest", EventKeyReleased);
    BindHotKey<&cStarmapScreen::OnCameraKeyPressed>("CameraKey", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnCameraKeyReleased>("CameraKey", EventKeyReleased);
    BindViewportKey<&cStarmapScreen::OnAccelerateTime>("AccelerateTime", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnSlowTime>("SlowTime", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnCameraSpeedUp>("CameraSpeedUp", EventKeyHeld);
    BindHotKey<&cStarmapScreen::OnCameraSpeedDown>("CameraSpeedDown", EventKeyHeld);
    BindHotKey<&cStarmapScreen::OnChangeCameraMode>("ChangeCameraMode", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnStopMouseSave>("StopMouseSave", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnReloadGame>("ReloadGame", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnCenterEntityA>("CenterEntityA", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnCenterEntityB>("CenterEntityB", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnCenterScreen>("CenterScreen", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnCenterScreenDebug>("CenterScreenDebug", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnRadarOnOff>("RadarONOff", EventKeyPressed);
    BindStoredGroupKeys();
    BindHotKey<&cStarmapScreen::OnShipTypes1>("ShipTypes1", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnShipTypes2>("ShipTypes2", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnShipTypes3>("ShipTypes3", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnShipTypes4>("ShipTypes4", EventKeyPressed);
    BindViewportKey<&cStarmapScreen::OnShowMouseAreas>("ShowMouseAreas", EventKeyPressed);
}

void cStarmapScreen::BindStoredGroupKeys()
{
    for (int n = 0; n < STORED_GROUP_COUNT; ++n)
        BindHotKey<&cStarmapScreen::OnGroupSelection>(CString("GroupSelection") + DIGITS[static_cast<size_t>(n)],
                                                      EventKeyPressed, n);
    for (int n = 0; n < STORED_GROUP_COUNT; ++n)
        BindHotKey<&cStarmapScreen::OnGroupRecallSelection>(
            CString("GroupRecallSelection") + DIGITS[static_cast<size_t>(n)], EventKeyPressed, n);
    for (int n = 0; n < STORED_GROUP_COUNT; ++n)
        BindHotKey<&cStarmapScreen::OnGroupGotoSelection>(
            CString("GroupGotoSelection") + DIGITS[static_cast<size_t>(n)], EventKeyPressed, n);
}

void cStarmapScreen::BindButtons()
{
    for (int n = 0; n < SQUAD_BUTTON_COUNT; ++n)
        BindControl<&cStarmapScreen::OnSquadButton>(CStringFormat("SquadButton%d", n + 1), EventLeftPressed, n);
    for (int n = 0; n < SYSTEM_BUTTON_COUNT; ++n)
        BindControl<&cStarmapScreen::OnSolarSystemButton>(CStringFormat("RendszerButton%d", n + 1), EventLeftPressed,
                                                          n);
    BindHotKey<&cStarmapScreen::OnHPBarsPressed>("HPCsik", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnHPBarsReleased>("HPCsik", EventKeyReleased);
    BindHotKey<&cStarmapScreen::OnHPBarsToggle>("HPCsikAllando", EventKeyReleased);
    BindHotKey<&cStarmapScreen::OnDeploy>("Deploy", EventKeyReleased);
    BindHotKey<&cStarmapScreen::OnDebugPrevPod>("DebugPrevPod", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnDebugNextPod>("DebugNextPod", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnDebugPrevShip>("DebugPrevShip", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnDebugNextShip>("DebugNextShip", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnStopCamera>("StopCamera", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnCameraRotate>("CameraRotateLeft", EventKeyHeld, -1);
    BindHotKey<&cStarmapScreen::OnCameraRotate>("CameraRotateRight", EventKeyHeld, 1);
    BindHotKey<&cStarmapScreen::OnCameraPitch>("CameraPitchUp", EventKeyHeld, 1);
    BindHotKey<&cStarmapScreen::OnCameraPitch>("CameraPitchDown", EventKeyHeld, -1);
    BindHotKey<&cStarmapScreen::OnCameraZoom>("CameraZoomOut", EventKeyHeld, -1);
    BindHotKey<&cStarmapScreen::OnCameraZoom>("CameraZoomIn", EventKeyHeld, 1);
    BindHotKey<&cStarmapScreen::OnCameraZoom>("CameraZoomOutAlt", EventKeyHeld, -1);
    BindHotKey<&cStarmapScreen::OnCameraZoom>("CameraZoomInAlt", EventKeyHeld, 1);
    BindHotKey<&cStarmapScreen::OnCameraUp>("CameraUp", EventKeyHeld);
    BindHotKey<&cStarmapScreen::OnCameraDown>("CameraDown", EventKeyHeld);
    BindHotKey<&cStarmapScreen::OnPrevProfiler>("Prev_Profiler", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnNextProfiler>("Next_Profiler", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnEditor>("Editor", EventKeyPressed);
    BindHotKey<&cStarmapScreen::OnEffectEditor>("EffectEditor", EventKeyPressed);
    BindScreen<&cStarmapScreen::OnWorldDestroyed>(EventWorldDestroyed);
    BindScreen<&cStarmapScreen::OnMouseWheel>(EventMouseWheel);
    BindControl<&cStarmapScreen::OnPlanetInfoButton>("PlanetInfoButton", EventButtonPressed);
    BindControl<&cStarmapScreen::OnSquadInfoButton>("SquadInfoButton", EventButtonPressed);
    BindControl<&cStarmapScreen::OnStartMenuButton>("StartMenuButton", EventButtonPressed);
    BindControl<&cStarmapScreen::OnEmpireInfoButton>("EmpireInfoButton", EventButtonPressed);
}
