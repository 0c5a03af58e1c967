#include "game/GUI/Options/OptionsScreen.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Network/Messages/Kp5ClientInfo.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Sound/SoundServer.h"
#include "COMMON/Sound/Volume.h"
#include "COMMON/System/File.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocHorizontalScrollBar.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocPopupMenu.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocEvents.h"
#include "game/GUI/ChatScreen.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/MessagesScreen.h"
#include "game/GUI/Start/StartScreen.h"
#include "game/GUI/StatScreen.h"
#include "game/GUI/WinScreen.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"
#include "game/Settings/Options.h"

#include <utility>

namespace
{
constexpr const char* TRACK_NAMES[cOptionsScreen::TRACK_COUNT] = {
    "bejon",      "kinyilik", "main_vetit", "load_save_aktiv", "graphics_aktiv",  "sound_aktiv",    "general_aktiv",
    "back_aktiv", "end",      "load_aktiv", "save_aktiv",      "loadfield_bejon", "gfxfield_bejon",
};

/// The model's tracks that light the menu and the exit button, by cOptionsScreen::eLight.
constexpr const char* LIGHT_TRACK_NAMES[] = {"menu_light", "exit_light"};

/// Track units a second: the refresh steps at 60 a second by the frame time times these two.
constexpr float TRACK_STEP_SCALE = 1200.0F;
constexpr float TRACK_STEP_FACTOR = 8.0F;
constexpr float SOUND_VOLUME = 100;
constexpr const char* OPEN_SOUND = "OPTIONS_SCREEN";
constexpr const char* CLOSE_SOUND = "OPTIONS_SCREEN_BACK";
constexpr const char* EFFECT_TEST_FILE = "sound/screens/Button-01.wav";
constexpr const char* SPEECH_TEST_SOUND = "OptionScreen_VoiceTest";
constexpr int SPEECH_TEST_FLAGS = 2;

void PlaySound(const char* name)
{
    if (cSoundServer* sounds = cSoundServer::GetIfExists())
        sounds->PlayEffect(name, SOUND_VOLUME);
}

template <class Screen> bool IsShown()
{
    const Screen* screen = Screen::GetIfExists();
    return screen && screen->IsActive();
}
} // namespace

cOptionsScreen::cOptionsScreen() : cGameScreen("Options")
{
    BindScreen<&cOptionsScreen::OnActivate>(EventActivate);
    BindScreen<&cOptionsScreen::OnDeactivate>(EventDeactivate);
    BindScreen<&cOptionsScreen::OnCloseRequest>(EventScreenSwitch);
    BuildValueLists();
    FindPageControls();
}

cOptionsScreen::~cOptionsScreen()
{
    AnimTimerServer().RemoveAll(this);
}

void cOptionsScreen::BuildValueLists()
{
    m_aDifficultyTexts = {"#iC_OPT_01#", "#iNEW_C_OPT_02#", "#iC_OPT_03#"};
    m_aTooltipDelayTexts = {"#iC_OPT_11#", "#iDELAY_1#", "#iDELAY_2#", "#iC_OPT_28#"};
    m_aReverseMouseTexts = {"#iC_OPT_07#", "#iNEW_C_OPT_08#", "#iNEW_C_OPT_09#", "#iNEW_C_OPT_10#"};
    m_aRandomEventTexts = {"#iC_OPT_11#", "#iC_OPT_12#", "#iC_OPT_13#", "#iC_OPT_14#"};
    m_aAutoSaveTexts = {"#iC_OPT_11#", "#iNEW_C_OPT_66#", "#iNEW_C_OPT_67#", "#iNEW_C_OPT_68#", "#iNEW_C_OPT_69#"};
    m_aFilteringTexts = {"#iC_OPT_15#", "#iC_OPT_16#", "#iC_OPT_17#", "#iC_OPT_18#"};
    m_aTextureSizeTexts = {"#iC_OPT_25#", "#iC_OPT_26#", "#iC_OPT_27#"};
    m_aLodTexts = {"#iC_OPT_25#", "#iC_OPT_26#", "#iC_OPT_27#"};
    m_aMaterialLodTexts = {"#iC_OPT_25#", "#iNEW_C_OPT_05#", "#iNEW_C_OPT_06#"};
    m_aParticleTexts = {"#iC_OPT_31#", "#iC_OPT_32#", "#iC_OPT_33#", "#iC_OPT_34#"};

    std::vector<cDisplayMode> offered;
    cGfxApi::EnumDisplayModes(offered);
    for (const cDisplayMode& mode : offered)
    {
        const bool format = mode.Format == ePixelFormat::X8R8G8B8 || mode.Format == ePixelFormat::A2B10G10R10;
        const bool size = mode.Width >= 800 && mode.Width <= 1600 && mode.Height >= 600 && mode.Height <= 1200 &&
                          static_cast<float>(mode.Width) / static_cast<float>(mode.Height) == 4.0F / 3.0F;
        const bool known = std::ranges::any_of(m_aDisplayModes, [&](const cDisplayMode& other) {
            return other.Width == mode.Width && other.Height == mode.Height && other.Format == mode.Format;
        });
        if (format && size && !known)
            m_aDisplayModes.push_back(mode);
    }
    for (const cDisplayMode& mode : m_aDisplayModes)
        m_aResolutionTexts.push_back(CStringFormat("%dx%dx24", mode.Width, mode.Height));

    cGfxApi::EnumMultiSampleTypes(m_aMultiSampleTypes);
    m_aAntialiasingTexts = {"#iC_OPT_28#"};
    for (const auto& [type, text] :
         {std::pair{2, "#iC_OPT_29#"}, std::pair{3, "Quincunx"}, std::pair{4, "#iC_OPT_30#"}, std::pair{16, "Glyph"}})
        for (int accepted : m_aMultiSampleTypes)
            if (accepted == type)
                m_aAntialiasingTexts.emplace_back(text);
}

