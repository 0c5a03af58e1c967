#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/Velloc/Velloc.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Planet.h"
#include "game/GUI/PlanetInfo/PlanetInfoScreen.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/World.h"
#include "game/Settings/DebugSwitches.h"
#include "game/Settings/GameParameters.h"

// The two refreshes of an open screen: five times a second it follows the selection and the player's right to see
// the planet; sixty times a second it slides the frame and the pages, plays the tracks and turns the camera and the
// owner's logo.

namespace
{
/// Track units for each second of real time.
constexpr float TRACK_UNITS_PER_SECOND = 1200 * 12;
constexpr float CAMERA_TURN_SPEED = 0.02f;
constexpr float LOGO_TURN_DEGREES = 2;

int IdOf(const cPlanet* planet)
{
    return planet ? planet->GetID() : 0;
}
} // namespace

uint32_t cPlanetInfoScreen::OnRefresh()
{
    PROFILE_SCOPE("GUI", "PlanetInfo_Refresh");
    UpdateSelection();
    RefreshProductRows();
    return TIMER_KEEP;
}

int cPlanetInfoScreen::ComputeAccessLevel(const cPlanet& planet) const
{
    if (planet.GetOwner() == cStarmapScreen::OwnEmpire() || SeesEveryPlanet())
        return ACCESS_FULL;
    return IsAlliedToPlayer(planet) ? ACCESS_ALLIED : ACCESS_FOREIGN;
}

void cPlanetInfoScreen::UpdateSelection()
{
    cPlanet* selected = KindCast<cPlanet>(cStarmapScreen::FirstSelectedOnMap());
    m_bSelectedChanged = IdOf(selected) != m_SelectedPlanetID;
    m_SelectedPlanetID = IdOf(selected);
    if (m_bSelectedChanged)
    {
        m_PlanetID = m_SelectedPlanetID;
        if (selected && selected->GetHero())
        {
            m_HeroIndex = -1;
            RefreshHeroList();
        }
    }
    const bool detailed = selected && (selected->GetOwner() == cStarmapScreen::OwnEmpire() ||
                                       IsAlliedToPlayer(*selected) || SeesEveryPlanet());
    const int detail = detailed ? IdOf(selected) : 0;
    m_bDetailChanged = detail != m_DetailPlanetID;
    m_DetailPlanetID = detail;

    const cPlanet* planet = GetPlanet();
    if (!planet)
    {
        cGuiHelper::Get().RequestScreenDeferred(SCREEN_STARMAP);
        return;
    }
    const int level = ComputeAccessLevel(*planet);
    if (!m_bOpening && !m_bClosing && !m_bClosed)
        UpdateAccessLevel(level);
    else if (m_AccessLevel == ACCESS_FOREIGN)
        m_RequestedPage = PAGE_NONE;
}

void cPlanetInfoScreen::UpdateAccessLevel(int level)
{
    const int old = m_AccessLevel;
    if (old == ACCESS_FOREIGN && level != ACCESS_FOREIGN)
    {
        for (int track = TRACK_PRODUCTION_HEADER; track < TRACK_ROW1 + PRODUCT_ROWS; ++track)
            StartTrack(track, cInterfaceTrack::FORWARD);
        m_Page = PAGE_PRODUCTION;
        StartTrack(TRACK_ARROWS_HIDDEN, cInterfaceTrack::BACKWARD);
        CloseDestroyPopUp();
    }
    else if (old != ACCESS_FOREIGN && level == ACCESS_FOREIGN)
    {
        if (m_Page == PAGE_PRODUCTION)
            for (int track = TRACK_PRODUCTION_HEADER; track < TRACK_ROW1 + PRODUCT_ROWS; ++track)
                StartTrack(track, cInterfaceTrack::BACKWARD);
        else if (m_Page == PAGE_INFO)
        {
            StartTrack(TRACK_INFO_HEADER, cInterfaceTrack::BACKWARD);
            StartTrack(TRACK_INFO_PAGE, cInterfaceTrack::BACKWARD);
        }
        StartTrack(TRACK_ARROWS_HIDDEN, cInterfaceTrack::FORWARD);
        CloseDestroyPopUp();
    }
    if (old != ACCESS_FULL && level == ACCESS_FULL)
        StartTrack(TRACK_HEAD_CLOSED, cInterfaceTrack::BACKWARD);
    else if (old == ACCESS_FULL && level != ACCESS_FULL)
        StartTrack(TRACK_HEAD_CLOSED, cInterfaceTrack::FORWARD);
    m_AccessLevel = level;
    UpdateCategoryButtons();
}

void cPlanetInfoScreen::UpdateCategoryButtons()
{
    const bool offered = m_AccessLevel == ACCESS_FULL && m_Page == PAGE_PRODUCTION;
    if (offered)
    {
        SetModelTrackPercent("kerdojelkapcs", m_Category == 1 ? 100.0f : 0.0f);
        SetModelTrackPercent("shipkapcs", m_Category == 2 ? 100.0f : 0.0f);
        SetModelTrackPercent("bolygokapcs", m_Category == 3 ? 100.0f : 0.0f);
    }
    for (const char* name : {"Button5", "Button6", "Button7"})
    {
        cVellocControl* button = m_Screen ? m_Screen->FindControl(name) : nullptr;
        if (!button)
            continue;
        button->m_bEnabled = offered;
        m_Screen->InvalidateHitAreas();
        if (!offered)
            if (cVelloc* velloc = cVelloc::Get())
                velloc->ForgetControl(button);
    }
}

