#include "game/GUI/Start/StartScreen.h"

#include "COMMON/GameEngine/TimerChannels.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/DDEOptionsLink.h"
#include "COMMON/Network/Lobby/OnlineService.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/Sound/Music/MusicServer.h"
#include "COMMON/Sound/SoundServer.h"
#include "COMMON/System/CommandLine.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocEvents.h"
#include "game/GUI/ChatScreen.h"
#include "game/GUI/GSRoomName.h"
#include "game/GUI/MPSetupScreen.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/Start/CameraAnimator.h"
#include "game/GUI/Start/CreditsScreen.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/LevelCatalogue.h"
#include "game/GameLogic/ViewModes.h"
#include "game/GameLogic/World.h"
#include "game/Settings/Options.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace
{
constexpr int PAGE_OF_SLOT[cStartScreen::MODEL_PAGE_COUNT] = {
    cStartScreen::StartPage_Main, cStartScreen::StartPage_Multiplayer, cStartScreen::StartPage_Join,
    cStartScreen::StartPage_Lobby, cStartScreen::StartPage_Room};
constexpr int NO_RECORD = -1;
constexpr int IDLE_CHOICES = 7;
constexpr float FIRST_POSE_TIME = 100;
constexpr float PAGE_SCALE = 1.4f;
constexpr float ONLINE_PAGE_SCALE = 1.35f;

/// What one page with a model needs: its file, its track list and where the machine finds its tracks in it.
struct sPageModel
{
    const char* m_File;
    float m_Scale;
    std::initializer_list<const char*> m_Tracks;
    int m_End, m_Turn, m_Float, m_Probe;          ///< Records of "end", "szonda_forog", "lebeg" and "szonda_mozog".
    std::initializer_list<const char*> m_Buttons; ///< With the highlight track of the same place.
    std::initializer_list<const char*> m_Highlights;
};

const sPageModel& PageModel(int slot)
{
    static const sPageModel MODELS[cStartScreen::MODEL_PAGE_COUNT] = {
        {"gfx/interface/mainmenu/main.bmod",
         PAGE_SCALE,
         {"bejon", "kinyilik", "main_vetit", "single_aktiv", "multi_aktiv", "options_aktiv", "credits_aktiv",
          "quit_aktiv", "end", "szonda_forog", "lebeg", "szonda_mozog", "flare_felso", "flare_also"},
         8,
         9,
         10,
         11,
         {"Button1", "Button2", "Button3", "Button4", "Button5"},
         {"single_aktiv", "multi_aktiv", "options_aktiv", "credits_aktiv", "quit_aktiv"}},
        {"gfx/interface/mainmenu/multi.bmod",
         PAGE_SCALE,
         {"bejon", "kinyilik", "main_vetit", "create_aktiv", "join_aktiv", "start_aktiv", "back_aktiv", "end",
          "szonda_forog", "lebeg", "szonda_mozog", "flare_felso", "flare_also"},
         7,
         8,
         9,
         10,
         {"CreateServerButton", "JoinButton", "StartGamespyButton", "MultiplayerBackButton"},
         {"create_aktiv", "join_aktiv", "start_aktiv", "back_aktiv"}},
        {"gfx/interface/mainmenu/ip_select.bmod",
         PAGE_SCALE,
         {"bejon", "kinyilik", "main_vetit", "join_aktiv", "back_aktiv", "end", "szonda_forog", "lebeg", "szonda_mozog",
          "flare_felso", "flare_also"},
         5,
         6,
         7,
         8,
         {"JoinIPButton", "BackFromJoinButton"},
         {"join_aktiv", "back_aktiv"}},
        {"gfx/interface/mainmenu/gs_lobby.bmod",
         ONLINE_PAGE_SCALE,
         {"bejon", "kinyilik", "main_vetit", "end", "szonda_forog", "szonda_mozog", "flare_felso", "flare_also"},
         3,
         NO_RECORD,
         NO_RECORD,
         NO_RECORD,
         {"btnLobbyCreateGame", "btnLobbyJoinGame", "btnLobbyRefresh", "btnLobbyBack"},
         {"create_aktiv", "join_aktiv", "refresh_aktiv", "back_aktiv"}},
        {"gfx/interface/mainmenu/gs_room.bmod",
         ONLINE_PAGE_SCALE,
         {"bejon", "kinyilik", "main_vetit", "end", "szonda_forog", "szonda_mozog", "flare_felso", "flare_also"},
         3,
         NO_RECORD,
         NO_RECORD,
         NO_RECORD,
         {"btnRoomReady", "btnRoomStart", "btnRoomBack"},
         {"ready_aktiv", "start_aktiv", "back_aktiv"}},
    };
    return MODELS[slot];
}

int SlotOfPage(int page)
{
    for (int slot = 0; slot < cStartScreen::MODEL_PAGE_COUNT; ++slot)
        if (PAGE_OF_SLOT[slot] == page)
            return slot;
    return NO_RECORD;
}

/// Controls that the pages show in their active phase; every refresh hides them first.
constexpr const char* PAGE_CONTROLS[] = {
    "Button1",
    "Button2",
    "Button3",
    "Button4",
    "Button5",
    "CreateServerButton",
    "JoinButton",
    "StartGamespyButton",
    "MultiplayerBackButton",
    "JoinIPButton",
    "BackFromJoinButton",
    "IPAddress",
    "ConnStat",
};

/// The online service's logo on the lobby page, the room page and the multiplayer page.
constexpr const char* ONLINE_LOGOS[] = {"GamespyLogo1", "GamespyLogo2", "GamespyLogo3"};

const char* MULTIPLAYER_FILE_WITHOUT_ONLINE = "gfx/interface/mainmenu/multi_nogamespy.bmod";

CString ReadScreenItem(const char* item, const CString& fallback)
{
    constexpr const char* PROGRAM_FILE = "inf/program.inf";
    if (!FileExists(PROGRAM_FILE))
        return fallback;
    cInfAnalyzer program;
    program.Load(PROGRAM_FILE);
    const cIASection* screen = program.GetRootSection().GetSection("Screen");
    if (!screen || !screen->HasItem(item))
        return fallback;
    return screen->GetItem(item)->GetString(0);
}
} // namespace