void cOptionsScreen::OnActivate()
{
    cOptions& options = cOptions::Get();
    options.Load(false);
    ApplyGraphicsPage(false);
    ApplyGeneralPage(false);
    if (cChatScreen* chat = cChatScreen::GetIfExists())
        chat->Hide();
    BindControls();
    if (m_pDefaultsButton)
        m_pDefaultsButton->Hide();
    if (m_pDefaultsText)
        m_pDefaultsText->Hide();

    m_bOpening = true;
    m_bClosing = m_bClosed = m_bEnterDone = m_bUnfoldDone = m_bProjectDone = false;
    ResetTracks();
    m_nPage = OptionsPage_None;
    m_strSaveFolder = "Save/";
    UpdatePageControls();
    AnimTimerServer().Add(MakeCallback<&cOptionsScreen::RefreshAnimation>(this), CHANNEL_ANIM_60HZ, 1, 1.0F);

    m_bFromStartScreen = IsShown<cStartScreen>();
    m_bFromWinScreen = IsShown<cWinScreen>();
    EmptySaveNameField();
    if (m_pSaveNameField)
        m_pSaveNameField->Hide();
    SetStatus("");

    cGame* game = cGame::GetIfExists();
    if (game && cGame::IsSinglePlayer() && !m_bFromStartScreen)
        game->Freeze();
    if (!m_bFromStartScreen)
        if (cMessagesScreen* messages = cMessagesScreen::GetIfExists())
            messages->PauseSpeech();
    if (m_bFromStartScreen)
    {
        if (cModel* model = m_Screen->GetModel())
            cGuiHelper::SetTrackPercent(*model, TRACK_NAMES[TRACK_ENTER], 100);
        m_bEnterDone = true;
    }
    if (m_pFakeText)
        m_pFakeText->Hide();
    m_bEnteringSaveName = false;
    m_bUserSaveSelected = false;
    SetSlidersFromOptions();
    ClosePopupLeftOpen();
    m_strTypedSaveName.Empty();
    PlaySound(OPEN_SOUND);

    // A test sound that is not there only leaves its slider silent.
    if (FileExists(EFFECT_TEST_FILE))
        m_pEffectTestSound = tSoundHandle<cSoundEffect>::Create(
            CString(EFFECT_TEST_FILE), static_cast<int>(options.EffectVolume), 0, 0, CString(SOUND_CATEGORY_EFFECT));
    const CString speech = cSoundServer::GetIfExists() ? cSoundServer::Get().GetFirstFile(SPEECH_TEST_SOUND) : "";
    if (!speech.IsEmpty() && FileExists(speech))
        m_pSpeechTestSound = tSoundHandle<cSoundEffect>::Create(speech, static_cast<int>(options.SpeechVolume),
                                                                SPEECH_TEST_FLAGS, 0, CString(SOUND_CATEGORY_SPEECH));
}