uint32_t cPlanetInfoScreen::OnRefresh60fps()
{
    PROFILE_SCOPE("GUI", "PlanetInfo_Refresh60fps");
    const float step = AnimTimerServer().GetFrameTime() * TRACK_UNITS_PER_SECOND;
    StepSlide(step);
    if (m_Page != m_RequestedPage && !m_bOpening && !m_bClosing && !m_bClosed)
        StepPageSwitch();
    KeepCameraTurning();
    cGuiHelper::UpdateTracks(m_Tracks, step);
    UpdateOwnerLogo();
    if (!m_bOpening && !m_bClosing && !m_bClosed)
        UpdateBackGlow();
    return TIMER_KEEP;
}

void cPlanetInfoScreen::StepSlide(float step)
{
    cModel* model = m_Screen ? m_Screen->GetModel() : nullptr;
    float& time = m_Tracks[TRACK_FRAME].m_Time;
    if (m_bOpening)
    {
        if (!model || cGuiHelper::StepTrack(*model, "bejoves", time, step, false))
        {
            m_bOpening = false;
            if (const cPlanet* planet = GetPlanet(); planet && planet->GetOwner() != cStarmapScreen::OwnEmpire())
                SetModelTrackPercent("fej_becsuk", 100);
        }
    }
    else if (m_bClosing)
    {
        if (!model || cGuiHelper::StepTrack(*model, "bejoves", time, -step, false, 0))
        {
            m_bClosing = false;
            m_bClosed = true;
        }
    }
}

void cPlanetInfoScreen::StepPageSwitch()
{
    const auto isIdle = [this](int track) { return cGuiHelper::IsTrackIdle(m_Tracks, track); };
    const auto startRows = [this](uint32_t mode) {
        for (int row = 0; row < PRODUCT_ROWS; ++row)
            StartTrack(TRACK_ROW1 + row, mode);
    };
    if (m_RequestedPage == PAGE_INFO)
    {
        if (m_Page == PAGE_PRODUCTION)
        {
            m_Page = PAGE_SWITCHING_OUT;
            SetModelTrackPercent("fejlec_info", 100);
            startRows(cInterfaceTrack::BACKWARD);
        }
        else if (m_Page == PAGE_SWITCHING_OUT && isIdle(TRACK_ROW1))
        {
            m_Page = PAGE_SWITCHING_IN;
            StartTrack(TRACK_INFO_PAGE, cInterfaceTrack::FORWARD);
        }
        else if (m_Page == PAGE_SWITCHING_IN && isIdle(TRACK_INFO_PAGE))
            m_Page = PAGE_INFO;
        else if (m_Page == PAGE_NONE)
        {
            StartTrack(TRACK_INFO_HEADER, cInterfaceTrack::FORWARD);
            m_Page = PAGE_SWITCHING_IN;
            StartTrack(TRACK_INFO_PAGE, cInterfaceTrack::FORWARD);
        }
    }
    else if (m_RequestedPage == PAGE_PRODUCTION)
    {
        if (m_Page == PAGE_INFO)
        {
            m_Page = PAGE_SWITCHING_OUT;
            StartTrack(TRACK_INFO_PAGE, cInterfaceTrack::BACKWARD);
            SetModelTrackPercent("fejlec_prod", 100);
        }
        else if (m_Page == PAGE_SWITCHING_OUT && isIdle(TRACK_INFO_PAGE))
        {
            m_Page = PAGE_SWITCHING_IN;
            startRows(cInterfaceTrack::FORWARD);
        }
        else if (m_Page == PAGE_SWITCHING_IN && isIdle(TRACK_ROW1))
            m_Page = PAGE_PRODUCTION;
        else if (m_Page == PAGE_NONE)
        {
            m_Page = PAGE_SWITCHING_IN;
            StartTrack(TRACK_PRODUCTION_HEADER, cInterfaceTrack::FORWARD);
            startRows(cInterfaceTrack::FORWARD);
        }
    }
}

void cPlanetInfoScreen::KeepCameraTurning()
{
    if (cCameraEntity* camera = cGuiHelper::GameCamera())
        camera->m_RotateSpeed = CAMERA_TURN_SPEED;
}

void cPlanetInfoScreen::UpdateOwnerLogo()
{
    for (auto& [file, model] : m_LogoModels)
        if (model)
            model->SetHidden(true);
    const cPlanet* planet = GetPlanet();
    cModel* logo = planet && planet->GetOwner() ? GetLogoModel(*planet->GetOwner()) : nullptr;
    if (!logo)
        return;
    logo->SetScale({1, 1, 1});
    cGuiHelper::RotateModel(*logo, {0, 0, 1}, LOGO_TURN_DEGREES);
    ApproachVec3PerAxis(m_LogoOffset, m_LogoTargetOffset, m_LogoOffsetSpeed);
    logo->SetPosition(m_LogoBasePos + m_LogoOffset);
    logo->SetHidden(false);
    logo->SetScene(m_Screen->m_Scene.get());
}

void cPlanetInfoScreen::UpdateBackGlow()
{
    if (!m_pBackModel)
        return;
    const tVec2<int> mouse = MouseState().GetWholePosition();
    const cVellocControl* under = m_Screen->GetControlAt(mouse.x, mouse.y);
    cGuiHelper::SetTrackPercent(*m_pBackModel, "back_aktiv", under && under->m_Name == "BackButton" ? 100.0f : 0.0f);
}

void cPlanetInfoScreen::RequestPageToggle()
{
    if (m_bOpening || m_bClosing || m_bClosed)
        return;
    if (m_Page == PAGE_INFO)
        m_RequestedPage = PAGE_PRODUCTION;
    else if (m_Page == PAGE_PRODUCTION)
        m_RequestedPage = PAGE_INFO;
}
