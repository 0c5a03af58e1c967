#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Math/Vec3.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/GUI/Info/SquadInfoScreen.h"
#include "game/GameLogic/World.h"

#include <algorithm>
#include <numbers>

// What moves on the squad screen: the frame as it slides, the lead ship as it grows in and turns, the logo as it
// rises, the back button's light, and the game camera's glide to the squad.

namespace
{
/// Track units for each second of real time, for the slides and every track alike.
constexpr float TRACK_UNITS_PER_SECOND = 1200 * 8 * 2;
constexpr float ZOOM_STEP = 0.015f;
constexpr float LEAVING_ZOOM = 0.01f;
constexpr float LEAVING_ZOOM_STEP = 0.02f;
constexpr float TURN_DEGREES = 2;
constexpr float CAMERA_TURN_SPEED = 0.02f;
constexpr float LOGO_SCALE = 0.6f;
constexpr float SHIP_SIZE = 140;
constexpr float CAMERA_GLIDE_SPEED = 60;
constexpr float SHORTEST_GLIDE_STEP = 5;

} // namespace

uint32_t cSquadInfoScreen::Refresh60fps()
{
    PROFILE_SCOPE("GUI", "SquadInfo_Refresh60fps");
    const float step = AnimTimerServer().GetFrameTime() * TRACK_UNITS_PER_SECOND;
    cModel* model = m_Screen->GetModel();
    float& slide = m_Tracks[TRACK_FRAME].m_Time;
    const auto setShipScale = [this] {
        const float scale = m_ShipScale * m_Zoom;
        m_pShipModel->SetScale({scale, scale, scale});
    };
    if (m_bSlidingIn && !m_bSlidIn)
    {
        if (!model || cGuiHelper::StepTrack(*model, "bejoves", slide, step, false))
        {
            m_bSlidIn = true;
            m_bSlidingIn = false;
        }
    }
    else if (IsShown() && m_pShipModel)
    {
        ApproachValue(m_Zoom, m_TargetZoom, ZOOM_STEP);
        setShipScale();
    }
    else if (m_bLeaving)
    {
        if (m_pShipModel)
        {
            m_TargetZoom = LEAVING_ZOOM;
            ApproachValue(m_Zoom, LEAVING_ZOOM, LEAVING_ZOOM_STEP);
            setShipScale();
        }
        if (!model || cGuiHelper::StepTrack(*model, "bejoves", slide, -step, false, 0))
        {
            m_bLeaving = false;
            m_bLeft = true;
        }
    }
    if (m_pShipModel)
        cGuiHelper::RotateModel(*m_pShipModel, {0, 0, 1}, TURN_DEGREES);
    cGuiHelper::UpdateTracks(m_Tracks, step);
    RefreshLogoModel();
    if (cCameraEntity* camera = cGuiHelper::GameCamera())
        camera->m_RotateSpeed = CAMERA_TURN_SPEED;
    return TIMER_KEEP;
}

uint32_t cSquadInfoScreen::RefreshBackButton()
{
    if (!IsShown() || !m_pBackModel)
        return TIMER_KEEP;
    const tVec2<int> mouse = MouseState().GetWholePosition();
    const cVellocControl* under = m_Screen->GetControlAt(mouse.x, mouse.y);
    cGuiHelper::SetTrackPercent(*m_pBackModel, "back_aktiv", under && under->m_Name == "BackButton" ? 100.0f : 0.0f);
    return TIMER_KEEP;
}

void cSquadInfoScreen::CreateShipModel(const cShip& lead)
{
    m_pShipModel.reset();
    const cModel* source = lead.GetModel();
    const float size = lead.m_CachedSize;
    if (!source || size <= 0)
        return;
    m_ShipScale = (Atan(size / 200) / (std::numbers::pi_v<float> / 4) * 0.7f + 0.3f) * SHIP_SIZE / size;
    m_Zoom = 0.01f;
    m_TargetZoom = 1;
    const float scale = m_ShipScale * m_Zoom;
    m_pShipModel = cGuiHelper::CreateModelInstance(*source, *m_Screen, {0, 0, 0}, {scale, scale, scale}, false);
    cGuiHelper::RotateModel(*m_pShipModel, {0, 1, 0}, 30);
}

void cSquadInfoScreen::RefreshLogoModel()
{
    m_Logos.HideAll();
    const cGroup* group = GetShownGroup();
    cModel* logo = group && group->GetOwner() ? m_Logos.Get(*group->GetOwner(), 0) : nullptr;
    if (!logo)
        return;
    logo->SetScale({LOGO_SCALE, LOGO_SCALE, LOGO_SCALE});
    cGuiHelper::RotateModel(*logo, {0, 0, 1}, TURN_DEGREES);
    ApproachVec3PerAxis(m_LogoOffset, m_LogoTargetOffset, m_LogoSpeed);
    logo->SetPosition(m_LogoBasePos + m_LogoOffset);
}

uint32_t cSquadInfoScreen::RefreshCamera()
{
    RefreshGroupList();
    const cGroup* group = IsActive() ? GetShownGroup() : nullptr;
    cCameraEntity* camera = cGuiHelper::GameCamera();
    if (!group || !camera)
        return TIMER_KEEP;
    const tVec3<float> target = group->GetCenterPosition();
    const tVec3<float> from = camera->m_Pos;
    camera->m_PosTargetFlag = false;
    camera->m_PosTargetSpeed = CAMERA_GLIDE_SPEED;
    camera->m_PosSpeed = {0, 0, 0};
    const tVec3<float> way = target - from;
    const float distance = way.Length();
    if (m_GlideDistance < 0)
        m_GlideDistance = distance;
    if (distance <= 0)
        return TIMER_KEEP;
    const tVec3<float> direction = way / distance;
    float step = m_GlideDistance * 0.1f * 50 * GameTimerServer().GetFrameTime();
    if (step <= SHORTEST_GLIDE_STEP)
        step = SHORTEST_GLIDE_STEP;
    step = std::clamp(step, 0.0f, m_GlideDistance);
    m_GlideDistance -= step;
    camera->SetPosition(target - direction * m_GlideDistance);
    return TIMER_KEEP;
}
