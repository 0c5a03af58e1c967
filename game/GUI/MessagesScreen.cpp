#include "game/GUI/MessagesScreen.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Scene/Lights/DirectionalLight.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/Sound/Music/MusicServer.h"
#include "COMMON/Sound/SoundEngine.h"
#include "COMMON/System/File.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/Velloc.h"
#include "game/GUI/DesignAreas/DesignAreas.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/Messages.h"
#include "game/MultiPlayer/Commands/HeroCommands.h"
#include "game/Settings/Options.h"

#include <fmt/printf.h>

namespace
{
/// Cosmetic draws of the window come from this channel, which the simulation never reads.
constexpr int COSMETIC_CHANNEL = 0;
/// The star map's decoration over the window's place, which plays while a message is up.
constexpr std::string_view DESIGN_AREA = "Messages1";
constexpr float OPEN_STEP = 4;
constexpr float MOUTH_STEP = 0.2f;
constexpr float SPEECH_CLOCK_STEP = 0.5f;
constexpr int LOUD_SAMPLE = 150;
constexpr float BLINK_CLOSED_BELOW = 1.5f;
constexpr float BLINK_STEP = 0.5f;
constexpr int FRAMES_PER_SECOND_STEP = 30;
/// Bytes of a speech file for each second of it, when its length must be guessed with sound off.
constexpr float SPEECH_BYTES_PER_SECOND = 8136.7744f;

constexpr int STARMAP_SETTLING_FRAMES = 2;
constexpr int MORPH_EYES = 2;
constexpr int MORPH_LIPS_A = 4;
constexpr int MORPH_LIPS_B = 5;
constexpr int MORPH_LIPS_C = 6;

constexpr tVec3<float> HEAD_POSITION = {143, 0, 85};
constexpr float HEAD_SCALE = 50;
constexpr tVec3<float> FRAME_POSITION = {-1, 0, 0};
constexpr float FRAME_SCALE = 1.37f;

bool IsSoundOn()
{
    const cSoundEngine* engine = cSoundEngine::GetIfExists();
    return engine && engine->IsActive();
}

bool IsScreenActive(const char* name)
{
    const cVelloc* velloc = cVelloc::Get();
    const cVellocScreen* screen = velloc ? velloc->FindScreen(name) : nullptr;
    return screen && screen->m_Active;
}

void SetDucking(float target)
{
    if (cMusicServer* music = cMusicServer::GetIfExists())
        music->m_SilenceTarget = target;
}
} // namespace

cMessagesScreen::cMessagesScreen() : cGameScreen("Messages")
{
    BindControl<&cMessagesScreen::OnAcceptButton>("AcceptButton", EventButtonReleased);
    BindControl<&cMessagesScreen::OnDeclineButton>("DeclineButton", EventButtonReleased);
    BindControl<&cMessagesScreen::OnOkButton>("OkButton", EventButtonReleased);
    BindControl<&cMessagesScreen::OnDraw>("Draw", EventPostDraw);
    RequireControl<cVellocText>("Text");
    RequireControl<cVellocText>("TextNum");
    if (m_Screen && m_Screen->m_Sun)
        m_Screen->m_Sun->SetDirection(m_ScreenLightDirection.Normalized());

    GameTimerServer().Add(MakeCallback<&cMessagesScreen::Refresh30Fps>(this), CHANNEL_SKIP_30HZ);
    AnimTimerServer().Add(MakeCallback<&cMessagesScreen::RefreshAnim>(this), CHANNEL_ANIM_30HZ);

    if (m_Screen)
    {
        m_Frame = cBMODLoader::Load<cDynamicModel>(FRAME_MODEL);
        m_Frame->SetScene(m_Screen->m_Scene.get());
        m_Frame->SetHidden(true);
        m_FrameLight = std::make_unique<cDirectionalLight>("mesa1");
        m_FrameLight->SetDiffuse(frgba(0.6f, 0.7f, 1.0f, 1.0f));
        m_FrameLight->SetSpecular(frgba(0.5f, 0.5f, 0.5f, 0.5f));
        m_FrameLight->SetDirection(m_FrameLightDirection.Normalized());
        m_FrameLight->SetScene(m_Screen->m_Scene.get());
    }
    m_BlinkCountdown = static_cast<float>(Random(COSMETIC_CHANNEL, 0, 99));
}

