#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/World.h"
#include "game/Settings/DebugSwitches.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>
#include <cmath>

// One solar system is shown at a time. The column of system buttons lists those that the player knows; a press
// shows that system and opens its planet list until the next left release.

namespace
{
/// A system first shown in the overview has no normal view to go back to when the overview ends: the camera would
/// head for the world's origin, level with it. It gets the overview's middle, seen from as far as the normal view
/// allows, at the pitch of a camera coming back from the overview. No camera allows a distance of 0, so a distance of
/// 0 is one that was never stored.
void GiveNormalViewOfOverview(cSolarSystem& system, const cCameraEntity& camera)
{
    system.m_CameraPosTargetBeforeZoomMode = system.m_PosTargetInZoomMode;
    system.m_CameraRotateTargetBeforeZoomMode = system.m_RotateTargetInZoomMode;
    system.m_CameraDistTargetBeforeZoomMode = camera.m_CameraMaxDistance;
    system.m_CameraPitchTargetBeforeZoomMode = cGameParameters::Get().CameraPitchTargetAfterZoom;
}

constexpr float POSITION_SPEED = 60;
constexpr float DISTANCE_SPEED = 50;
constexpr argb LIST_RING_COLOR{255, 255, 200, 200};
/// The system buttons stand one under the other; a held button's system name goes below it, in the gap before the
/// next one, from the screen's left edge.
constexpr float SYSTEM_BUTTON_STEP = 39;
constexpr float SYSTEM_NAME_X = 2;
constexpr float SYSTEM_NAME_BELOW_BUTTON = 33;

bool IsListed(const cSolarSystem& system, const cEmpire* own)
{
    if (!system.m_Real)
        return false;
    if (DebugAllViewMode > 0)
        return true;
    const int id = own ? own->m_EmpireID : -1;
    return id >= 0 && static_cast<size_t>(id) < system.m_EmpireCanSeeArray.size() &&
           system.m_EmpireCanSeeArray[static_cast<size_t>(id)] != 0;
}
} // namespace

cSolarSystem* cStarmapScreen::GetListedSolarSystem(int n, int* index) const
{
    const cWorld* world = cWorld::GetIfExists();
    const cEmpire* own = world ? world->GetOwnEmpire() : nullptr;
    int alive = 0;
    int listed = 0;
    for (cSolarSystem& system : AllProducts<cSolarSystem>())
    {
        if (!system.IsAlive())
            continue;
        if (IsListed(system, own) && listed++ == n)
        {
            if (index)
                *index = alive;
            return &system;
        }
        ++alive;
    }
    return nullptr;
}

void cStarmapScreen::SwitchToSolarSystem(uint32_t index)
{
    cWorld* world = cWorld::GetIfExists();
    if (!world || index >= world->m_SolarSystems.size())
        return;
    if (cSolarSystem* old = world->GetActiveSolarSystem())
        if (const cCameraEntity* camera = WorldCamera())
        {
            old->m_PosTargetInZoomMode = camera->m_Pos;
            old->m_RotateTargetInZoomMode = camera->m_Rotate;
            old->m_PitchTargetInZoomMode = camera->m_Pitch;
            old->m_DistanceTargetInZoomMode = camera->m_Distance;
        }
    world->SetActiveSolarSystem(static_cast<int>(index));
    cSolarSystem* shown = world->GetActiveSolarSystem();
    // What an empire has seen is checked game state; a network game cannot let one machine's view change it.
    if (!m_AnimMode && shown && world->GetOwnEmpire() && cGame::IsSinglePlayer())
        shown->MarkSeenBy(*world->GetOwnEmpire());
    m_Camera = WorldCamera();
    if (ViewModes().m_ZoomOut && shown && m_Camera)
    {
        InitOverviewCamera();
        if (shown->m_CameraDistTargetBeforeZoomMode <= 0)
            GiveNormalViewOfOverview(*shown, *m_Camera);
        // At once, not as a target: a system button's list keeps the camera's place after the switch as the one to
        // come back to.
        m_Camera->SetPosition(shown->m_PosTargetInZoomMode);
        m_Camera->m_Rotate = shown->m_RotateTargetInZoomMode;
        m_Camera->m_Pitch = shown->m_PitchTargetInZoomMode;
        m_Camera->m_CameraMaxDistanceActual = m_Camera->m_CameraMaxZoomDistance;
        m_Camera->m_CameraMinDistanceActual = m_Camera->m_CameraMinZoomDistance;
        m_Camera->m_Distance = shown->m_DistanceTargetInZoomMode;
        m_Camera->NormalizeRotateTarget();
    }
    if (m_FollowMode > 0 && (!m_FollowedEntity || m_FollowedEntity->GetSolarSystemID() != static_cast<int>(index)))
        SetFollowedEntity(nullptr);
    UpdateRadarMarkers();
}