cStartScreen::cStartScreen() : cGameScreen("Start")
{
    BindHotKey<&cStartScreen::OnConsoleKey>("Console", EventKeyReleased);
    m_pConsoleField = m_Screen ? m_Screen->FindControl("ConsoleField") : nullptr;
    if (m_pConsoleField)
        m_pConsoleField->SetEvent(cEvent::Make<&cStartScreen::OnConsoleEntered>(EventValueChanged, this));
    BindScreen<&cStartScreen::OnActivate>(EventActivate);
    BindScreen<&cStartScreen::OnDeactivate>(EventDeactivate);
    BindScreen<&cStartScreen::OnMouseWheel>(EventMouseWheel);
}

cStartScreen::~cStartScreen()
{
    AnimTimerServer().RemoveAll(this);
    DestroyScenes();
}

cVellocControl* cStartScreen::FindControl(std::string_view name) const
{
    return m_Screen ? m_Screen->FindControl(name) : nullptr;
}

void cStartScreen::SetControlVisible(std::string_view name, bool visible) const
{
    if (cVellocControl* control = FindControl(name))
    {
        if (visible)
            control->Show();
        else
            control->Hide();
    }
}

cDynamicModel* cStartScreen::GetPageModel(int page) const
{
    const int slot = SlotOfPage(page);
    return slot == NO_RECORD ? nullptr : m_apPageModels[slot].get();
}

