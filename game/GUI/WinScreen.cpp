#include "game/GUI/WinScreen.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/System/File.h"
#include "COMMON/Velloc/Controls/VellocImage.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/GUI/GameSituation.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/StatScreen.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/ViewModes.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"
#include "game/Settings/Options.h"

namespace
{
constexpr const char* BUTTONS_AND_IMAGES[] = {"Ok",      "ImageLoad",     "ImageRestart", "ImageExit",
                                              "Button1", "ButtonRestart", "ButtonLoad",   "ButtonExit"};
constexpr const char* PICTURES[] = {"HatterWin", "HatterLoose", "HatterBrief"};
constexpr tVec2<float> RESULT_CONTINUE = {331, 440};
constexpr tVec2<float> BRIEFING_CONTINUE = {331, 500};
constexpr double REFRESH_STEP = 1.0 / 30.0;

bool IsLoseMode(int mode)
{
    return mode == cWinScreen::MODE_LOST_FROZEN || mode == cWinScreen::MODE_LOST;
}

bool IsNetworkSession()
{
    return cGame::Exists() && cGame::Get().IsNetworkSession();
}
} // namespace

cWinScreen::cWinScreen() : cGameScreen("Win"), m_VoiceChooser(std::random_device{}())
{
    BindScreen<&cWinScreen::OnActivate>(EventActivate);
    BindScreen<&cWinScreen::OnDeactivate>(EventDeactivate);
    BindScreen<&cWinScreen::OnNothing>(EventScreenSwitch);
    BindScreen<&cWinScreen::OnWorldDestroyed>(EventWorldDestroyed);
    BindHotKey<&cWinScreen::OnEnterKey>("Enter", EventKeyHeld);
    BindControl<&cWinScreen::OnContinue>("Button1", EventButtonReleased);
    BindControl<&cWinScreen::OnRestart>("ButtonRestart", EventButtonReleased);
    BindControl<&cWinScreen::OnLoad>("ButtonLoad", EventButtonReleased);
    BindControl<&cWinScreen::OnExit>("ButtonExit", EventButtonReleased);
    RequireControl("Draw");
    RequireControl<cVellocText>("Text");
    RequireControl<cVellocText>("BriefText");
    for (const char* name : {"Ok", "ImageLoad", "ImageRestart", "ImageExit"})
        RequireControl<cVellocImage>(name);
    for (const char* name : PICTURES)
        RequireControl<cVellocImage>(name);
}

CString cWinScreen::FormatTimeLine(int missionSeconds, int gameSeconds)
{
    const auto split = [](int seconds) {
        const int hours = static_cast<int>(seconds / 3600.0);
        const int minutes = static_cast<int>((seconds - hours * 3600) / 60.0);
        return std::array<int, 3>{hours, minutes, seconds % 60};
    };
    const auto m = split(missionSeconds);
    const auto g = split(gameSeconds);
    return CStringFormat("#b##b##acenter##iMISSION_TIME#: %02d:%02d:%02d#b##acenter##iGAME_TIME#: %02d:%02d:%02d", m[0],
                         m[1], m[2], g[0], g[1], g[2]);
}

void cWinScreen::ChooseSpeech(const std::vector<CString>& voices)
{
    m_SpeechFile.Empty();
    if (voices.empty())
        return;
    std::uniform_int_distribution<size_t> pick(0, voices.size() - 1);
    m_SpeechFile = voices[pick(m_VoiceChooser)];
}

void cWinScreen::SetResultText(int mode, const CString& messageId, cVellocScreen* covered,
                               cGameUIAnswerCallback callback)
{
    const cWorld* world = cWorld::GetIfExists();
    const int missionSeconds = world ? static_cast<int>(world->m_TimePassed) : 0;
    const int gameSeconds = static_cast<int>(cGameDataHolder::Get().m_CampaignTime);
    m_Callback = std::move(callback);
    m_CoveredScreen = covered;
    m_Mode = mode;
    m_MessageId = messageId;
    // A message that the table lacks still shows how long the level lasted, and speaks with no voice.
    m_Text.Empty();
    m_SpeechFile.Empty();
    if (const cMessageDef* message = cMessages::Get().FindDefinition(messageId))
    {
        m_Text = message->m_Text;
        ChooseSpeech(message->m_Voices);
    }
    m_Text += FormatTimeLine(missionSeconds, gameSeconds);
    Show(mode == MODE_WON_FROZEN || mode == MODE_LOST_FROZEN);
}