cMessagesScreen::~cMessagesScreen()
{
    GameTimerServer().RemoveAll(this);
    StopSpeech();
}

bool cMessagesScreen::MayShow(const cMessageEntry& entry) const
{
    const bool gameGoesOn = !cGame::Exists() || cGame::Get().m_ExitGameState == cGame::EXIT_NONE;
    // The star map has drawn a few frames since it was shown, so that the window does not open on its way in.
    const cStarmapScreen* starmap = cStarmapScreen::GetIfExists();
    const bool settled = !starmap || starmap->m_FramesSinceShown > STARMAP_SETTLING_FRAMES;
    // An information screen opened over the star map keeps it active; the window would run under that screen's page.
    // The editors too keep the map active, and the window would cover their panels with its text over theirs.
    const int shown = cGuiHelper::Get().m_CurrentScreen;
    const bool starmapInFront = (shown == SCREEN_STARMAP || shown == SCREEN_NONE) && !IsScreenActive("Editor") &&
                                !IsScreenActive("EffectEditor");
    return IsScreenActive("Starmap") && starmapInFront && settled && gameGoesOn && !IsScreenActive("Win") &&
           (!cGuiHelper::Get().IsStarmapAnimating() || entry.m_AnimationMode);
}

uint32_t cMessagesScreen::RefreshAnim()
{
    cMessages& messages = cMessages::Get();
    cMessageEntry* current = messages.GetCurrent();
    m_MouthTarget = 0;
    if (current && MayShow(*current) && current->m_Definition->m_MouthMove && IsSpeechPlaying())
    {
        const int sample = m_Speech->GetCurrentSample();
        m_MouthTarget = sample > LOUD_SAMPLE || sample < -LOUD_SAMPLE ? 1.0f : 0.0f;
    }
    m_MouthOpening += std::clamp(m_MouthTarget - m_MouthOpening, -MOUTH_STEP, MOUTH_STEP);
    m_SpeechClock += SPEECH_CLOCK_STEP;

    if (!current)
    {
        // The scan lines of the window's area play only under a message; with none they swept the bare map.
        ShowDesignArea(false);
        if (messages.ChooseCurrent() && m_Screen)
        {
            OpenMessage();
            m_Screen->Activate();
            ShowDesignArea(true);
        }
    }
    m_OpenPercent = std::min(m_OpenPercent + OPEN_STEP, 100.0f);
    m_ProjectionPercent = std::min(m_ProjectionPercent + OPEN_STEP, 100.0f);
    return TIMER_KEEP;
}

uint32_t cMessagesScreen::Refresh30Fps()
{
    PROFILE_SCOPE("GUI", "Messages_Refresh30Fps", false);
    cMessages& messages = cMessages::Get();
    if (cMessageEntry* current = messages.GetCurrent())
    {
        if (++m_FrameCounter > FRAMES_PER_SECOND_STEP)
        {
            m_FrameCounter = 0;
            // Only whole seconds reach 0 exactly: 2.5 never closes the message.
            if (current->m_TimeLeft != -1 && --current->m_TimeLeft == 0)
                messages.CloseMessage();
        }
    }
    if (cMessageEntry* current = messages.GetCurrent(); current && current->m_AutoHideCountdown != -1)
    {
        current->m_AutoHideCountdown -= 1.0f / FRAMES_PER_SECOND_STEP;
        if (current->m_AutoHideCountdown <= 0)
            messages.CloseMessage();
    }

    if (m_BlinkCountdown == 0)
        m_BlinkCountdown = static_cast<float>(Random(COSMETIC_CHANNEL, 0, 99));
    else
        m_BlinkCountdown = std::max(m_BlinkCountdown - BLINK_STEP, 0.0f);
    return TIMER_KEEP;
}

