#include "game/GUI/PlanetInfo/PlanetInfoScreen.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Images/Image3dServer.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/Sound/SoundServer.h"
#include "COMMON/Velloc/Controls/VellocPopupMenu.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Planet.h"
#include "game/GUI/DesignAreas/DesignArea.h"
#include "game/GUI/DesignAreas/DesignAreas.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/ViewModes.h"
#include "game/GameLogic/World.h"
#include "game/Settings/DebugSwitches.h"
#include "game/Settings/GameParameters.h"

// Construction, activation and leaving: what a visit binds, saves and gives back.

namespace
{
constexpr const char* BACK_MODEL = "gfx/interface/screenselect/back.bmod";
constexpr const char* UP_IMAGE = "gfx\\interface\\planetinfo\\up.tga";
constexpr const char* DOWN_IMAGE = "gfx\\interface\\planetinfo\\down.tga";
constexpr const char* SCREEN_SOUND = "PLANETINFO_SCREEN";
/// The owner's logo stands at the top beside the name plate, between it and the tax panel, not behind it: over the
/// plate it hid the planet's name, under it the logo.
constexpr tVec3<float> LOGO_BASE_POSITION = {82, 0, 140};
constexpr float SCREEN_SOUND_VOLUME = 100;

constexpr const char* TRACK_NAMES[cPlanetInfoScreen::TRACK_COUNT] = {
    "bejoves",      "balfelso_skala", "balfelso2_skala", "jobbfelso_skala", "gomb1",         "gomb2",
    "gomb3",        "gomb4",          "felsonyilkapcs",  "alsonyilkapcs",   "fejlec_info",   "fejlec_prod",
    "1sor_scale",   "2sor_scale",     "3sor_scale",      "4sor_scale",      "ikon1_valtas",  "ikon2_valtas",
    "ikon3_valtas", "ikon4_valtas",   "nyil_hide",       "shipkapcs",       "bolygokapcs",   "kerdojelkapcs",
    "felsogomb1",   "felsogomb2",     "hero_bal",        "hero_jobb",       "hero_be",       "hero_ki",
    "fej_becsuk",   "info_kapcs",     "prod_kapcs",      "info_nyilik",     "balalso_skala", "back",
    "back_aktiv"};

/// The frame's tracks that each visit starts from their beginning.
constexpr const char* REWOUND_TRACKS[] = {"bejoves",    "gomb1",       "gomb2",       "gomb3",       "gomb4",
                                          "felsogomb1", "felsogomb2",  "hero_bal",    "hero_jobb",   "hero_be",
                                          "hero_ki",    "info_nyilik", "fejlec_info", "fejlec_prod", "1sor_scale",
                                          "2sor_scale", "3sor_scale",  "4sor_scale",  "5sor_scale",  "fej_becsuk"};

struct sDecorationArea
{
    const char* m_Name;
    int m_X, m_Y, m_Width, m_Height;
};

constexpr sDecorationArea DECORATION_AREAS[] = {{"BalOldal", 74, 423, 404, 135}, {"JobbOldal", 509, 429, 220, 137}};

void PlayScreenSound()
{
    if (cSoundServer* sounds = cSoundServer::GetIfExists())
        sounds->PlayEffect(SCREEN_SOUND, SCREEN_SOUND_VOLUME);
}

tRef<cImage3d> LoadImageOrNull(const CString& name)
{
    try
    {
        return cImage3dServer::Get().GetImage(name);
    }
    catch (const std::exception&)
    {
        NoteMissingInterfaceFile(name);
        return {};
    }
}
} // namespace