std::span<cInterfaceTrack> cStartScreen::GetPageTracks(int page)
{
    const int slot = SlotOfPage(page);
    if (slot == NO_RECORD)
        return {};
    return std::span(m_aPageTracks[slot]).first(PageModel(slot).m_Tracks.size());
}

void cStartScreen::ReturnToPage(int page)
{
    m_nPhase = StartPhase_Leave;
    m_nPage = page;
    m_nTargetPage = page;
    ClearHighlights();
    ResetPageTracks();
}

void cStartScreen::ReturnFromOptions()
{
    m_nPhase = StartPhase_Leave;
    m_nPage = StartPage_Main;
    m_nTargetPage = StartPage_Main;
    ClearHighlights();
    if (cDynamicModel* main = GetPageModel(StartPage_Main))
    {
        for (const char* track : {"bejon", "lebeg", "main_vetit"})
            cGuiHelper::SetTrackTime(*main, track, 0);
        main->SetHidden(false);
    }
}

void cStartScreen::ClearHighlights()
{
    if (!m_bScenesLoaded)
        return;
    const int slot = SlotOfPage(m_nPage);
    if (cDynamicModel* model = GetPageModel(m_nPage))
        for (const char* track : PageModel(slot).m_Highlights)
            cGuiHelper::SetTrackPercent(*model, track, 0);
    if (m_nPhase == StartPhase_Leave)
        cSoundServer::Get().PlayEffect(TITLE_SOUND, 100);
}

void cStartScreen::ResetPageTracks()
{
    for (cInterfaceTrack& track : GetPageTracks(m_nPage))
        track.m_Time = 0;
}

uint32_t cStartScreen::Refresh(int)
{
    UpdatePages(AnimTimerServer().GetFrameTime() * TRACK_UNITS_PER_SECOND);
    UpdateChatFocus();
    return TIMER_KEEP;
}

void cStartScreen::UpdateChatFocus()
{
    cVellocControl* field = nullptr;
    // The interface clears the focus after telling a field that it lost it, so the open name prompt takes the
    // keyboard back here rather than in the field's own event.
    if (const cVellocControl* prompt = FindControl("GameSpyNameImage"); prompt && prompt->m_bVisible)
        field = FindControl("GameSpyNameField");
    else if (m_nPhase != StartPhase_Active)
        return;
    else if (m_nPage == StartPage_Lobby && !(cGSRoomName::Exists() && cGSRoomName::Get().IsActive()))
        field = FindControl("edtLobbyChat");
    else if (m_nPage == StartPage_Room)
        field = FindControl("edtRoomChat");
    if (field && cVelloc::Get()->GetFocus() != field)
        cVelloc::Get()->SetFocus(field);
}

void cStartScreen::HideAllPageControls()
{
    // The address field keeps the keyboard focus while its page is up; hiding it would take the focus away.
    const bool typing = m_nPage == StartPage_Join && m_nPhase == StartPhase_Active;
    for (const char* name : PAGE_CONTROLS)
        if (!typing || std::string_view(name) != "IPAddress")
            SetControlVisible(name, false);
    for (int row = 0; row < 4; ++row)
    {
        SetControlVisible("IpLstButton" + std::to_string(row), false);
        SetControlVisible("IpLstText" + std::to_string(row), false);
    }
    SetControlVisible("IpLstBar", false);
}

void cStartScreen::ShowPageControls()
{
    const int slot = SlotOfPage(m_nPage);
    if (m_nPage == StartPage_Lobby || m_nPage == StartPage_Room)
        return;
    for (std::string_view button : PageModel(slot).m_Buttons)
        if (button != "StartGamespyButton" || !m_OnlineDisabled)
        {
            SetControlVisible(button, true);
            if (std::ranges::find(m_UnavailableButtons, button) != m_UnavailableButtons.end())
                FindControl(button)->m_bEnabled = false;
        }
    if (m_nPage == StartPage_Join)
    {
        SetControlVisible("IPAddress", true);
        if (cVellocControl* address = FindControl("IPAddress"))
            address->m_bEnabled = m_JoinControlsEnabled;
        SetControlVisible("ConnStat", !m_ConnStatHidden);
        ShowAddressRows(true);
        // Showing enables; a join under way keeps them disabled.
        if (!m_JoinControlsEnabled)
            for (const char* name :
                 {"JoinIPButton", "BackFromJoinButton", "IpLstText0", "IpLstText1", "IpLstText2", "IpLstText3"})
                if (cVellocControl* control = FindControl(name))
                    control->m_bEnabled = false;
    }
}

