#include "game/GUI/Info/EmpireInfoScreen.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/Sound/SoundServer.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/KeyStates.h"
#include "game/Entities/Empire/Empire.h"
#include "game/GUI/DesignAreas/DesignArea.h"
#include "game/GUI/DesignAreas/DesignAreas.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/World.h"

// Construction, a visit from its opening to its end, the back button and the frame's slide.

namespace
{
constexpr const char* BACK_MODEL = "gfx/interface/screenselect/back.bmod";
constexpr const char* HEAD_MODEL = "gfx/interface/diplomacy/fejek.bmod";
constexpr const char* SCREEN_SOUND = "EMPIREINFO_SCREEN";
constexpr float SCREEN_SOUND_VOLUME = 100;
/// Track units for each second of real time.
constexpr float TRACK_UNITS_PER_SECOND = 1200 * 8 * 2;

void PlayScreenSound()
{
    if (cSoundServer* sounds = cSoundServer::GetIfExists())
        sounds->PlayEffect(SCREEN_SOUND, SCREEN_SOUND_VOLUME);
}

const char* TrackName(int index)
{
    constexpr const char* SCREEN_TRACKS[] = {"bejon",        "gombok_scale", "beke_kapcs", "semleges_kapcs",
                                             "haboru_kapcs", "back",         "back_aktiv"};
    if (index < cEmpireInfoScreen::TRACK_HEAD_RING)
        return SCREEN_TRACKS[index];
    if (index < cEmpireInfoScreen::TRACK_HEAD_GLOBE)
        return "piros_forog";
    if (index < cEmpireInfoScreen::TRACK_HEAD_FACE)
        return "bolygo_forog";
    if (index < cEmpireInfoScreen::TRACK_HEAD_IN)
        return "fejek_kapcs";
    return "bejon";
}
} // namespace

cEmpireInfoScreen::cEmpireInfoScreen() : cGameScreen("EmpireInfo")
{
    BindScreen<&cEmpireInfoScreen::OnActivate>(EventActivate);
    BindScreen<&cEmpireInfoScreen::OnDeactivate>(EventDeactivate);
    BindScreen<&cEmpireInfoScreen::OnCloseRequest>(EventScreenSwitch);
    BindScreen<&cEmpireInfoScreen::OnWorldDestroyed>(EventWorldDestroyed);
    BindControl<&cEmpireInfoScreen::OnHaboruGomb>("HaboruGomb", EventButtonPressed);
    BindControl<&cEmpireInfoScreen::OnBekeGomb>("BekeGomb", EventButtonPressed);
    BindControl<&cEmpireInfoScreen::OnSemlegesGomb>("SemlegesGomb", EventButtonPressed);
    BindControl<&cEmpireInfoScreen::OnBackButton>("BackButton", EventButtonPressed);
    BindControl<&cEmpireInfoScreen::OnDraw>("Draw", EventDraw);
    RequireControl<cVellocText>("EmpireText");
    RequireControl("ScrollBar");

    for (std::unique_ptr<cModel>& head : m_HeadModels)
    {
        head = cGuiHelper::LoadScreenModel(HEAD_MODEL, m_Screen);
        if (head)
            head->SetHidden(true);
        else
            break;
    }
    m_pBackModel = cGuiHelper::LoadScreenModel(BACK_MODEL, m_Screen);
}

cEmpireInfoScreen::~cEmpireInfoScreen()
{
    AnimTimerServer().RemoveAll(this);
}

cEmpire* cEmpireInfoScreen::GetShownEmpire() const
{
    return FindProductByID<cEmpire>(m_ShownEmpireID);
}

void cEmpireInfoScreen::OnActivate()
{
    AnimTimerServer().RemoveAll(this);
    AnimTimerServer().Add(MakeCallback<&cEmpireInfoScreen::RefreshBackButton>(this), CHANNEL_ANIM_10HZ);
    AnimTimerServer().Add(MakeCallback<&cEmpireInfoScreen::OnRefresh60fps>(this), CHANNEL_ANIM_60HZ);
    m_bSlidingIn = true;
    m_bSlidingOut = m_bSlidOut = m_bSlidIn = false;
    ResetTracks();
    if (cModel* model = m_Screen->GetModel())
    {
        cGuiHelper::SetTrackTime(*model, "bejon", 0);
        cGuiHelper::SetTrackTime(*model, "gombok_scale", 0);
    }
    if (m_pBackModel)
    {
        cGuiHelper::SetTrackPercent(*m_pBackModel, "back", 0);
        StartTrack(m_pBackModel.get(), TRACK_BACK, cInterfaceTrack::FORWARD, 1);
    }
    for (int i = 0; i < HEAD_COUNT; ++i)
        if (cModel* head = m_HeadModels[static_cast<size_t>(i)].get())
        {
            StartTrack(head, TRACK_HEAD_IN + i, cInterfaceTrack::FORWARD, 1);
            StartTrack(head, TRACK_HEAD_RING + i, cInterfaceTrack::FORWARD | cInterfaceTrack::LOOP, 1);
            StartTrack(head, TRACK_HEAD_GLOBE + i, cInterfaceTrack::FORWARD | cInterfaceTrack::LOOP, 1);
        }
    m_HeadCount = HEAD_COUNT;
    m_PressFrames = 1000;
    m_bPressCounting = false;
    m_bButtonsReady = true;
    const cEmpire* own = cWorld::GetIfExists() ? cWorld::Get().GetOwnEmpire() : nullptr;
    m_ShownEmpireID = own ? own->GetID() : 0;
    m_RefusedRelation = -1;
    m_ShownPage.Empty();
    AddDecorationArea();
    BuildObjectiveText();
    m_bHeadSoundPlayed = false;
    m_SeenLeftPresses = CountKeyPresses(KEY_LEFT_BUTTON);
    PlayScreenSound();
}