cPlanetInfoScreen::cPlanetInfoScreen() : cGameScreen("PlanetInfo")
{
    BindScreen<&cPlanetInfoScreen::OnActivate>(EventActivate);
    BindScreen<&cPlanetInfoScreen::OnDeactivate>(EventDeactivate);
    BindScreen<&cPlanetInfoScreen::OnCloseRequest>(EventScreenSwitch);
    BindScreen<&cPlanetInfoScreen::OnWorldDestroyed>(EventWorldDestroyed);

    BindControl<&cPlanetInfoScreen::OnBack>("BackButton", EventButtonPressed);
    BindControl<&cPlanetInfoScreen::OnAllPlanetsCapacity>("AllPlanetsButton1", EventButtonPressed);
    BindControl<&cPlanetInfoScreen::OnAllPlanetsTax>("AllPlanetsButton2", EventButtonPressed);
    BindControl<&cPlanetInfoScreen::OnCapacityDown>("Button1", EventButtonPressed);
    BindControl<&cPlanetInfoScreen::OnCapacityUp>("Button2", EventButtonPressed);
    BindControl<&cPlanetInfoScreen::OnTaxDown>("Button3", EventButtonPressed);
    BindControl<&cPlanetInfoScreen::OnTaxUp>("Button4", EventButtonPressed);
    BindControl<&cPlanetInfoScreen::OnSelectCategory1>("Button5", EventButtonPressed);
    BindControl<&cPlanetInfoScreen::OnSelectCategory2>("Button6", EventButtonPressed);
    BindControl<&cPlanetInfoScreen::OnSelectCategory3>("Button7", EventButtonPressed);
    BindControl<&cPlanetInfoScreen::OnDismissHero>("Button8", EventButtonPressed);
    BindControl<&cPlanetInfoScreen::OnPreviousHero>("Button9", EventButtonPressed);
    BindControl<&cPlanetInfoScreen::OnNextHero>("Button10", EventButtonPressed);
    BindControl<&cPlanetInfoScreen::OnAssignHero>("Button11", EventButtonPressed);
    BindControl<&cPlanetInfoScreen::OnShowInfoPage>("Button12", EventButtonPressed);
    BindControl<&cPlanetInfoScreen::OnShowProductionPage>("Button13", EventButtonPressed);
    BindHotKey<&cPlanetInfoScreen::OnSelectCategory1>("SelectCat1", EventKeyPressed);
    BindHotKey<&cPlanetInfoScreen::OnSelectCategory2>("SelectCat2", EventKeyPressed);
    BindHotKey<&cPlanetInfoScreen::OnSelectCategory3>("SelectCat3", EventKeyPressed);
    m_pHeroText = RequireControl<cVellocText>("HeroText");
    m_pDestroyPopUp = RequireControl<cVellocPopupMenu>("DestroyPopUp");
    BindControl<&cPlanetInfoScreen::OnDestroyPopUpClosed>("DestroyPopUp", EventMenuClosed);
    for (int slot = 0; slot < BUILDING_SLOTS; ++slot)
        BindControl<&cPlanetInfoScreen::OnBuildingClicked>(CStringFormat("Building%d", slot + 1).Str(),
                                                           EventButtonPressed, slot);
    for (int row = 1; row <= PRODUCT_ROWS; ++row)
    {
        const CString popup = CStringFormat("ProductPopUp%d", row);
        BindControl<&cPlanetInfoScreen::OnProductPopUpOpen>(popup.Str(), EventMenuOpened, row);
        BindControl<&cPlanetInfoScreen::OnProductPopUpChosen>(popup.Str(), EventMenuItemClicked, row);
        BindControl<&cPlanetInfoScreen::OnPlus>(CStringFormat("Plusz%d", row).Str(), EventLeftHeld, row);
        BindControl<&cPlanetInfoScreen::OnMinus>(CStringFormat("Minusz%d", row).Str(), EventLeftHeld, row);
        RequireControl<cVellocText>(CStringFormat("Product%d", row).Str());
        RequireControl<cVellocText>(CStringFormat("Num%d", row).Str());
    }
    for (const char* text : {"HeroNagyText", "PlanetText", "Text_Pop", "MoraleText", "PlanetName"})
        RequireControl<cVellocText>(text);
    RequireControl("ScrollBar");
    BindControl<&cPlanetInfoScreen::OnDraw>("Draw", EventDraw);

    m_pBackModel = cGuiHelper::LoadScreenModel(BACK_MODEL, m_Screen);
    m_pUpImage = LoadImageOrNull(UP_IMAGE);
    m_pDownImage = LoadImageOrNull(DOWN_IMAGE);
}

cPlanetInfoScreen::~cPlanetInfoScreen()
{
    AnimTimerServer().RemoveAll(this);
}

cPlanet* cPlanetInfoScreen::GetPlanet() const
{
    return FindProductByID<cPlanet>(m_PlanetID);
}

cPlanet* cPlanetInfoScreen::GetSelectedPlanet() const
{
    return FindProductByID<cPlanet>(m_SelectedPlanetID);
}

cPlanet* cPlanetInfoScreen::GetDetailPlanet() const
{
    return FindProductByID<cPlanet>(m_DetailPlanetID);
}

bool cPlanetInfoScreen::SeesEveryPlanet()
{
    return cGameParameters::Get().PlayerCanSeeInfo || DebugAllViewMode != 0;
}

bool cPlanetInfoScreen::IsAlliedToPlayer(const cPlanet& planet)
{
    const cEmpire* own = cStarmapScreen::OwnEmpire();
    return own && planet.GetOwner() && planet.GetOwner()->GetRelation(*own) == RELATION_ALLIANCE;
}