bool cStartScreen::StepPageTrack(int record, float factor, float step)
{
    cDynamicModel* model = GetPageModel(m_nPage);
    std::span<cInterfaceTrack> tracks = GetPageTracks(m_nPage);
    if (!model || record < 0 || record >= static_cast<int>(tracks.size()))
        return true;
    cInterfaceTrack& track = tracks[record];
    return cGuiHelper::StepTrack(*model, track.m_Name, track.m_Time, factor * step, false);
}

void cStartScreen::UpdatePages(float step)
{
    HideAllPageControls();
    for (const std::unique_ptr<cDynamicModel>& model : m_apPageModels)
        if (model)
            model->SetHidden(true);
    if (!(m_nPage == StartPage_Join && m_nPhase == StartPhase_Active))
        if (cVellocControl* address = FindControl("IPAddress"); address && address->m_bEnabled)
        {
            address->m_bEnabled = false;
            cVelloc::Get()->ForgetControl(address);
        }

    switch (m_nPage)
    {
    case StartPage_Credits:
        // The credits bring their own title.
        SetControlVisible("Title", false);
        SetControlVisible("Motto", false);
        if (cCreditsScreen::Get().m_Screen)
            cCreditsScreen::Get().m_Screen->Activate();
        return;
    case StartPage_MPSetup:
        // The setup screen's panels stand where the title is, and would show it through their top edges.
        SetControlVisible("Title", false);
        SetControlVisible("Motto", false);
        return;
    case StartPage_Options:
        break;
    default:
        SetControlVisible("Title", true);
        SetControlVisible("Motto", true);
        if (cDynamicModel* model = GetPageModel(m_nPage))
        {
            model->SetHidden(false);
            cGuiHelper::UpdateTracks(GetPageTracks(m_nPage), step);
        }
        if (m_nPhase == StartPhase_Active)
            ShowPageControls();
        break;
    }
    EnterPage(step);
}

void cStartScreen::EnterPage(float step)
{
    const int slot = SlotOfPage(m_nPage);
    const bool online = m_nPage == StartPage_Lobby || m_nPage == StartPage_Room;
    switch (m_nPhase)
    {
    case StartPhase_Begin:
        m_nPhase = StartPhase_Enter;
        break;
    case StartPhase_Enter:
        if (StepPageTrack(0, 3, step))
            m_nPhase = StartPhase_Open;
        break;
    case StartPhase_Open:
        if (StepPageTrack(1, 5, step))
            m_nPhase = StartPhase_Project;
        break;
    case StartPhase_Project:
        if (StepPageTrack(2, 6, step))
        {
            m_nPhase = StartPhase_Active;
            OnPageProjected();
        }
        break;
    case StartPhase_Active:
        IdleAnimation(step);
        break;
    case StartPhase_Leave:
        m_nIdleAnim = 0;
        if (slot == NO_RECORD || StepPageTrack(PageModel(slot).m_End, 4, step))
            m_nPhase = StartPhase_Close;
        break;
    case StartPhase_Close:
        if (online || slot == NO_RECORD || StepPageTrack(PageModel(slot).m_Turn, 4, step))
        {
            m_nPhase = StartPhase_Switch;
            if (m_nTargetPage == StartPage_Options)
            {
                m_nPage = StartPage_Options;
                m_nPhase = StartPhase_Options;
                if (cVellocScreen* options = cVelloc::Get()->FindScreen("Options"))
                    options->Activate();
                if (cDynamicModel* main = GetPageModel(StartPage_Main))
                    main->SetHidden(true);
            }
        }
        break;
    case StartPhase_Switch:
        SwitchPage();
        break;
    default:
        break;
    }
}

