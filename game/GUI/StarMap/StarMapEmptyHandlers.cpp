#include "game/GUI/StarMap/StarMap.h"

// Handlers and refreshes of the star map whose behaviour is not written yet. Each does nothing, so that its key or
// control is bound and harmless; when one is written it moves to the source file of its topic.

void cStarmapScreen::SelectStartGroup() {}
void cStarmapScreen::OnFollowedEntityChanged(cEntity*) {}
void cStarmapScreen::SetMouseOverEntity(cSpaceEntity*) {}
void cStarmapScreen::OnMouseOverEntityChanged() {}
void cStarmapScreen::RefreshSpecialCamera() {}
void cStarmapScreen::RefreshAutoCamera() {}
void cStarmapScreen::ClearPlanetList() {}
void cStarmapScreen::ClearSquadList() {}
void cStarmapScreen::ShowSystemPlanets(cSolarSystem*) {}
void cStarmapScreen::BuildSquadList(int) {}
void cStarmapScreen::AddRingMarker(float, float, float, argb, bool) {}
void cStarmapScreen::OpenEntityMenu() {}
void cStarmapScreen::TakeScreenshot() {}
void cStarmapScreen::DrawRingMarkers() {}
void cStarmapScreen::DrawGameViewPort() {}
uint32_t cStarmapScreen::Refresh()
{
    return 0;
}
uint32_t cStarmapScreen::Refresh30Fps()
{
    return 0;
}
uint32_t cStarmapScreen::Refresh60Fps()
{
    return 0;
}
uint32_t cStarmapScreen::GameRefresh()
{
    return 0;
}
void cStarmapScreen::RefreshSystemButtons() {}
void cStarmapScreen::PlaceSquadButtonModels() {}
void cStarmapScreen::RefreshPlanetList() {}
void cStarmapScreen::RefreshSquadList() {}
void cStarmapScreen::UpdateRingMarkers() {}
void cStarmapScreen::ResetForNewGame() {}
void cStarmapScreen::OnNextOwnPlanet() {}
void cStarmapScreen::OnNextPlanet() {}
void cStarmapScreen::OnPreviousOwnPlanet() {}
void cStarmapScreen::OnPreviousPlanet() {}
void cStarmapScreen::OnNextSquad() {}
void cStarmapScreen::OnPreviousSquad() {}
void cStarmapScreen::OnTimeSpeed(int) {}
void cStarmapScreen::OnAccelerateTime() {}
void cStarmapScreen::OnSlowTime() {}
void cStarmapScreen::OnStopMouseSave() {}
void cStarmapScreen::OnSmallInfo() {}
void cStarmapScreen::OnScreenShotModeKey() {}
void cStarmapScreen::OnCameraKeyPressed() {}
void cStarmapScreen::OnCameraKeyReleased() {}
void cStarmapScreen::OnCameraSpeedUp() {}
void cStarmapScreen::OnCameraSpeedDown() {}
void cStarmapScreen::OnChangeCameraMode() {}
void cStarmapScreen::OnReloadGame() {}
void cStarmapScreen::OnRadarOnOff() {}
void cStarmapScreen::OnShipTypes1() {}
void cStarmapScreen::OnShipTypes2() {}
void cStarmapScreen::OnShipTypes3() {}
void cStarmapScreen::OnShipTypes4() {}
void cStarmapScreen::OnCameraRotate(int) {}
void cStarmapScreen::OnCameraPitch(int) {}
void cStarmapScreen::OnCameraZoom(int) {}
void cStarmapScreen::OnCameraUp() {}
void cStarmapScreen::OnCameraDown() {}
void cStarmapScreen::OnPrevProfiler() {}
void cStarmapScreen::OnNextProfiler() {}
void cStarmapScreen::OnEditorKey() {}
void cStarmapScreen::OnEffectEditorKey() {}
void cStarmapScreen::OnSquadButton(int) {}
bool cStarmapScreen::IsEntityMenuOpen() const
{
    return false;
}