void cWinScreen::OpenBriefing(const CString& firstId, const CString& secondId, cVellocScreen* covered,
                              cGameUIAnswerCallback callback)
{
    m_MessageId = firstId;
    m_Text = "#c150,200,250,255#";
    m_SpeechFile.Empty();
    if (const cMessageDef* first = cMessages::Get().FindDefinition(firstId))
    {
        m_Text += first->m_Text;
        ChooseSpeech(first->m_Voices);
    }
    m_Text += "#b##b##cvkek#";
    if (const cMessageDef* second = cMessages::Get().FindDefinition(secondId))
        m_Text += second->m_Text;
    m_Callback = std::move(callback);
    m_CoveredScreen = covered;
    m_Mode = MODE_BRIEFING;
    Show(true);
}

void cWinScreen::HideButtons()
{
    for (const char* name : BUTTONS_AND_IMAGES)
        if (cVellocControl* control = m_Screen->FindControl(name))
            control->Hide();
}

void cWinScreen::Show(bool freeze)
{
    m_Open = true;
    cGameSituation::MissionEnd = IsLoseMode(m_Mode) ? eMissionEndScreen::Lost : eMissionEndScreen::Other;
    m_Screen->m_HotKeys.Enable("Enter");
    if (m_CoveredScreen)
        m_CoveredScreen->m_InputLock = true;
    m_Screen->Activate();
    HideButtons();
    for (const char* name : {"Button1", "ButtonLoad", "ButtonRestart", "ButtonExit"})
        if (cVellocControl* button = m_Screen->FindControl(name))
            button->GetArea().SetSize(m_ButtonSize.x, m_ButtonSize.y);
    auto* text = m_Screen->FindControl<cVellocText>("Text");
    auto* briefText = m_Screen->FindControl<cVellocText>("BriefText");
    if (text)
        text->Show();
    if (cVellocControl* veil = m_Screen->FindControl("Veil"))
        veil->Show();
    if (m_Mode >= MODE_WON_FROZEN && m_Mode <= MODE_BRIEFING)
    {
        const bool briefing = m_Mode == MODE_BRIEFING;
        m_ContinuePosition = briefing ? BRIEFING_CONTINUE : RESULT_CONTINUE;
        if (text)
            text->SetText(briefing ? CString() : m_Text);
        if (briefText)
            briefText->SetText(briefing ? m_Text : CString());
        const char* shown = briefing ? "HatterBrief" : IsLoseMode(m_Mode) ? "HatterLoose" : "HatterWin";
        for (const char* name : PICTURES)
            if (cVellocControl* picture = m_Screen->FindControl(name))
                CString(name) == shown ? picture->Show() : picture->Hide();
        for (const char* name : {"Ok", "Button1"})
            if (cVellocControl* control = m_Screen->FindControl(name))
                control->Show();
    }
    if (auto* ok = m_Screen->FindControl<cVellocImage>("Ok"))
        ok->SetPosition(m_ContinuePosition.x, m_ContinuePosition.y);
    if (cVellocControl* button = m_Screen->FindControl("Button1"))
        button->GetArea().SetPosition(m_ContinuePosition.x, m_ContinuePosition.y);
    m_Screen->InvalidateHitAreas();

    m_Speech = {};
    m_SpeechPending = false;
    if (!m_SpeechFile.IsEmpty())
    {
        if (!FileExists(m_SpeechFile))
            cGuiHelper::Get().AddSystemMessage("MP2 not found: " + m_SpeechFile, 0xFFFFFFFF, "");
        else
        {
            const int volume = static_cast<int>(cOptions::Get().SpeechVolume);
            m_Speech = tSoundHandle<cSoundEffect>::Create(m_SpeechFile, volume, SOUND_STREAMED, 0,
                                                          CString(SOUND_CATEGORY_SPEECH));
            m_SpeechPending = true;
        }
    }
    if (freeze && cGame::Exists())
        cGame::Get().Freeze();
}