void cOptionsScreen::BindControls()
{
    BindHotKey<&cOptionsScreen::OnEscape>("Escape", EventKeyReleased);
    BindControl<&cOptionsScreen::OnDraw>("Draw", EventDraw);
    BindControl<&cOptionsScreen::ShowLoadSavePage>("Button1", EventButtonPressed);
    BindControl<&cOptionsScreen::ShowGraphicsPage>("Button2", EventButtonPressed);
    BindControl<&cOptionsScreen::ShowSoundPage>("Button3", EventButtonPressed);
    BindControl<&cOptionsScreen::ShowGeneralPage>("Button4", EventButtonPressed);
    BindControl<&cOptionsScreen::OnBack>("Button5", EventButtonPressed);
    BindControl<&cOptionsScreen::OnLoadButton>("Button6", EventButtonPressed);
    BindControl<&cOptionsScreen::OnSaveButton>("Button7", EventButtonPressed);
    BindControl<&cOptionsScreen::OnExitGameButton>("Button8", EventButtonPressed);
    BindControl<&cOptionsScreen::OnDeleteButton>("Button9", EventButtonPressed);
    BindControl<&cOptionsScreen::OnDefaultsButton>("DefaultsButton", EventButtonPressed);
    BindControl<&cOptionsScreen::OnSaveListClick>("SaveFiles", EventButtonPressed);
    BindControl<&cOptionsScreen::OnSaveFieldCommit>("SaveField", EventValueChanged);
    BindControl<&cOptionsScreen::OnSaveFieldFocusLost>("SaveField", EventFocusLost);
    // While the field has the keyboard, its own Escape stands for the screen's.
    BindControl<&cOptionsScreen::CancelSaveNameEntry>("SaveField", EventEscape);
    BindControl<&cOptionsScreen::OnMusicSlider>("ScrollBar2", EventValueChanged);
    BindControl<&cOptionsScreen::OnEffectSlider>("ScrollBar3", EventValueChanged);
    BindControl<&cOptionsScreen::OnSpeechSlider>("ScrollBar4", EventValueChanged);
    BindControl<&cOptionsScreen::OnGammaSlider>("GammaScrollBar", EventValueChanged);
    for (int row = 1; row <= GRAPHICS_ROWS; ++row)
        BindControl<&cOptionsScreen::OpenGraphicsPopup>(CStringFormat("GfxText%dButton", row).Str(), EventButtonPressed,
                                                        row);
    for (int row = 1; row <= GENERAL_ROWS; ++row)
        BindControl<&cOptionsScreen::OpenGeneralPopup>(CStringFormat("GameText%dButton", row).Str(), EventButtonPressed,
                                                       row);
}

void cOptionsScreen::ResetTracks()
{
    cModel* model = m_Screen ? m_Screen->GetModel() : nullptr;
    for (size_t i = 0; i < m_aTracks.size(); ++i)
        m_aTracks[i] = cInterfaceTrack{.m_Name = TRACK_NAMES[i]};
    for (size_t i = 0; i < m_aLightTracks.size(); ++i)
        m_aLightTracks[i] = cInterfaceTrack{.m_Name = LIGHT_TRACK_NAMES[i]};
    if (!model)
        return;
    // The last visit folded the frame away and may have left a field open: every track back to its start.
    for (int track : {TRACK_END, TRACK_LOAD_FIELD, TRACK_SETTINGS_FIELD, TRACK_UNFOLD, TRACK_ENTER})
        cGuiHelper::SetTrackTime(*model, TRACK_NAMES[track], 0);
}

void cOptionsScreen::ClosePopupLeftOpen()
{
    if (!m_pPopup)
        return;
    if (m_pPopup->IsOpen())
    {
        // Its handler runs with no page shown, and so applies nothing.
        m_pPopup->Close();
        m_pPopup->m_Events.Fire(EventMenuClosed);
    }
    m_pPopup->m_bEnabled = false;
    if (cVelloc* velloc = cVelloc::Get())
        velloc->ForgetControl(m_pPopup);
    BindControl<&cOptionsScreen::OnPopupClosed>("ThePopUp", EventMenuClosed);
}

bool cOptionsScreen::StepOpening(cModel& model, float step)
{
    auto stepTrack = [&](int record, float factor) {
        cInterfaceTrack& track = m_aTracks[static_cast<size_t>(record)];
        return cGuiHelper::StepTrack(model, track.m_Name, track.m_Time, factor * step, false);
    };
    if (!m_bEnterDone)
        m_bEnterDone = stepTrack(TRACK_ENTER, 2);
    else if (!m_bUnfoldDone)
        m_bUnfoldDone = stepTrack(TRACK_UNFOLD, 2);
    else if (!m_bProjectDone)
        m_bProjectDone = stepTrack(TRACK_PROJECT, 1);
    return m_bProjectDone;
}