void cMessagesScreen::OpenMessage()
{
    cMessages& messages = cMessages::Get();
    cMessageEntry* current = messages.GetCurrent();
    if (!current)
        return;
    auto* text = m_Screen->FindControl<cVellocText>("Text");
    if (text)
        text->SetText(current->m_Text);

    const char* colour = messages.m_NextMessageNumber % 2 ? "#c200,200,255,255#" : "#c255,255,255,255#";
    const CString sender = messages.FindSender(current->m_Definition->m_Identifier);
    messages.m_LogText =
        fmt::sprintf("#b#%s#iC_OTHER_01#%d (%s):#b##b#", colour, messages.m_NextMessageNumber, sender) +
        current->m_Text + "#b##b#" + messages.m_LogText;
    ++messages.m_NextMessageNumber;

    StopSpeech();
    current->m_Started = false;
    current->m_Shown = false;
    if (text)
        text->m_Fade = 3;

    const CString& model = current->m_Definition->m_Model;
    if (model.IsEmpty())
        return;
    try
    {
        m_Head = cBMODLoader::Load<cDynamicModel>(model);
    }
    catch (const cException& error)
    {
        // A missing head leaves the message without one; it must not end the refresh that opens it.
        WarningLog.Write("The advisor's head %s cannot be shown: %s", model, error.what());
        return;
    }
    m_HeadFile = StringToLower(model.Str());
    m_Head->SetScene(m_Screen->m_Scene.get());
    m_Head->SetScale({HEAD_SCALE, HEAD_SCALE, HEAD_SCALE});
    m_Head->SetPosition(HEAD_POSITION);
    cGuiHelper::SetModelRotation(*m_Head, {0, 0, 1}, static_cast<float>(5 + Random(COSMETIC_CHANNEL, 0, 299) / 10));
    current->m_AutoHideCountdown = -1;
    m_OpenPercent = 0;
    m_ProjectionPercent = 0;
}

void cMessagesScreen::LoadHeads()
{
    std::vector<std::unique_ptr<cDynamicModel>> heads;
    for (const CString& model : cMessages::Get().GetHeadModels())
    {
        try
        {
            heads.push_back(cBMODLoader::Load<cDynamicModel>(model));
        }
        catch (const cException&)
        {
            // The message that shows this head says what is wrong with it, when it opens.
        }
    }
    if (cMessagesScreen* screen = GetIfExists())
        screen->RehearseWindow(heads);
}

void cMessagesScreen::RehearseWindow(std::span<const std::unique_ptr<cDynamicModel>> heads)
{
    cGpuDevice* device = cGfxApi::Device.get();
    if (!m_Screen || !device || (m_Frame && !m_Frame->IsHidden()))
        return;

    cScene& scene = *m_Screen->m_Scene;
    for (const std::unique_ptr<cDynamicModel>& head : heads)
    {
        head->SetScene(&scene);
        head->SetScale({HEAD_SCALE, HEAD_SCALE, HEAD_SCALE});
        head->SetPosition(HEAD_POSITION);
    }
    if (m_Frame)
    {
        m_Frame->SetHidden(false);
        m_Frame->SetPosition(FRAME_POSITION);
        m_Frame->SetScale({FRAME_SCALE, FRAME_SCALE, FRAME_SCALE});
        cGuiHelper::SetTrackPercent(*m_Frame, "nyilik", 100);
    }

    device->SetRehearsing(true);
    scene.Render();
    scene.Draw(false, false, false, ArgbBlack);
    device->SetRehearsing(false);

    for (const std::unique_ptr<cDynamicModel>& head : heads)
        head->SetScene(nullptr);
    if (m_Frame)
        m_Frame->SetHidden(true);
}

void cMessagesScreen::StopSpeech()
{
    if (m_Speech)
    {
        m_Speech.Stop();
        SetDucking(0);
    }
    m_SpeechFile = CString();
    m_Head.reset();
    m_HeadFile = CString();
}

bool cMessagesScreen::IsSpeechPlaying() const
{
    return m_Speech && m_Speech->IsPlaying();
}

void cMessagesScreen::PauseSpeech()
{
    if (IsSpeechPlaying())
        m_Speech->Pause();
}

void cMessagesScreen::ResumeSpeech()
{
    if (m_Speech && m_Speech->IsPaused())
        m_Speech->Resume();
}