void cStartScreen::IdleAnimation(float step)
{
    const int slot = SlotOfPage(m_nPage);
    cDynamicModel* model = GetPageModel(m_nPage);
    if (slot == NO_RECORD || !model || m_nPage == StartPage_Lobby || m_nPage == StartPage_Room)
        return;
    const sPageModel& page = PageModel(slot);
    std::span<cInterfaceTrack> tracks = GetPageTracks(m_nPage);
    switch (m_nIdleAnim)
    {
    case 0:
        // Decoration only: the C library's generator, never one of the game's channels.
        m_nIdleAnim = std::rand() % IDLE_CHOICES;
        break;
    case 1:
    case 2:
    {
        const int record = m_nIdleAnim == 1 ? page.m_Float : page.m_Probe;
        if (StepPageTrack(record, 4, step))
        {
            m_nIdleAnim = 0;
            tracks[record].m_Time = 0;
        }
        break;
    }
    default:
    {
        const float percent = m_nIdleAnim == 3 || m_nIdleAnim == 5 ? 100.0f : 0.0f;
        cGuiHelper::SetTrackPercent(*model, "flare_felso", percent);
        cGuiHelper::SetTrackPercent(*model, "flare_also", percent);
        m_nIdleAnim = 1;
        break;
    }
    }
}

void cStartScreen::SwitchPage()
{
    if (m_nPage != StartPage_Lobby && m_nPage != StartPage_Room)
        if (cDynamicModel* model = GetPageModel(m_nPage))
        {
            cGuiHelper::SetTrackPercent(*model, "flare_felso", 0);
            cGuiHelper::SetTrackPercent(*model, "flare_also", 0);
        }
    m_nPage = m_nTargetPage;
    ResetPageTracks();
    m_nPhase = StartPhase_Open;
    if (m_nPage == StartPage_MPSetup)
        cMPSetupScreen::Get().Open(m_nMPSetupMode);
}

void cStartScreen::OnPageProjected()
{
    if (m_nPage == StartPage_Lobby)
        LobbyShow(true);
    else if (m_nPage == StartPage_Room)
        RoomShow(true);
    else if (m_nPage == StartPage_Multiplayer && m_hOnline && m_hOnline->IsConnected())
        LeaveOnline();
}

