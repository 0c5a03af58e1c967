#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Scene/Lights/DirectionalLight.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Entities/Empire/Invention.h"
#include "game/GUI/Research/ResearchScreen.h"

// The frame that slides in and out, the lamp that circles over it, the start/stop control, the emblems of the areas,
// and the two refreshes that drive them.

namespace
{
constexpr const char* TRACK_NAMES[cResearchScreen::TRACK_COUNT] = {"bejoves",      "belso_gy_forog", "kozepso_gy_forog",
                                                                   "iv01_scale",   "iv02_scale",     "iv03_scale",
                                                                   "iv04_scale",   "iv05_scale",     "iv06_scale",
                                                                   "iv07_scale",   "iv08_scale",     "belso_gy2_forog",
                                                                   "alsogomb_fel", "alsogomb_le",    "lista_kinyilik",
                                                                   "spy",          "ship",           "missile",
                                                                   "ion",          "proton",         "quantum",
                                                                   "planet2",      "planet1",        "lista1_nyilik",
                                                                   "iv01_light",   "iv02_light",     "iv03_light",
                                                                   "iv04_light",   "iv05_light",     "iv06_light",
                                                                   "iv07_light",   "iv08_light",     "feny1",
                                                                   "forgas",       "play",           "stop",
                                                                   "ures_eltunik", "play_eltunik",   "stop_eltunik",
                                                                   "back",         "back_aktiv"};

/// The ten tracks of the second stage of the slide-in, by record.
constexpr int UNFOLDING_TRACKS[] = {
    cResearchScreen::TRACK_LIST, cResearchScreen::TRACK_LEFT_LIST, 3, 4, 5, 6, 7, 8, 9, 10};

/// Time units of the tracks per second of real time.
constexpr float TRACK_UNITS_PER_SECOND = 2400;
constexpr float FRAME_SLIDE_FACTOR = 6;
constexpr float UNFOLD_FACTOR = 2;
constexpr float LAMP_STEP = 0.04F;
constexpr float RING_SPEED = 0.3F;
constexpr float EMBLEM_SCALE = 1.6F;
constexpr float NEAR_EMBLEM_DEPTH = -80;
constexpr float FAR_EMBLEM_DEPTH = -75;
constexpr tVec2<float> LEFT_LIST_AT = {70, 295};
constexpr tVec2<float> RIGHT_LIST_AT = {410, 295};

/// The tracks of a state of the start/stop control: those set at once when the state is applied without animation,
/// those started when it is reached later, and the one put back to its start then.
struct sButtonTracks
{
    std::initializer_list<std::pair<const char*, float>> m_AtOnce; ///< Name and percent.
    std::initializer_list<int> m_Started;
    const char* m_Rewound;
};

const sButtonTracks* ButtonTracks(int state)
{
    using R = cResearchScreen;
    static const sButtonTracks TRACKS[] = {
        {{{"stop_eltunik", 100}, {"play_eltunik", 100}, {"ures_eltunik", 0}},
         {R::TRACK_STOP_HIDES, R::TRACK_PLAY_HIDES},
         "ures_eltunik"},
        {{{"stop_eltunik", 100}, {"ures_eltunik", 100}, {"play", 0}},
         {R::TRACK_STOP_HIDES, R::TRACK_EMPTY_HIDES},
         "play"},
        {{{"play_eltunik", 100}, {"stop", 0}}, {R::TRACK_PLAY_HIDES}, "stop"},
        {{{"stop", 100}}, {R::TRACK_STOP}, nullptr},
        {{{"play", 100}}, {R::TRACK_PLAY}, nullptr},
    };
    return state >= R::BUTTON_EMPTY && state <= R::BUTTON_STARTING ? &TRACKS[state - R::BUTTON_EMPTY] : nullptr;
}

void ShowIf(cVellocControl* control, bool shown)
{
    if (control)
        shown ? control->Show() : control->Hide();
}
} // namespace