void cEmpireInfoScreen::ResetTracks()
{
    for (int i = 0; i < TRACK_COUNT; ++i)
    {
        cInterfaceTrack& track = m_Tracks[static_cast<size_t>(i)];
        track = {};
        track.m_Forward = false;
        track.m_Name = TrackName(i);
    }
}

void cEmpireInfoScreen::AddDecorationArea()
{
    auto area = std::make_unique<cDesignArea>();
    area->m_Owner = m_Screen;
    area->m_Name = "NagyDoboz";
    area->m_X = 195;
    area->m_Y = 46;
    area->m_Width = 411;
    // The page's own height, which reaches down to the row of heads.
    area->m_Height = 374;
    area->m_Triggers = {{8, 8, 1.0f}, {5, 4, 1.0f}, {0, 2, 1.0f}};
    cDesignAreas::Get().Add(std::move(area));
}

void cEmpireInfoScreen::BuildObjectiveText()
{
    m_ObjectiveText = "#b##b##acenter##cyellow#";
    const cMessages* messages = cMessages::GetIfExists();
    if (!messages || messages->m_Objectives.size() < 2)
        return;
    // An objective that the table lacks counts as none.
    if (const cMessageDef* objective = messages->FindDefinition(CString(messages->m_Objectives[1]).MakeLower()))
        m_ObjectiveText += cLanguageServer::Get().Translate(objective->m_Text) + "#b##b#";
}

void cEmpireInfoScreen::OnCloseRequest()
{
    m_bSlidingIn = false;
    m_bSlidingOut = true;
    if (m_pBackModel)
        StartTrack(m_pBackModel.get(), TRACK_BACK, cInterfaceTrack::BACKWARD, 1);
    if (cGuiHelper::IsTrackAtEnd(m_Tracks, TRACK_BUTTONS))
        StartTrack(m_Screen->GetModel(), TRACK_BUTTONS, cInterfaceTrack::BACKWARD, 1);
    for (int i = 0; i < HEAD_COUNT; ++i)
        StartTrack(m_HeadModels[static_cast<size_t>(i)].get(), TRACK_HEAD_IN + i, cInterfaceTrack::BACKWARD, 2);
    PlayScreenSound();
}

void cEmpireInfoScreen::OnDeactivate()
{
    cDesignAreas::Get().RemoveAll();
    // An immediate switch skips the slide-out, and with it the close that removes the refreshes.
    AnimTimerServer().RemoveAll(this);
    m_Logos.HideAll();
    for (const std::unique_ptr<cModel>& head : m_HeadModels)
        if (head)
            head->SetHidden(true);
    for (int i = 0; i < HEAD_COUNT; ++i)
        ShowControl(HeadNameControl(i).Str(), false);
    ShowControl("RelationText", false);
}

void cEmpireInfoScreen::OnWorldDestroyed()
{
    AnimTimerServer().RemoveAll(this);
    m_ShownEmpireID = 0;
    m_Logos.HideAll();
}

void cEmpireInfoScreen::Close(bool removeTimers)
{
    if (removeTimers)
        AnimTimerServer().RemoveAll(this);
    if (m_Screen)
        m_Screen->Deactivate();
}

void cEmpireInfoScreen::OnBackButton()
{
    cGuiHelper::Get().RequestScreenDeferred(SCREEN_STARMAP);
}

uint32_t cEmpireInfoScreen::RefreshBackButton()
{
    if (!IsOpen() || !m_pBackModel)
        return TIMER_KEEP;
    const tVec2<int> mouse = MouseState().GetWholePosition();
    const cVellocControl* under = m_Screen->GetControlAt(mouse.x, mouse.y);
    cGuiHelper::SetTrackPercent(*m_pBackModel, "back_aktiv", under && under->m_Name == "BackButton" ? 100.0f : 0.0f);
    return TIMER_KEEP;
}

uint32_t cEmpireInfoScreen::OnRefresh60fps()
{
    PROFILE_SCOPE("GUI", "EmpireInfo_Refresh60fps");
    const float step = AnimTimerServer().GetFrameTime() * TRACK_UNITS_PER_SECOND;
    cModel* model = m_Screen->GetModel();
    float& slide = m_Tracks[TRACK_FRAME].m_Time;
    if (m_bSlidingIn && !m_bSlidIn)
    {
        if (!model || cGuiHelper::StepTrack(*model, "bejon", slide, step, false))
        {
            m_bSlidIn = true;
            m_bSlidingIn = false;
        }
    }
    else if (m_bSlidingOut)
    {
        if (!model || cGuiHelper::StepTrack(*model, "bejon", slide, -step, false, 0))
        {
            m_bSlidingOut = false;
            m_bSlidOut = true;
        }
    }
    UpdateHeads();
    cGuiHelper::UpdateTracks(m_Tracks, step);
    return TIMER_KEEP;
}

void cEmpireInfoScreen::StartTrack(cModel* model, int index, uint32_t mode, float speed)
{
    if (model)
        cGuiHelper::SetTrack(m_Tracks, model, index, mode, speed);
}
