#include "COMMON/Scene/Cameras/Camera.h"
#include "game/Entities/Core/BaseSpaceEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/StarMap/StarMapView.h"
#include "game/GameLogic/StoredGroupSets.h"
#include "game/GameLogic/World.h"
#include "game/Settings/GameParameters.h"

// The two views of the shown solar system: the normal one and the overview, each with the camera that the system
// remembers for it, and what is shown in each. The overview also shows the radar ranges of allied groups and planets.

namespace
{
constexpr float POSITION_SPEED = 60;
constexpr float VIEW_SPEED = 50;

float CurrentPos(float value, float target, bool pending)
{
    return pending ? target : value;
}

int ZoomKind(const cSpaceEntity& entity)
{
    const cBaseSpaceEntity* base = entity.GetBase();
    return base ? base->m_IconMode : IconModeNone;
}

bool ShowsOnlyInMap(int kind)
{
    return kind == IconModeShowInMap || kind == IconModeIconShowInMap;
}

void ApplyZoomOutView(cSpaceEntity& entity)
{
    const int kind = ZoomKind(entity);
    if (!entity.GetModel())
        return;
    if (kind != IconModeNone)
        entity.SetMapModeOnly(!ShowsOnlyInMap(kind));
    entity.SetEffectsHidden(true);
}

void ApplyNormalView(cSpaceEntity& entity)
{
    const int kind = ZoomKind(entity);
    if (!entity.GetModel())
        return;
    if (kind != IconModeNone)
        entity.SetMapModeOnly(ShowsOnlyInMap(kind));
    entity.SetEffectsHidden(!entity.IsVisibleTo(cStarmapScreen::OwnEmpire()));
}

void SetClipPlanes(cCameraEntity& camera)
{
    cCamera& scene = camera.GetSceneCamera();
    scene.m_Far = cCameraEntity::FAR_PLANE;
    scene.Invalidate();
    scene.m_Near = cCameraEntity::NEAR_PLANE;
    scene.Invalidate();
}
} // namespace

void cStarmapScreen::OnZoomOutMode()
{
    ExitSpecialCameraMode();
    ToggleZoomOutMode(false);
}

void cStarmapScreen::ToggleZoomOutMode(bool pitchAfterZoom)
{
    ViewModes().m_ZoomOut = !ViewModes().m_ZoomOut;
    cStoredGroupSets::Get().m_ZoomedOut = ViewModes().m_ZoomOut;
    cSolarSystem* system = cStarmapScreen::ShownSystem();
    cCameraEntity* camera = WorldCamera();
    if (!system || !camera)
        return;
    const tVec3<float> pos = camera->m_PosTargetFlag ? camera->m_PosTarget : camera->m_Pos;
    const float rotate = CurrentPos(camera->m_Rotate, camera->m_RotateTarget, camera->m_RotateTargetFlag);
    const float distance = CurrentPos(camera->m_Distance, camera->m_DistanceTarget, camera->m_DistanceTargetFlag);
    const float pitch = CurrentPos(camera->m_Pitch, camera->m_PitchTarget, camera->m_PitchTargetFlag);
    if (ViewModes().m_ZoomOut)
    {
        system->m_CameraPosTargetBeforeZoomMode = pos;
        system->m_CameraRotateTargetBeforeZoomMode = rotate;
        system->m_CameraDistTargetBeforeZoomMode = distance;
        system->m_CameraPitchTargetBeforeZoomMode = pitch;
        EnterZoomOutView();
    }
    else
    {
        system->m_PitchTargetInZoomMode = pitch;
        system->m_PosTargetInZoomMode = pos;
        system->m_DistanceTargetInZoomMode = distance;
        system->m_RotateTargetInZoomMode = rotate;
        LeaveZoomOutView(pitchAfterZoom);
    }
}

void cStarmapScreen::ReapplyToggledView()
{
    ViewModes().m_ZoomOut = cStoredGroupSets::Get().m_ZoomedOut;
    if (ViewModes().m_ZoomOut)
        EnterZoomOutView();
}

void cStarmapScreen::EnterZoomOutView()
{
    InitOverviewCamera();
    cSolarSystem* system = cStarmapScreen::ShownSystem();
    cCameraEntity* camera = WorldCamera();
    if (!system || !camera)
        return;
    // An overview left beyond the system, as a save from before its edge scroll was bounded may hold, comes back.
    system->m_PosTargetInZoomMode = StarmapView::KeepWithinShownSystem(system->m_PosTargetInZoomMode);
    camera->SetPosTarget(system->m_PosTargetInZoomMode, POSITION_SPEED);
    camera->SetRotateTarget(system->m_RotateTargetInZoomMode, VIEW_SPEED);
    camera->SetPitchTarget(system->m_PitchTargetInZoomMode, VIEW_SPEED);
    camera->m_CameraMaxDistanceActual = camera->m_CameraMaxZoomDistance;
    camera->m_CameraMinDistanceActual = camera->m_CameraMinZoomDistance;
    camera->SetDistanceTarget(system->m_DistanceTargetInZoomMode, VIEW_SPEED);
    camera->NormalizeRotateTarget();
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
    {
        ApplyZoomOutView(entity);
        // Where labels stood in an earlier visit of the overview says nothing about this one.
        entity.m_LabelPos = {-1, -1};
    }
    for (cBulletEntity& projectile : AllProducts<cBulletEntity>())
        projectile.SetEffectVisible(true);
    SetClipPlanes(*camera);
    UpdateRadarMarkers();
}