void cResearchScreen::StartOpening()
{
    m_bFrameOpened = false;
    m_bOpening = true;
    m_bClosing = false;
    m_bClosed = false;
    m_nActiveSide = NO_SIDE;
    m_Tracks.fill(cInterfaceTrack{});
    ShowIf(m_pInventionList1, false);
    if (cModel* model = m_Screen->GetModel())
        for (const char* name : {"bejoves", "lista_kinyilik", "lista1_nyilik", "iv01_scale", "iv02_scale", "iv03_scale",
                                 "iv04_scale", "iv05_scale", "iv06_scale", "iv07_scale", "iv08_scale"})
            model->PlayAnimation(name, 0);
    for (int i = 0; i < TRACK_COUNT; ++i)
        m_Tracks[static_cast<size_t>(i)].m_Name = TRACK_NAMES[i];
}

uint32_t cResearchScreen::Refresh60()
{
    PROFILE_SCOPE("GUI", "Research_Refresh60");
    TurnLamp();
    const float step = TRACK_UNITS_PER_SECOND * AnimTimerServer().GetFrameTime();
    if (m_bOpening)
        RunSlideIn(step);
    else if (m_bClosing)
        RunSlideOut(step);
    if (!IsSliding())
        RunStartStopControl();
    cGuiHelper::UpdateTracks(m_Tracks, step);
    PlaceLists();
    UpdateAreaModels();
    return TIMER_KEEP;
}

void cResearchScreen::TurnLamp()
{
    float& angle = m_Tracks[TRACK_LAMP].m_Time;
    const tVec3<float> direction{Sin(angle), 1, Cos(angle)};
    m_pLamp->SetDirection(direction.Normalized());
    angle += LAMP_STEP;
}

void cResearchScreen::RunSlideIn(float step)
{
    cModel* model = m_Screen->GetModel();
    if (!model)
    {
        m_bOpening = false;
        return;
    }
    if (!m_bFrameOpened)
    {
        cInterfaceTrack& frame = m_Tracks[TRACK_FRAME];
        if (cGuiHelper::StepTrack(*model, frame.m_Name, frame.m_Time, FRAME_SLIDE_FACTOR * step, false))
        {
            m_bFrameOpened = true;
            cGuiHelper::SetTrack(m_Tracks, model, TRACK_INNER_RING, cInterfaceTrack::FORWARD, 1);
        }
        return;
    }
    bool allOpen = true;
    for (const int index : UNFOLDING_TRACKS)
    {
        cInterfaceTrack& track = m_Tracks[static_cast<size_t>(index)];
        allOpen &= cGuiHelper::StepTrack(*model, track.m_Name, track.m_Time, UNFOLD_FACTOR * step, false);
    }
    if (allOpen)
        m_bOpening = false;
}

void cResearchScreen::RunSlideOut(float step)
{
    cModel* model = m_Screen->GetModel();
    bool frameClosed = !model;
    if (model)
    {
        for (const int index : UNFOLDING_TRACKS)
        {
            cInterfaceTrack& track = m_Tracks[static_cast<size_t>(index)];
            cGuiHelper::StepTrack(*model, track.m_Name, track.m_Time, -step, false);
        }
        cInterfaceTrack& frame = m_Tracks[TRACK_FRAME];
        frameClosed = cGuiHelper::StepTrack(*model, frame.m_Name, frame.m_Time, -FRAME_SLIDE_FACTOR * step, false);
    }
    if (frameClosed)
    {
        m_bClosing = false;
        m_bClosed = true;
    }
}

void cResearchScreen::RunStartStopControl()
{
    if (m_nButtonState != m_nShownButtonState)
    {
        ApplyButtonState(m_nButtonState, m_nShownButtonState == BUTTON_NONE_APPLIED);
        m_nShownButtonState = m_nButtonState;
    }
    if (m_nButtonState == BUTTON_STARTING && cGuiHelper::IsTrackIdle(m_Tracks, TRACK_PLAY))
        m_nButtonState = BUTTON_STOP;
    else if (m_nButtonState == BUTTON_STOPPING && cGuiHelper::IsTrackIdle(m_Tracks, TRACK_STOP))
        m_nButtonState = m_pSelectedInvention && m_pSelectedInvention->CanStartResearch() ? BUTTON_PLAY : BUTTON_EMPTY;
}