bool cPlanetInfoScreen::PassesSelectionCheck() const
{
    return KindCast<cPlanet>(cStarmapScreen::FirstSelectedOnMap()) != nullptr;
}

void cPlanetInfoScreen::OnActivate()
{
    m_bActivationPassed = false;
    if (!PassesSelectionCheck())
    {
        m_Screen->Deactivate();
        return;
    }
    cStarmapScreen& map = cStarmapScreen::Get();
    m_bZoomOutWasOn = ViewModes().m_ZoomOut;
    if (m_bZoomOutWasOn)
        map.ToggleZoomOutMode(false);

    m_ShownTexts.clear();
    m_bSelectedChanged = m_bDetailChanged = true;
    m_QueueCount = m_QueueHead = m_PopupRow = m_PopupItemsRow = -1;
    PrepareControls();

    AnimTimerServer().RemoveAll(this);
    AnimTimerServer().Add(MakeCallback<&cPlanetInfoScreen::OnRefresh>(this), CHANNEL_ANIM_5HZ);
    AnimTimerServer().Add(MakeCallback<&cPlanetInfoScreen::OnRefresh60fps>(this), CHANNEL_ANIM_60HZ);
    RefreshProductRows();

    cPlanet& planet = *KindCast<cPlanet>(cStarmapScreen::FirstSelectedOnMap());
    m_PlanetID = planet.GetID();
    const bool open = planet.GetOwner() == cStarmapScreen::OwnEmpire() || IsAlliedToPlayer(planet);
    m_AccessLevel = open ? ACCESS_FULL : ACCESS_FOREIGN;

    ResetTracks();
    if (!open)
        StartTrack(TRACK_ARROWS_HIDDEN, cInterfaceTrack::FORWARD);
    m_Page = PAGE_NONE;
    if (m_RequestedPage == PAGE_NONE && m_AccessLevel == ACCESS_FULL)
        m_RequestedPage = PAGE_PRODUCTION;
    m_bOpening = true;
    m_bClosing = m_bClosed = false;
    m_LogoBasePos = LOGO_BASE_POSITION;
    m_LogoOffset = {0, -1000, 0};
    m_LogoTargetOffset = {0, 0, 0};
    m_LogoOffsetSpeed = {1, 10, 1};
    if (m_pBackModel)
    {
        cGuiHelper::SetTrack(m_Tracks, m_pBackModel.get(), TRACK_BACK, cInterfaceTrack::FORWARD, 1);
        cGuiHelper::SetTrackPercent(*m_pBackModel, "back", 0);
    }
    m_HeroIndex = -1;

    SaveAndMoveCamera(planet);
    AddDecorationAreas();
    map.m_PlanetInfoText = planet.m_Name;
    PlayScreenSound();
    m_bActivationPassed = true;
}

void cPlanetInfoScreen::PrepareControls()
{
    if (m_pDestroyPopUp && m_pDestroyPopUp->IsOpen())
        m_pDestroyPopUp->Close();
    for (int slot = 1; slot <= BUILDING_SLOTS; ++slot)
        ShowControl(CStringFormat("Building%d", slot).Str(), false);
    for (int row = 1; row <= PRODUCT_ROWS; ++row)
        for (const char* format : {"Plusz%d", "Minusz%d", "Num%d"})
            ShowControl(CStringFormat(format, row).Str(), false);
}

void cPlanetInfoScreen::ResetTracks()
{
    for (int i = 0; i < TRACK_COUNT; ++i)
    {
        cInterfaceTrack& track = m_Tracks[static_cast<size_t>(i)];
        track.m_Mode = cInterfaceTrack::IDLE;
        track.m_Forward = false;
        track.m_Time = 0;
        track.m_Speed = 1;
        track.m_Name = TRACK_NAMES[i];
    }
    if (cModel* model = m_Screen->GetModel())
        for (const char* name : REWOUND_TRACKS)
            cGuiHelper::SetTrackTime(*model, name, 0);
}

void cPlanetInfoScreen::SaveAndMoveCamera(const cPlanet& planet)
{
    const cCameraEntity* camera = cGuiHelper::GameCamera();
    if (!camera)
        return;
    m_SavedCameraView = cGuiHelper::AimedCameraView(*camera);
    cGuiHelper::FocusCameraBesideEntity(planet);
}