void cWinScreen::OnActivate()
{
    ViewModes().m_MissionEndShown = true;
    BindControl<&cWinScreen::OnNothing>("Draw", EventDraw);
    AnimTimerServer().Add(MakeCallback<&cWinScreen::Refresh>(this), CHANNEL_ANIM_30HZ, 1, 1.0F);
    m_ShownTime = 0;
    cGuiHelper::Get().ClearSystemMessages();
    if (cStarmapScreen* map = cStarmapScreen::GetIfExists(); map && map->m_MouseMode == cStarmapScreen::MOUSE_BOX)
        map->SetMouseMode(cStarmapScreen::MOUSE_PLAIN);
}

void cWinScreen::OnDeactivate()
{
    ViewModes().m_MissionEndShown = false;
}

void cWinScreen::Refresh()
{
    m_ShownTime = static_cast<float>(m_ShownTime + REFRESH_STEP);
    if (m_Speech && m_SpeechPending)
    {
        m_Speech->Play();
        m_SpeechPending = false;
    }
}

void cWinScreen::OnEnterKey()
{
    if (IsLoseMode(m_Mode))
        OnExit();
    else
        OnContinue();
}

void cWinScreen::OnContinue()
{
    if (m_ShownTime < GUARD_TIME)
        return;
    const cWorld* world = cWorld::GetIfExists();
    // In a network game every machine leaves the screen in the same frame.
    if (IsNetworkSession() && m_Mode != MODE_BRIEFING && world && world->m_GameMode == cWorld::GAME_MODE_CAMPAIGN)
        cMPApi::Get().Send(MakeRef<cWinMessage>());
    else
        Choose(GAME_UI_OK, true);
}

void cWinScreen::OnRestart()
{
    if (m_ShownTime >= GUARD_TIME)
        Choose(GAME_UI_RESTART, true);
}

void cWinScreen::OnLoad()
{
    if (m_ShownTime >= GUARD_TIME)
        Choose(GAME_UI_LOAD, true);
}

void cWinScreen::OnExit()
{
    if (m_ShownTime >= GUARD_TIME)
        Choose(GAME_UI_EXIT, true);
}

void cWinScreen::Choose(int choice, bool withStatistics)
{
    if (!m_Open)
        return;
    m_Choice = choice;
    if (m_Mode == MODE_BRIEFING)
    {
        Finish();
        return;
    }
    HideButtons();
    // The veil that dims the star map goes too: the statistics are shown beneath this screen, and would lie under it.
    for (const char* name : {"HatterWin", "HatterLoose", "HatterBrief", "Text", "Veil"})
        if (cVellocControl* control = m_Screen->FindControl(name))
            control->Hide();
    if (cWorld* world = cWorld::GetIfExists())
        if (cEmpire* own = world->GetOwnEmpire())
            own->GetStatistics().SetPlayTimeText(static_cast<int>(world->m_TimePassed));
    if (!withStatistics)
    {
        Finish();
        return;
    }
    cStatScreen& statistics = cStatScreen::Get();
    if (!IsNetworkSession() || m_Mode == MODE_WON || statistics.GetWinnerCount() > 0)
    {
        // The statistics lie beneath this screen, which keeps its keys from them until it finishes.
        m_Screen->m_HotKeys.Disable("Enter");
        statistics.Open(cStatScreen::EXIT_TO_RESULT);
    }
    else
        Finish();
}

void cWinScreen::Finish()
{
    // The callback may open the screen again, which replaces the callback while it runs; a copy runs instead.
    if (const cGameUIAnswerCallback callback = m_Callback)
        callback(m_Choice);
    if (m_CoveredScreen)
        m_CoveredScreen->m_InputLock = false;
    if (m_Speech)
    {
        m_Speech->Stop();
        m_Speech = {};
    }
    if (m_Mode == MODE_BRIEFING && cGame::Exists())
        cGame::Get().Unfreeze();
    SetText(CString());
    m_Screen->Deactivate();
    AnimTimerServer().RemoveAll(this);
    m_CoveredScreen = nullptr;
    m_Open = false;
    cGameSituation::MissionEnd = eMissionEndScreen::None;
}

void cWinScreen::OnWorldDestroyed()
{
    // The callback belongs to the world that has gone.
    m_Callback = nullptr;
    if (m_Open)
        Finish();
}

void cWinScreen::SetText(const CString& text)
{
    m_Text = text;
    if (auto* control = m_Screen->FindControl<cVellocText>("Text"))
        control->SetText(m_Text);
}