void cResearchScreen::ApplyButtonState(int state, bool atOnce)
{
    const sButtonTracks* tracks = ButtonTracks(state);
    cModel* model = m_Screen->GetModel();
    if (!tracks || !model)
        return;
    if (atOnce)
    {
        for (const auto& [name, percent] : tracks->m_AtOnce)
            cGuiHelper::SetTrackPercent(*model, name, percent);
        return;
    }
    for (const int index : tracks->m_Started)
        cGuiHelper::SetTrack(m_Tracks, model, index, cInterfaceTrack::FORWARD, 1);
    if (tracks->m_Rewound)
        cGuiHelper::SetTrackTime(*model, tracks->m_Rewound, 0);
}

void cResearchScreen::PlaceLists()
{
    const bool shown = !IsSliding();
    if (shown)
    {
        if (m_pInventionList1)
            m_pInventionList1->GetArea().SetPosition(LEFT_LIST_AT.x, LEFT_LIST_AT.y);
        if (m_pInventionList2)
            m_pInventionList2->GetArea().SetPosition(RIGHT_LIST_AT.x, RIGHT_LIST_AT.y);
    }
    ShowIf(m_pInventionList1, shown);
    ShowIf(m_pInventionList2, shown);
    ShowIf(m_pEmpireText, shown);
}

uint32_t cResearchScreen::Refresh5()
{
    PROFILE_SCOPE("GUI", "Research_Refresh5");
    FillInventionLists();
    if (!IsSliding())
    {
        cGuiHelper::SetTrackPercent(*m_pBackModel, "back_aktiv", 0);
        const tVec2<int> mouse = MouseState().GetWholePosition();
        const cVellocControl* back = m_Screen->FindControl("BackButton");
        if (back && back == m_Screen->GetControlAt(mouse.x, mouse.y))
            cGuiHelper::SetTrackPercent(*m_pBackModel, "back_aktiv", 100);
    }
    return TIMER_KEEP;
}

// Areas.

void cResearchScreen::ChooseArea(int area)
{
    if (m_nArea == area)
        return;
    if (cGuiHelper::IsTrackIdle(m_Tracks, TRACK_MIDDLE_RING))
        cGuiHelper::SetTrack(m_Tracks, m_Screen->GetModel(), TRACK_INNER_RING, cInterfaceTrack::FORWARD, RING_SPEED);
    m_nArea = area;
    ApplyArea();
}

void cResearchScreen::ApplyArea()
{
    if (m_pInventionList1)
    {
        m_pInventionList1->SetTopLine(0);
        m_pInventionList1->m_Cursor = 0;
    }
    if (m_pInventionList2)
    {
        m_pInventionList2->SetTopLine(0);
        m_pInventionList2->m_Cursor = cVellocListBox::NO_LINE;
    }
    m_pSelectedInvention = nullptr;
    if (const int emblem = EmblemOfArea(m_nArea); emblem >= 0)
        m_nAreaModel = emblem;
    cGuiHelper::SetTrack(m_Tracks, m_pAreaModels[static_cast<size_t>(m_nAreaModel)].get(), TRACK_EMBLEM,
                         cInterfaceTrack::FORWARD | cInterfaceTrack::LOOP, 1);
}

void cResearchScreen::UpdateAreaModels()
{
    for (int i = 0; i < AREA_COUNT; ++i)
    {
        cDynamicModel& emblem = *m_pAreaModels[static_cast<size_t>(i)];
        if (i != m_nAreaModel || IsSliding())
        {
            emblem.SetHidden(true);
            continue;
        }
        // The equipment and planet emblems stand a little deeper than the others.
        const bool deeper = i == EmblemOfArea(5) || i == EmblemOfArea(6);
        emblem.SetScene(m_Screen->m_Scene.get());
        emblem.SetPosition({0, 0, deeper ? NEAR_EMBLEM_DEPTH : FAR_EMBLEM_DEPTH});
        emblem.SetScale({EMBLEM_SCALE, EMBLEM_SCALE, EMBLEM_SCALE});
        emblem.SetHidden(false);
    }
}