void cPlanetInfoScreen::AddDecorationAreas()
{
    for (const sDecorationArea& place : DECORATION_AREAS)
    {
        auto area = std::make_unique<cDesignArea>();
        area->m_Owner = m_Screen;
        area->m_Name = place.m_Name;
        area->m_X = place.m_X;
        area->m_Y = place.m_Y;
        area->m_Width = place.m_Width;
        area->m_Height = place.m_Height;
        area->m_Triggers = {{8, 8, 1.0f}, {0, 2, 1.0f}};
        cDesignAreas::Get().Add(std::move(area));
    }
}

void cPlanetInfoScreen::OnBack()
{
    cGuiHelper::Get().RequestScreenDeferred(SCREEN_STARMAP);
}

void cPlanetInfoScreen::OnCloseRequest()
{
    m_bClosing = true;
    cModel* model = m_Screen->GetModel();
    if (m_RequestedPage == PAGE_INFO)
        StartTrack(TRACK_INFO_PAGE, cInterfaceTrack::BACKWARD);
    else if (m_RequestedPage == PAGE_PRODUCTION && !m_bOpening && model)
        for (int row = 0; row < PRODUCT_ROWS; ++row)
            StartTrack(TRACK_ROW1 + row, cInterfaceTrack::BACKWARD | cInterfaceTrack::KEEP_TIME);
    m_bOpening = false;
    if (m_pBackModel)
        cGuiHelper::SetTrack(m_Tracks, m_pBackModel.get(), TRACK_BACK, cInterfaceTrack::BACKWARD, 1);
    m_LogoTargetOffset = {0, -1000, 0};
    PlayScreenSound();
}

void cPlanetInfoScreen::OnDeactivate()
{
    for (auto& [file, model] : m_LogoModels)
        if (model)
            model->SetHidden(true);
    m_SelectedPlanetID = m_DetailPlanetID = m_PlanetID = 0;
    // An activation that found no planet saved no camera: what stands in the members is an older visit's.
    if (m_bActivationPassed)
    {
        RestoreCamera();
        if (m_bZoomOutWasOn)
            if (cStarmapScreen* map = cStarmapScreen::GetIfExists())
                map->ToggleZoomOutMode(false);
    }
    m_bActivationPassed = false;
    cDesignAreas::Get().RemoveAll();
    AnimTimerServer().RemoveAll(this);
}

void cPlanetInfoScreen::RestoreCamera() const
{
    if (cCameraEntity* camera = cGuiHelper::GameCamera())
        cGuiHelper::GlideCameraBack(*camera, m_SavedCameraView);
}

void cPlanetInfoScreen::OnWorldDestroyed()
{
    AnimTimerServer().RemoveAll(this);
}

void cPlanetInfoScreen::Close(bool removeTimers)
{
    if (removeTimers)
        AnimTimerServer().RemoveAll(this);
    if (m_Screen)
        m_Screen->Deactivate();
}

void cPlanetInfoScreen::StartTrack(int index, uint32_t mode)
{
    if (cModel* model = m_Screen ? m_Screen->GetModel() : nullptr)
        cGuiHelper::SetTrack(m_Tracks, model, index, mode, 1);
}

void cPlanetInfoScreen::SetModelTrackPercent(const CString& name, float percent) const
{
    if (cModel* model = m_Screen ? m_Screen->GetModel() : nullptr)
        cGuiHelper::SetTrackPercent(*model, name, percent);
}

void cPlanetInfoScreen::ShowControl(std::string_view name, bool shown) const
{
    cVellocControl* control = m_Screen ? m_Screen->FindControl(name) : nullptr;
    if (control && shown)
        control->Show();
    else if (control)
        control->Hide();
}

void cPlanetInfoScreen::SetControlText(std::string_view name, const CString& text)
{
    if (auto* control = m_Screen ? m_Screen->FindControl<cVellocText>(name) : nullptr)
        SetShownText(*control, text);
}

void cPlanetInfoScreen::SetShownText(cVellocText& control, const CString& text)
{
    CString& shown = m_ShownTexts[&control];
    if (shown == text && !shown.IsEmpty())
        return;
    shown = text;
    control.SetText(text);
}

cModel* cPlanetInfoScreen::GetLogoModel(const cEmpire& empire)
{
    if (empire.m_LogoModelName.IsEmpty() || !m_Screen)
        return nullptr;
    auto [entry, added] = m_LogoModels.try_emplace(empire.m_LogoModelName);
    if (added)
    {
        try
        {
            entry->second = cBMODLoader::Load<cDynamicModel>(empire.m_LogoModelName);
            entry->second->SetScene(m_Screen->m_Scene.get());
            entry->second->SetHidden(true);
        }
        catch (const std::exception&)
        {
            NoteMissingInterfaceFile(empire.m_LogoModelName);
        }
    }
    return entry->second.get();
}