void cMessagesScreen::StartSpeech(cMessageEntry& entry)
{
    const std::vector<CString>& voices = entry.m_Definition->m_Voices;
    entry.m_Started = true;
    if (voices.empty())
    {
        entry.m_AutoHideCountdown = SILENT_MESSAGE_TIME;
        return;
    }
    const CString& file = voices[static_cast<size_t>(Random(COSMETIC_CHANNEL, 0, static_cast<int>(voices.size()) - 1))];
    if (entry.m_Definition->m_Kind == cMessageDef::KIND_HERO_OFFER)
    {
        entry.m_AutoHideCountdown = -1;
        return;
    }
    if (!FileExists(file))
    {
        cGuiHelper::Get().AddSystemMessage("MP2 not found: " + file, 0xFFFFFFFF, "");
        entry.m_AutoHideCountdown = SILENT_MESSAGE_TIME;
        return;
    }
    const int volume = static_cast<int>(cOptions::Get().SpeechVolume);
    m_Speech = tSoundHandle<cSoundEffect>::Create(file, volume, SOUND_STREAMED | SOUND_PCM_COPY, 0,
                                                  CString(SOUND_CATEGORY_SPEECH));
    m_Speech->Play();
    m_SpeechFile = StringToLower(file.Str());
    entry.m_AutoHideCountdown = IsSoundOn() ? -1 : static_cast<float>(GetFileSize(file)) / SPEECH_BYTES_PER_SECOND;
}

bool cMessagesScreen::EndsByItself(const cMessageEntry& entry) const
{
    if (!entry.m_Definition->m_AutoHide || entry.m_TimeLeft > 0)
        return false;
    const bool menuPaused = cGame::Exists() && cGame::Get().m_MenuPaused;
    if (m_Speech && !m_Speech->IsPlaying() && !m_Speech->IsPaused() && IsSoundOn() && !menuPaused)
        return true;
    const bool speechCanEnd = m_Speech && IsSoundOn();
    return !speechCanEnd && entry.m_AutoHideCountdown <= 0;
}

void cMessagesScreen::OnDraw()
{
    cMessages& messages = cMessages::Get();
    if (messages.GetNormalQueue().empty() && messages.GetUrgentQueue().empty())
    {
        m_Screen->Deactivate();
        StopSpeech();
        return;
    }
    cMessageEntry* current = messages.GetCurrent();
    if (!current || !MayShow(*current))
    {
        HideParts(current);
        return;
    }

    if (!current->m_Started)
        StartSpeech(*current);
    if (EndsByItself(*current))
    {
        OnOkButton();
        return;
    }
    ShowHead();
    current->m_Shown = true;
    ShowFrame();
    ShowButtons(*current);
    MoveLips(*current);
    if (m_Head)
        SetMorphTargets({MORPH_EYES}, m_BlinkCountdown < BLINK_CLOSED_BELOW ? 1.0f : 0.0f);
    ShowWaitingCount();
}

void cMessagesScreen::ShowHead()
{
    if (!m_Head)
        return;
    m_Head->SetHidden(false);
    if (m_HeadFile.Find("nv.bmod") >= 0)
        cGuiHelper::RotateModel(*m_Head, {0, 0, 1}, 1);
    const float size = HEAD_SCALE * m_OpenPercent / 100;
    m_Head->SetScale({size, size, HEAD_SCALE});
    if (m_OpenPercent == 100)
        ShowDesignArea(true);
}

void cMessagesScreen::ShowDesignArea(bool shown)
{
    cDesignAreas* areas = cDesignAreas::GetIfExists();
    if (areas && shown)
        areas->ActivateArea(DESIGN_AREA);
    else if (areas)
        areas->DeactivateArea(DESIGN_AREA);
}

void cMessagesScreen::ShowFrame()
{
    ShowControl("Scene", true);
    if (!m_Frame)
        return;
    m_Frame->SetHidden(false);
    m_Frame->SetPosition(FRAME_POSITION);
    m_Frame->SetScale({FRAME_SCALE, FRAME_SCALE, FRAME_SCALE});
    cGuiHelper::SetTrackPercent(*m_Frame, "nyilik", m_OpenPercent);
    cGuiHelper::SetTrackPercent(*m_Frame, "vetit", m_ProjectionPercent);
    cGuiHelper::SetTrackPercent(*m_Frame, "accept_aktiv", 0);
    cGuiHelper::SetTrackPercent(*m_Frame, "decline_aktiv", 0);
}