void cStarmapScreen::InitOverviewCamera()
{
    const cWorld* world = cWorld::GetIfExists();
    cSolarSystem* system = world ? world->GetActiveSolarSystem() : nullptr;
    const cCameraEntity* camera = WorldCamera();
    if (!system || !camera || system->m_PosTargetInZoomMode != tVec3<float>{0, 0, 0})
        return;
    system->m_PosTargetInZoomMode = FindFarthestPair();
    const tVec3<float> span = m_FarthestPairA - m_FarthestPairB;
    const float distance = std::sqrt(Dot(span, span));
    system->m_DistanceTargetInZoomMode =
        std::min(std::max(distance, camera->m_CameraMinZoomDistance), camera->m_CameraMaxZoomDistance);
}

void cStarmapScreen::OnSolarSystemButton(int n)
{
    if (IsScreenActive("EffectEditor") || (m_MouseMode != MOUSE_PLAIN && m_MouseMode != MOUSE_PRODUCTION_REDIRECT))
        return;
    int index = -1;
    cSolarSystem* system = GetListedSolarSystem(n, &index);
    cWorld* world = cWorld::GetIfExists();
    if (!system || !world)
        return;
    m_ListSystem = system;
    m_ListSystemButton = n;
    if (index != world->m_ActSolarSystemID)
        ClearSelection();
    SwitchToSolarSystem(static_cast<uint32_t>(index));

    SetMouseMode(MOUSE_SYSTEM_LIST);
    ResetListHover();
    if (m_Camera)
    {
        m_ListReturnPos = m_Camera->m_Pos;
        m_ListReturnDistance = m_Camera->m_Distance;
    }
    m_ListReturnSystem = world->m_ActSolarSystemID;
    ClearPlanetList();
    ShowSystemPlanets(system);
    if (const cModel* button = m_SystemPanels[static_cast<size_t>(n)].m_Model)
    {
        const tVec3<float> pos = button->GetPosition();
        AddRingMarker(pos.x, pos.y, pos.z, LIST_RING_COLOR, true);
    }
    if (auto* name = KindCast<cVellocText>(m_SolarSystemNameText))
    {
        name->SetText(system->m_Name);
        name->GetArea().SetPosition(SYSTEM_NAME_X,
                                    SYSTEM_BUTTON_STEP * static_cast<float>(n) + SYSTEM_NAME_BELOW_BUTTON);
    }
}

void cStarmapScreen::ResetListHover()
{
    m_ListHoverIndex = -1;
    m_ListHoverValue = 0;
    m_ListHoverSquad = nullptr;
    m_ListHoverShip = nullptr;
    m_ListHoverPlanet = nullptr;
}

void cStarmapScreen::EndListChoice()
{
    if (m_MouseMode == MOUSE_SYSTEM_LIST)
    {
        if (m_ListChosenPlanet)
        {
            SelectEntity(m_ListChosenPlanet, false);
            if (m_FollowMode > 0)
                SetFollowedEntity(nullptr);
        }
        else
            ReturnListCamera();
        ClearPlanetList();
    }
    else if (m_MouseMode == MOUSE_SQUAD_LIST)
    {
        if (m_ListChosenSquad)
        {
            SelectEntity(m_ListChosenSquad, false);
            if (m_FollowMode > 0)
                SetFollowedEntity(m_ListChosenSquad);
        }
        else
        {
            ReturnListCamera();
            const cWorld* world = cWorld::GetIfExists();
            if (world && world->m_ActSolarSystemID != m_ListReturnSystem)
                SwitchToSolarSystem(static_cast<uint32_t>(m_ListReturnSystem));
        }
        ClearSquadList();
    }
    m_ListSystemButton = -1;
    m_ListSystem = nullptr;
    m_ListChosenSquad = nullptr;
    ResetListHover();
    if (auto* name = KindCast<cVellocText>(m_SolarSystemNameText))
        name->SetText("");
    if (m_EntityNameText)
        m_EntityNameText->Hide();
    for (cPanelRecord& slot : m_PlanetList)
        if (slot.m_Model)
            slot.m_Model->SetHidden(true);
    for (const std::unique_ptr<cModel>& icon : m_MoonIcons)
        if (icon)
            icon->SetHidden(true);
    for (cSquadListEntry& entry : m_SquadList)
        if (entry.m_Icon)
            entry.m_Icon->SetHidden(true);
    SetMouseMode(MOUSE_PLAIN);
}

void cStarmapScreen::ReturnListCamera()
{
    if (!m_Camera)
        return;
    m_Camera->SetPosTarget(m_ListReturnPos, POSITION_SPEED);
    m_Camera->SetDistanceTarget(m_ListReturnDistance, DISTANCE_SPEED);
}