uint32_t cOptionsScreen::RefreshAnimation()
{
    const float step = AnimTimerServer().GetFrameTime() * TRACK_STEP_SCALE * TRACK_STEP_FACTOR;
    cModel* model = m_Screen ? m_Screen->GetModel() : nullptr;
    if (m_bOpening)
    {
        // Without a model there is nothing to watch: the page opens at once.
        const bool opened = !model || StepOpening(*model, step);
        // The opening lights only what the page will show.
        for (int light = 0; light < LIGHT_COUNT; ++light)
            m_LightsOn[static_cast<size_t>(light)] = IsLightWanted(light);
        if (model)
            KeepLightsOut(*model);
        if (opened)
        {
            m_bEnterDone = m_bUnfoldDone = m_bProjectDone = true;
            m_bOpening = false;
            if (model)
                SettleLights(*model);
            ShowLoadSavePage();
        }
    }
    else if (m_bClosing)
    {
        cInterfaceTrack& end = m_aTracks[TRACK_END];
        if (!model || cGuiHelper::StepTrack(*model, end.m_Name, end.m_Time, step, false))
        {
            m_bClosing = false;
            m_bClosed = true;
        }
        if (model)
            KeepLightsOut(*model);
    }
    else if (model && !m_bClosed)
    {
        FollowLights(*model);
        cGuiHelper::UpdateTracks(m_aLightTracks, step);
    }
    cGuiHelper::UpdateTracks(m_aTracks, step);
    m_fClickFrames += 1.0F;
    return TIMER_KEEP;
}

void cOptionsScreen::KeepLightsOut(cModel& model) const
{
    for (size_t light = 0; light < m_aLightTracks.size(); ++light)
        if (!m_LightsOn[light])
            cGuiHelper::SetTrackTime(model, m_aLightTracks[light].m_Name, 0);
}

void cOptionsScreen::SettleLights(cModel& model)
{
    for (size_t light = 0; light < m_aLightTracks.size(); ++light)
    {
        cInterfaceTrack& track = m_aLightTracks[light];
        track.m_Model = &model;
        track.m_Mode = cInterfaceTrack::IDLE;
        track.m_Time = m_LightsOn[light] ? cGuiHelper::GetTrackLength(model, track.m_Name) : 0;
    }
}

void cOptionsScreen::FollowLights(cModel& model)
{
    for (int light = 0; light < LIGHT_COUNT; ++light)
    {
        const bool wanted = IsLightWanted(light);
        if (std::exchange(m_LightsOn[static_cast<size_t>(light)], wanted) == wanted)
            continue;
        const uint32_t direction = wanted ? cInterfaceTrack::FORWARD : cInterfaceTrack::BACKWARD;
        cGuiHelper::SetTrack(m_aLightTracks, &model, light, direction | cInterfaceTrack::KEEP_TIME, 1);
    }
}

void cOptionsScreen::ShowLoadSavePage()
{
    if (m_nPage == OptionsPage_LoadSave)
        return;
    LeavePage();
    StartSlide(TRACK_LOAD_FIELD, cInterfaceTrack::FORWARD);
    m_nPage = OptionsPage_LoadSave;
    try
    {
        FillSaveList();
    }
    catch (const std::exception& error)
    {
        SetStatus(CString(STATUS_COLOUR) + error.what());
    }
    if (m_pSaveList)
        m_pSaveList->m_Cursor = m_nSaveLine < m_pSaveList->GetLineCount() ? m_nSaveLine : cVellocListBox::NO_LINE;
}

void cOptionsScreen::ShowGraphicsPage()
{
    if (m_nPage == OptionsPage_Graphics)
        return;
    LeavePage();
    m_nPage = OptionsPage_Graphics;
    StartSlide(TRACK_SETTINGS_FIELD, cInterfaceTrack::FORWARD);
}

void cOptionsScreen::ShowSoundPage()
{
    if (m_nPage == OptionsPage_Sound)
        return;
    LeavePage();
    m_nPage = OptionsPage_Sound;
    StartSlide(TRACK_SETTINGS_FIELD, cInterfaceTrack::FORWARD);
}

void cOptionsScreen::ShowGeneralPage()
{
    if (m_nPage == OptionsPage_General)
        return;
    LeavePage();
    m_nPage = OptionsPage_General;
    StartSlide(TRACK_SETTINGS_FIELD, cInterfaceTrack::FORWARD);
}