void cMessagesScreen::ShowButtons(const cMessageEntry& entry)
{
    const bool offer = entry.m_Definition->m_Kind == cMessageDef::KIND_HERO_OFFER;
    if (m_Frame)
    {
        const cVellocControl* hovered = offer ? cVelloc::Get()->GetMouseOverControl() : nullptr;
        if (hovered && hovered->m_Name == "AcceptButton")
            cGuiHelper::SetTrackPercent(*m_Frame, "accept_aktiv", 100);
        if (hovered && hovered->m_Name == "DeclineButton")
            cGuiHelper::SetTrackPercent(*m_Frame, "decline_aktiv", 100);
        // The bar widens for two buttons and narrows again for the one of the next message.
        cGuiHelper::SetTrackPercent(*m_Frame, "ketgomb_scale", offer ? 100 : 0);
    }
    ShowControl("AcceptButton", offer);
    ShowControl("DeclineButton", offer);
    ShowControl("OkButton", !offer);
    ShowControl("Text", IsFrameOpen());
}

bool cMessagesScreen::IsFrameOpen() const
{
    return !m_Frame || (m_OpenPercent >= 100 && m_ProjectionPercent >= 100);
}

void cMessagesScreen::MoveLips(const cMessageEntry& entry)
{
    if (entry.m_Definition->m_MouthMove && IsSpeechPlaying())
    {
        // A silent recording only holds the music down.
        if (m_SpeechFile.Find("silence") > 0)
        {
            SetDucking(0);
            return;
        }
        SetMorphTargets({MORPH_LIPS_C}, m_MouthOpening * Sin(m_SpeechClock / 1.3f));
        SetMorphTargets({MORPH_LIPS_B}, m_MouthOpening * Cos(m_SpeechClock));
        SetDucking(1);
        return;
    }
    SetDucking(0);
    SetMorphTargets({MORPH_LIPS_A, MORPH_LIPS_B, MORPH_LIPS_C}, 0);
}

void cMessagesScreen::ShowWaitingCount()
{
    const cMessages& messages = cMessages::Get();
    const size_t waiting = messages.GetNormalQueue().size() + messages.GetUrgentQueue().size();
    if (auto* count = m_Screen->FindControl<cVellocText>("TextNum"))
        count->SetText(waiting < 2 ? CString() : CString(fmt::sprintf("%d", waiting - 1)));
    ShowControl("TextNum", IsFrameOpen() && !cGuiHelper::Get().IsStarmapAnimating());
}

void cMessagesScreen::HideParts(cMessageEntry* entry)
{
    if (entry && entry->m_Shown)
        if (auto* text = m_Screen->FindControl<cVellocText>("Text"))
            text->m_Fade = 1;
    if (m_Frame)
        m_Frame->SetHidden(true);
    if (m_Head)
        m_Head->SetHidden(true);
    // The scene takes the mouse over the frame; a message that waits hidden, while a full screen such as the
    // research screen lies over the star map, must leave that place to the screen below.
    for (const char* name : {"Scene", "AcceptButton", "DeclineButton", "OkButton", "Text", "TextNum"})
        ShowControl(name, false);
}

void cMessagesScreen::ShowControl(const char* name, bool show) const
{
    if (cVellocControl* control = m_Screen->FindControl(name))
    {
        if (show)
            control->Show();
        else
            control->Hide();
    }
}

void cMessagesScreen::SetMorphTargets(std::initializer_list<int> targets, float weight) const
{
    if (m_Head)
        for (int target : targets)
            m_Head->SetMorphWeight(target, weight);
}

void cMessagesScreen::OnOkButton()
{
    cMessages::Get().CloseMessage();
}

void cMessagesScreen::AnswerHeroOffer(int command)
{
    cMessages& messages = cMessages::Get();
    const cMessageEntry* current = messages.GetCurrent();
    if (current && current->m_Definition->m_Kind == cMessageDef::KIND_HERO_OFFER)
        if (const cProduct* hero = current->GetEntity())
            cMPApi::Get().Send(MakeRef<cHeroCommandMessage>(hero, command, nullptr));
    messages.CloseMessage();
}

void cMessagesScreen::OnAcceptButton()
{
    AnswerHeroOffer(cHeroCommandMessage::UNASSIGN_EVEN_INJURED);
}

void cMessagesScreen::OnDeclineButton()
{
    AnswerHeroOffer(cHeroCommandMessage::DESTROY);
}