void cStartScreen::OnActivate()
{
    // Back at the menu, nothing of an earlier campaign's missions is carried any more.
    cGameDataHolder::Get().ClearCarriedUnits();
    if (cChatScreen* chat = cChatScreen::GetIfExists())
        chat->Hide();
    LoadScenes();
    for (const std::unique_ptr<cDynamicModel>& model : m_apPageModels)
        if (model)
            model->SetHidden(true);

    BindHotKey<&cStartScreen::OnEscape>("Escape", EventKeyPressed);
    BindControl<&cStartScreen::OnSinglePlayer>("Button1", EventButtonPressed);
    BindControl<&cStartScreen::OnMultiplayer>("Button2", EventButtonPressed);
    BindControl<&cStartScreen::OnCreateServer>("CreateServerButton", EventButtonPressed);
    BindControl<&cStartScreen::OnJoin>("JoinButton", EventButtonPressed);
    BindControl<&cStartScreen::OnMultiplayerBack>("MultiplayerBackButton", EventButtonPressed);
    BindControl<&cStartScreen::OnJoinIP>("JoinIPButton", EventButtonPressed);
    BindControl<&cStartScreen::OnBackFromJoin>("BackFromJoinButton", EventButtonPressed);
    BindControl<&cStartScreen::OnStartOnline>("StartGamespyButton", EventButtonPressed);
    BindControl<&cStartScreen::OnOnlineNameEntered>("GameSpyNameField", EventValueChanged);
    BindControl<&cStartScreen::OnCover>("CoverButton", EventButtonPressed);
    BindControl<&cStartScreen::OnLobbyCreateGame>("btnLobbyCreateGame", EventButtonPressed);
    BindControl<&cStartScreen::OnLobbyJoinGame>("btnLobbyJoinGame", EventButtonPressed);
    BindControl<&cStartScreen::OnLobbyRefresh>("btnLobbyRefresh", EventButtonPressed);
    BindControl<&cStartScreen::OnLobbyBack>("btnLobbyBack", EventButtonPressed);
    BindControl<&cStartScreen::OnLobbyGameList>("lstLobbyGames", EventButtonPressed);
    BindControl<&cStartScreen::OnLobbyChatEntered>("edtLobbyChat", EventValueChanged);
    // The chat fields hold the keyboard on their pages, and a focused field takes the hot keys' Escape.
    BindControl<&cStartScreen::OnEscape>("edtLobbyChat", EventEscape);
    BindControl<&cStartScreen::OnRoomReady>("btnRoomReady", EventButtonPressed);
    BindControl<&cStartScreen::OnRoomStart>("btnRoomStart", EventButtonPressed);
    BindControl<&cStartScreen::OnRoomBack>("btnRoomBack", EventButtonPressed);
    BindControl<&cStartScreen::OnRoomChatEntered>("edtRoomChat", EventValueChanged);
    BindControl<&cStartScreen::OnEscape>("edtRoomChat", EventEscape);
    BindControl<&cStartScreen::OnAddressFocus>("IPAddress", EventFocusGained);
    for (int row = 0; row < ADDRESS_ROWS; ++row)
        BindControl<&cStartScreen::OnLanGame>("IpLstButton" + std::to_string(row), EventButtonPressed, row);
    BindControl<&cStartScreen::OnLanBarMoved>("IpLstBar", EventValueChanged);
    BindControl<&cStartScreen::OnOptions>("Button3", EventButtonPressed);
    BindControl<&cStartScreen::OnCredits>("Button4", EventButtonPressed);
    BindControl<&cStartScreen::OnQuit>("Button5", EventButtonPressed);
    BindHotKey<&cStartScreen::OnShowMouseAreas>("ShowMouseAreas", EventKeyPressed);
    BindControl<&cStartScreen::OnDraw>("Draw", EventDraw);
    m_pLevelCatalogue = nullptr;
    HideAllPageControls();
    for (const char* name : {"GameSpyNameImage", "GameSpyNameField", "GameSpyNameLabel", "CoverButton"})
        SetControlVisible(name, false);
    for (const char* logo : ONLINE_LOGOS)
        SetControlVisible(logo, false);
    LobbyShow(false);
    RoomShow(false);

    if (cDDEOptionsLink* link = cDDEOptionsLink::Get())
        link->StartServer();
    AnimTimerServer().Add(MakeCallback<&cStartScreen::Refresh>(this), CHANNEL_ANIM_60HZ, 1, 1.0f);
    AnimTimerServer().Add(MakeCallback<&cStartScreen::RefreshConnection>(this), CHANNEL_ANIM_5HZ, 1, 1.0f);
    AnimTimerServer().Add(MakeCallback<&cStartScreen::RefreshOnline>(this), CHANNEL_ANIM_100HZ, 1, 1.0f);
    m_nPhase = StartPhase_Begin;
    m_nIdleAnim = 0;
    m_nJoinDotTime = 0;
    RegisterNetworkCallbacks();
    NameTracks();
    StartDemoLevel();
    m_nPhase = StartPhase_Begin;

    m_nPage = ApplyCommandLine();
    if (m_nTargetPage == StartPage_MPSetup)
        m_nPage = StartPage_Main;
    m_nSetupMode = 1;
    m_nCampaignChoice = 2;
    cSoundServer::Get().PlayEffect(TITLE_SOUND, 100);
    cLanguageServer::Get().Load(ReadScreenItem("Language", "English"));
    GameUI().DeactivateScreen(GAME_SCREEN_STATISTICS);
}