void cOptionsScreen::StartSlide(int record, uint32_t mode)
{
    // Without a model there is nothing to slide, and the page's controls show at once.
    if (cModel* model = m_Screen ? m_Screen->GetModel() : nullptr)
        cGuiHelper::SetTrack(m_aTracks, model, record, mode, 1);
}

void cOptionsScreen::LeavePage()
{
    const uint32_t backward = cInterfaceTrack::BACKWARD | cInterfaceTrack::KEEP_TIME;
    switch (m_nPage)
    {
    case OptionsPage_LoadSave:
        EmptySaveNameField();
        StartSlide(TRACK_LOAD_FIELD, backward);
        StoreSaveLineStart();
        break;
    case OptionsPage_Graphics:
    case OptionsPage_Sound:
    case OptionsPage_General:
        StartSlide(TRACK_SETTINGS_FIELD, backward);
        break;
    default:
        break;
    }
}

void cOptionsScreen::StoreSaveLineStart() const
{
    if (m_pSaveList)
        cOptions::Get().SaveLineStart = m_pSaveList->m_TopLine;
}

void cOptionsScreen::OnEscape()
{
    if (m_bEnteringSaveName)
        CancelSaveNameEntry();
    else
        OnBack();
}

void cOptionsScreen::OnBack()
{
    if (m_nPage == OptionsPage_LoadSave)
        StoreSaveLineStart();
    if (m_bFromWinScreen)
    {
        if (cGame* game = cGame::GetIfExists())
            game->SetExitGameNeed(cGame::EXIT_TO_MENU, false);
        return;
    }
    if (!m_bOpening && !m_bClosing && !m_bClosed && m_Screen)
        m_Screen->FireSwitchEvent();
}

void cOptionsScreen::OnCloseRequest()
{
    if (m_bClosed)
        return;
    m_bClosing = true;
    LeavePage();
    m_nPage = OptionsPage_None;
    PlaySound(CLOSE_SOUND);
}

void cOptionsScreen::OnDraw()
{
    UpdatePageControls();
    if (m_bClosed)
        Close(true);
}

void cOptionsScreen::Close(bool removeRefresh)
{
    if (m_bFromStartScreen)
    {
        if (cStartScreen* start = cStartScreen::GetIfExists())
            start->ReturnFromOptions();
    }
    else
        cGuiHelper::Get().RequestScreenDeferred(SCREEN_STARMAP);
    if (removeRefresh)
        AnimTimerServer().RemoveAll(this);
    if (m_Screen && m_Screen->m_Active)
        m_Screen->Deactivate();
}

void cOptionsScreen::OnDeactivate()
{
    cOptions::Get().Save(true);
    if (cMessagesScreen* messages = cMessagesScreen::GetIfExists())
        messages->ResumeSpeech();
    cGame* game = cGame::GetIfExists();
    if (game && cGame::IsSinglePlayer() && !m_bFromStartScreen)
        game->Unfreeze();
    AnimTimerServer().RemoveAll(this);
    for (tSoundHandle<cSoundEffect>* sound : {&m_pEffectTestSound, &m_pSpeechTestSound})
    {
        if (*sound)
            (*sound)->Stop();
        *sound = {};
    }
}

void cOptionsScreen::OnExitGameButton()
{
    const cMPApi& api = cMPApi::Get();
    const bool network = !cGame::IsSinglePlayer();
    const CString text = network && api.IsServer() && api.GetNetPlayerCount() > 1
                             ? "#acenter##iC_OPT_36# #iC_OPT_37# #iC_OPT_38#"
                             : "#acenter##iC_OPT_38#";
    cMessageScreen::Get().Show(text, cMessageScreen::KIND_YES_NO, [this](int answer) { OnExitGameAnswer(answer); });
}

void cOptionsScreen::OnExitGameAnswer(int answer)
{
    if (answer != cMessageScreen::RESULT_YES)
        return;
    cMPApi& api = cMPApi::Get();
    if (!cGame::IsSinglePlayer())
    {
        // The others learn of the leave from the message, whose return opens the statistics here. Frames that have
        // stopped coming would never bring it back, so then this machine goes alone.
        cKp5ClientInfo own;
        if (!api.IsFrameOverdue() && api.GetOwnClientInfo(own))
        {
            api.Send(MakeRef<cExitGame>(static_cast<int8_t>(own.m_nClientID), own.m_nEmpire, own.m_bHost));
            OnCloseRequest();
        }
        else
            cStatScreen::Get().Open(cStatScreen::EXIT_TO_MENU);
        return;
    }
    if (cWorld* world = cWorld::GetIfExists())
        world->OnLose("");
}