void cStarmapScreen::LeaveZoomOutView(bool pitchAfterZoom)
{
    cSolarSystem* system = cStarmapScreen::ShownSystem();
    cCameraEntity* camera = WorldCamera();
    if (!system || !camera)
        return;
    camera->SetPosTarget(system->m_CameraPosTargetBeforeZoomMode, POSITION_SPEED);
    if (!pitchAfterZoom)
    {
        camera->SetRotateTarget(system->m_CameraRotateTargetBeforeZoomMode, VIEW_SPEED);
        camera->SetPitchTarget(system->m_CameraPitchTargetBeforeZoomMode, VIEW_SPEED);
    }
    else
        camera->SetPitchTarget(cGameParameters::Get().CameraPitchTargetAfterZoom, VIEW_SPEED);
    camera->m_CameraMaxDistanceActual = camera->m_CameraMaxDistance;
    camera->m_CameraMinDistanceActual = camera->m_CameraMinDistance;
    camera->SetDistanceTarget(system->m_CameraDistTargetBeforeZoomMode, VIEW_SPEED);
    camera->NormalizeRotateTarget();
    SetClipPlanes(*camera);
    if (m_FollowMode > 0 && m_FollowedEntity && m_Camera)
        m_Camera->SetPosTarget(m_FollowedEntity->GetCenterPosition(), POSITION_SPEED);
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
        ApplyNormalView(entity);
    for (cBulletEntity& projectile : AllProducts<cBulletEntity>())
        projectile.SetEffectVisible(false);
    UpdateRadarMarkers();
}

void cStarmapScreen::ApplyZoomVisibility(cSpaceEntity* entity)
{
    if (!entity)
        return;
    if (ViewModes().m_ZoomOut)
        ApplyZoomOutView(*entity);
    else
        ApplyNormalView(*entity);
}

void cStarmapScreen::UpdateRadarMarkers()
{
    if (IsScreenActive("Editor"))
        return;
    const cSolarSystem* system = cStarmapScreen::ShownSystem();
    const cEmpire* own = cStarmapScreen::OwnEmpire();
    const bool on = m_RadarOn && ViewModes().m_ZoomOut && system && system->m_VisibleRadarRange && own;
    auto allied = [own](const cSpaceEntity& entity) {
        return entity.GetOwner() && entity.GetOwner()->GetRelation(*own) == 2 && entity.IsInShownSolarSystem();
    };
    for (cGroup& group : AllProducts<cGroup>())
        if (on && allied(group))
            group.ShowRadarEffect();
        else
            group.HideRadarEffect();
    for (cPlanet& planet : AllProducts<cPlanet>())
        if (on && allied(planet) && planet.m_SabotageRadarTime == 0)
            planet.StartRadarEffect();
        else if (!on || !allied(planet))
            planet.StopRadarEffect();
}

tVec3<float> cStarmapScreen::FindFarthestPair()
{
    const cSolarSystem* system = cStarmapScreen::ShownSystem();
    const cEmpire* own = cStarmapScreen::OwnEmpire();
    std::vector<tVec3<float>> candidates;
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
        if (entity.IsAlive() && entity.GetSolarSystem() == system && entity.IsInShownSolarSystem() &&
            entity.IsVisibleTo(own) && (KindCast<cShip>(&entity) || KindCast<cPlanet>(&entity)))
            candidates.push_back(entity.GetPosition());
    if (candidates.empty())
        return {0, 0, 0};
    // Squared distances order the pairs alike; the first of equal pairs stays.
    float best = -1;
    size_t bestA = 0, bestB = 0;
    for (size_t a = 0; a < candidates.size(); ++a)
        for (size_t b = 0; b < candidates.size(); ++b)
        {
            const tVec3<float> d = candidates[a] - candidates[b];
            const float squared = Dot(d, d);
            if (squared > best)
            {
                best = squared;
                bestA = a;
                bestB = b;
            }
        }
    m_FarthestPairA = candidates[bestA];
    m_FarthestPairB = candidates[bestB];
    return m_FarthestPairA - (m_FarthestPairA - m_FarthestPairB) * 0.5f;
}