void cStartScreen::LoadScenes()
{
    if (m_bScenesLoaded)
        return;
    m_bScenesLoaded = true;
    for (int slot = 0; slot < MODEL_PAGE_COUNT; ++slot)
    {
        const sPageModel& page = PageModel(slot);
        const CString file = slot == 1 && m_OnlineDisabled ? MULTIPLAYER_FILE_WITHOUT_ONLINE : page.m_File;
        // The pages of network play come with their screens; until then they have no model.
        if (!FileExists(file))
            continue;
        m_apPageModels[slot] = cBMODLoader::Load<cDynamicModel>(file);
        m_apPageModels[slot]->SetScene(m_Screen->m_Scene.get());
        m_apPageModels[slot]->SetScale({page.m_Scale, page.m_Scale, page.m_Scale});
    }
}

void cStartScreen::DestroyScenes()
{
    for (std::unique_ptr<cDynamicModel>& model : m_apPageModels)
        model.reset();
    m_bScenesLoaded = false;
}

void cStartScreen::NameTracks()
{
    for (int slot = 0; slot < MODEL_PAGE_COUNT; ++slot)
    {
        const sPageModel& page = PageModel(slot);
        int record = 0;
        for (const char* name : page.m_Tracks)
            m_aPageTracks[slot][record++] = cInterfaceTrack{.m_Name = name};
        cDynamicModel* model = m_apPageModels[slot].get();
        if (!model)
            continue;
        for (const char* name : {"bejon", "lebeg", "main_vetit"})
            cGuiHelper::SetTrackTime(*model, name, 0);
        for (const char* name : {"flare_felso", "flare_also"})
            cGuiHelper::SetTrackTime(*model, name, static_cast<int>(FIRST_POSE_TIME));
    }
}

void cStartScreen::StartDemoLevel()
{
    const CString level = ReadScreenItem("LevelDemo", DEFAULT_DEMO_LEVEL);
    cGame& game = cGame::Get();
    try
    {
        game.StartLevel(level, cWorld::GAME_MODE_DEMO, game.m_SinglePlayer, cGameDataHolder::Get().m_Difficulty, "");
        game.StartPlay();
    }
    catch (const std::exception& error)
    {
        // The menu works without its backdrop.
        WarningLog.Write("The demo level behind the start screen did not start: %s", error.what());
        return;
    }
    // The demo never ends in victory or defeat.
    game.m_LevelInPlay = false;
    GameUI().ActivateScreen(GAME_SCREEN_VIEWPORT);

    cCameraAnimator& animator = cCameraAnimator::Get();
    animator.m_ShowCursor = true;
    animator.Play(DEMO_CAMERA_PATH, true, false, false);
    animator.m_ShowCursor = false;
}

void cStartScreen::OnDeactivate()
{
    cCameraAnimator::Get().Stop();
    cGame::Get().CloseWorld();
    AnimTimerServer().RemoveAll(this);
    if (cDDEOptionsLink* link = cDDEOptionsLink::Get())
        link->StopServer();
    DestroyScenes();
}

void cStartScreen::OnDraw()
{
    if (ViewModes().m_MissionEndShown)
        GameUI().DeactivateScreen(GAME_SCREEN_WIN);
    if (cMusicServer* music = cMusicServer::GetIfExists())
        music->m_Running = true;
    for (const char* logo : ONLINE_LOGOS)
        SetControlVisible(logo, false);
    if (m_nPhase != StartPhase_Active)
        return;

    ClearHighlights();
    ShowOnlineLogo();
    const int slot = SlotOfPage(m_nPage);
    cDynamicModel* model = GetPageModel(m_nPage);
    if (slot == NO_RECORD || !model)
        return;
    const tVec2<float>& mouse = MouseState().m_Position;
    const cVellocControl* under = m_Screen->GetControlAt(static_cast<int>(mouse.x), static_cast<int>(mouse.y));
    if (!under)
        return;
    const sPageModel& page = PageModel(slot);
    auto highlight = page.m_Highlights.begin();
    for (std::string_view button : page.m_Buttons)
    {
        const bool offline = button == "StartGamespyButton" && m_OnlineDisabled;
        if (!offline && FindControl(button) == under)
            cGuiHelper::SetTrackPercent(*model, *highlight, 100);
        ++highlight;
    }
}

void cStartScreen::ShowOnlineLogo() const
{
    if (m_nPage == StartPage_Multiplayer && !m_OnlineDisabled)
        SetControlVisible(ONLINE_LOGOS[2], true);
    else if (m_nPage == StartPage_Lobby)
        SetControlVisible(ONLINE_LOGOS[0], true);
    else if (m_nPage == StartPage_Room)
        SetControlVisible(ONLINE_LOGOS[1], true);
}

void cStartScreen::OnEscape()
{
    // The online name prompt is answered with Enter; Escape leaves nothing while it is open.
    if (const cVellocControl* prompt = FindControl("GameSpyNameImage"); prompt && prompt->m_bVisible)
        return;
    switch (m_nPage)
    {
    case StartPage_Credits:
        cCreditsScreen::Get().Skip();
        break;
    case StartPage_MPSetup:
        cMPSetupScreen::Get().Close();
        // A skirmish was set up from the main menu, so it returns there rather than to the network page.
        ReturnToPage(m_nMPSetupMode == MPSetup_Skirmish ? StartPage_Main : StartPage_Multiplayer);
        break;
    case StartPage_Multiplayer:
        OnMultiplayerBack();
        break;
    case StartPage_Join:
        OnBackFromJoin();
        break;
    case StartPage_Lobby:
        OnLobbyBack();
        break;
    case StartPage_Room:
        OnRoomBack();
        break;
    default:
        break;
    }
}

void cStartScreen::OnConsoleEntered()
{
    auto* field = KindCast<cVellocEditField>(m_pConsoleField);
    if (!field)
        return;
    cChatScreen::Get().RunConsoleCommand(field->GetText());
    field->SetText("");
}

void cStartScreen::OnShowMouseAreas()
{
    cVelloc::Get()->m_ShowMouseAreas = !cVelloc::Get()->m_ShowMouseAreas;
}

void cStartScreen::OnSinglePlayer()
{
    HostSession(false, true);
}

void cStartScreen::OnOptions()
{
    ClearHighlights();
    m_nPhase = StartPhase_Leave;
    m_nTargetPage = StartPage_Options;
}

void cStartScreen::OnCredits()
{
    m_nPhase = StartPhase_Leave;
    m_nTargetPage = StartPage_Credits;
    ClearHighlights();
}

void cStartScreen::OnQuit()
{
    ClearHighlights();
    cMessageScreen::Get().Show("#iC_OPT_39#", cMessageScreen::KIND_YES_NO,
                               [this](int answer) { OnQuitAnswer(answer); });
}

void cStartScreen::OnQuitAnswer(int answer)
{
    if (answer != cMessageScreen::RESULT_YES)
        return;
    cGame::Get().Shutdown();
    if (m_Quit)
        m_Quit();
}

void cStartScreen::OnCreateServer()
{
    if (m_nPhase == StartPhase_Active)
        HostSession(true, false);
}

void cStartScreen::OnMultiplayerBack()
{
    if (m_nPhase != StartPhase_Active)
        return;
    m_nPhase = StartPhase_Leave;
    m_nTargetPage = StartPage_Main;
    ClearHighlights();
}
