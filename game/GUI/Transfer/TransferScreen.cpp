#include "game/GUI/Transfer/TransferScreen.h"

#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Scene/Lights/DirectionalLight.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Sound/SoundServer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/Velloc.h"
#include "game/GUI/Start/CameraAnimator.h"
#include "game/GameLogic/Campaign/CampaignFiles.h"
#include "game/GameLogic/Campaign/GroupHolder.h"
#include "game/GameLogic/Campaign/HeroHolder.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"

// Construction, a visit from its opening to its end, the page and the selection. The room's models are in
// TransferRoom.cpp.

namespace
{
constexpr const char* SCREEN_SOUND = "TRANSFER_SCREEN";
constexpr float SCREEN_SOUND_VOLUME = 100;
/// A hint rather than a failure: the field goes on with what it has. A name that cannot be saved is told in red.
constexpr uint32_t REFUSAL_COLOUR = 0xFFFFFFFF;
/// Track units for each second of real time: the opening and the light of Accept.
constexpr float TRACK_UNITS_PER_SECOND = 1200 * 8 * 2;
constexpr const char* TRACK_NAMES[cTransferScreen::TRACK_COUNT] = {"bejoves", "ok_aktiv"};
constexpr const char* COUNTER_CONTROLS[cTransferScreen::COUNTER_COUNT] = {"InfoText", "MaxSquads", "MaxHeroes",
                                                                          "SelectedSquads", "SelectedHeroes"};

cGameDataHolder& Holder()
{
    return cGameDataHolder::Get();
}

/// The valid characters of a field in words: "letters, digits, blanks and - _ +".
std::string DescribeCharacters(std::string_view valid)
{
    const auto holdsAll = [valid](char first, char last) {
        for (char c = first; c <= last; ++c)
            if (valid.find(c) == std::string_view::npos)
                return false;
        return true;
    };
    const bool letters = holdsAll('A', 'Z') && holdsAll('a', 'z');
    const bool digits = holdsAll('0', '9');
    std::vector<std::string> kinds;
    if (letters)
        kinds.emplace_back("letters");
    if (digits)
        kinds.emplace_back("digits");
    if (valid.find(' ') != std::string_view::npos)
        kinds.emplace_back("blanks");
    std::string others;
    for (const char c : valid)
        if (!(letters && std::isalpha(static_cast<unsigned char>(c))) &&
            !(digits && std::isdigit(static_cast<unsigned char>(c))) && c != ' ')
            others += (others.empty() ? "" : " ") + std::string(1, c);
    if (!others.empty())
        kinds.push_back(others);
    std::string words;
    for (size_t i = 0; i < kinds.size(); ++i)
        words += (i == 0 ? "" : i + 1 == kinds.size() ? " and " : ", ") + kinds[i];
    return words;
}

/// The system line for the character that the name field has just refused: which characters a name holds, or how many,
/// as the field's own parameters set them.
CString DescribeRefusal(const cVellocEditField& field)
{
    const cVellocEditField::sRefusal& refusal = *field.GetRefusal();
    if (refusal.m_Reason == cVellocEditField::eRefusal::Length)
        return field.GetMaxLength() > 0
                   ? CStringFormat("The name of a campaign file holds at most %d characters.", field.GetMaxLength())
                   : CString("The name of a campaign file holds no more than its field shows.");
    // What was typed stands as typed: a '#' in it starts no escape.
    return CStringFormat("'%s' cannot stand in the name of a campaign file: it holds %s",
                         LiteralText(refusal.m_Character.View()), DescribeCharacters(field.GetValidChars().View()));
}

void PlayScreenSound()
{
    if (cSoundServer* sounds = cSoundServer::GetIfExists())
        sounds->PlayEffect(SCREEN_SOUND, SCREEN_SOUND_VOLUME);
}
} // namespace

cTransferScreen::cTransferScreen() : cGameScreen("Transfer")
{
    BindScreen<&cTransferScreen::OnActivate>(EventActivate);
    BindScreen<&cTransferScreen::OnDeactivate>(EventDeactivate);
    BindScreen<&cTransferScreen::OnLeaveRequest>(EventScreenSwitch);
    BindControl<&cTransferScreen::OnAccept>("Accept", EventButtonPressed);
    BindControl<&cTransferScreen::OnHeroesClick>("HeroesButton", EventButtonPressed);
    BindControl<&cTransferScreen::OnSquadsClick>("SquadsButton", EventButtonPressed);
    BindControl<&cTransferScreen::DrawPage>("Draw", EventDraw);
    BindControl<&cTransferScreen::OnFileNameKey>("FileName", EventKeyPressed);
    BindHotKey<&cTransferScreen::OnChatKey>("ChatScreen", EventKeyReleased);
    m_pAccept = RequireControl("Accept");
    m_pFileName = RequireControl<cVellocEditField>("FileName");
    for (const char* name : COUNTER_CONTROLS)
        RequireControl<cVellocText>(name);
    SetUpLights();
}

void cTransferScreen::OnFileNameKey()
{
    if (!m_pFileName || !m_pFileName->GetRefusal())
        return;
    const CString line = DescribeRefusal(*m_pFileName);
    if (line == m_ToldRefusal && m_pFileName->GetText() == m_ToldRefusalText)
        return;
    m_ToldRefusal = line;
    m_ToldRefusalText = m_pFileName->GetText();
    GameUI().AddSystemMessage(line, REFUSAL_COLOUR, "");
}

cTransferScreen::~cTransferScreen()
{
    AnimTimerServer().RemoveAll(this);
    GameTimerServer().RemoveAll(this);
}

void cTransferScreen::OnActivate()
{
    AnimTimerServer().RemoveAll(this);
    AnimTimerServer().Add(MakeCallback<&cTransferScreen::Refresh>(this), CHANNEL_ANIM_60HZ);
    m_bOpening = true;
    m_ToldRefusal.Empty();
    m_bClosing = m_bClosed = m_bOpened = false;
    for (int i = 0; i < TRACK_COUNT; ++i)
        m_Tracks[static_cast<size_t>(i)] = cInterfaceTrack{.m_Name = TRACK_NAMES[i]};
    if (cModel* model = m_Screen->GetModel())
    {
        cGuiHelper::SetTrackTime(*model, TRACK_NAMES[TRACK_OPENING], 0);
        cGuiHelper::SetTrackPercent(*model, TRACK_NAMES[TRACK_ACCEPT], 0);
    }
    StartRoomLevel();
    m_HoveredSquad = m_HoveredHero = -1;
    m_HoverIsSquad = true;
    m_ShownTexts = {};
    for (const char* name : COUNTER_CONTROLS)
        if (auto* control = m_Screen->FindControl<cVellocText>(name))
            control->SetText("");
    BuildRoom();
    PlayCameraPath();
    ProposeFileName();
    PlayScreenSound();
}

void cTransferScreen::StartRoomLevel()
{
    cGame& game = cGame::Get();
    try
    {
        game.StartLevel(ROOM_LEVEL, cWorld::GAME_MODE_DEMO, game.m_SinglePlayer, Holder().m_Difficulty, "");
        game.StartPlay();
    }
    catch (const std::exception& error)
    {
        // The choice can be made without the room behind it.
        GameUI().EndLoadingScreen();
        WarningLog.Write("The transfer room did not start: %s", error.what());
        return;
    }
    // The room is won by nobody; the next mission's start looks for a winner again.
    game.m_LevelInPlay = false;
    GameUI().ActivateScreen(GAME_SCREEN_VIEWPORT);
}

void cTransferScreen::PlayCameraPath()
{
    cCameraAnimator& animator = cCameraAnimator::Get();
    animator.m_ShowCursor = true;
    animator.Play(CAMERA_PATH, true, false, false);
    animator.m_ShowCursor = false;
}

void cTransferScreen::OnLeaveRequest()
{
    m_bClosing = true;
    m_bOpening = false;
    TearDownRoom();
    PlayScreenSound();
}

void cTransferScreen::OnDeactivate()
{
    AnimTimerServer().RemoveAll(this);
    GameTimerServer().RemoveAll(this);
    cCameraAnimator::Get().Stop();
    // The models stand in the interface's scene, which outlives the room level: none is left for the next visit.
    TearDownRoom();
    // A machine whose screen closes because the end came from another has nothing more to ask for.
    const cGameDataHolder& holder = Holder();
    if (holder.m_TransferShown && !holder.m_TransferEndScheduled)
        SendTransfer(cGameDataHolder::TRANSFER_END, 0);
}

void cTransferScreen::Close()
{
    if (m_Screen && m_Screen->m_Active)
        m_Screen->Deactivate();
}

void cTransferScreen::SendTransfer(int kind, int index)
{
    // A game of one player uses the message at once; a network game in its frame on every machine.
    cMPApi::Get().Send(MakeRef<cTransferMessage>(kind, index));
}

void cTransferScreen::ToggleSquad(int index)
{
    SendTransfer(cGameDataHolder::TRANSFER_SQUAD, index);
}

void cTransferScreen::ToggleHero(int index)
{
    SendTransfer(cGameDataHolder::TRANSFER_HERO, index);
}

bool cTransferScreen::MayChoose()
{
    return !cGame::Get().IsNetworkSession() || cMPApi::Get().IsServer();
}

void cTransferScreen::OnSquadsClick()
{
    if (!IsIdle() || !MayChoose())
        return;
    if (const int index = FindSquadUnderMouse(); index >= 0)
        ToggleSquad(index);
}

void cTransferScreen::OnHeroesClick()
{
    if (!IsIdle() || !MayChoose())
        return;
    if (const int index = FindHeroUnderMouse(); index >= 0)
        ToggleHero(index);
}

void cTransferScreen::OnAccept()
{
    // Accept is shown only while the quotas allow the end; a click that came through all the same does nothing.
    if (MayChoose() && Holder().MayEndTransfer())
        SaveCampaignFile();
}

void cTransferScreen::OnChatKey()
{
    if (cVelloc* velloc = cVelloc::Get())
        if (cVellocScreen* chat = velloc->FindScreen("Chat"); chat && !chat->m_Active)
            chat->Activate();
}

void cTransferScreen::ProposeFileName()
{
    if (!m_pFileName)
        return;
    m_pFileName->SetText(cCampaignFiles::ProposeName(Holder().m_NextLevelName));
    m_pFileName->UpdateTextLayout();
    m_pFileName->MoveCaretToEnd();
}

void cTransferScreen::SaveCampaignFile()
{
    if (m_pFileName)
    {
        // A name that is no plain file name is the player's to mend: the screen stays, and the line says why. A
        // file that cannot be written for another cause is told too, and the campaign goes on without it.
        const CString name = m_pFileName->GetText();
        if (!cCampaignFiles::Save(name) && !cCampaignFiles::IsValidName(name))
            return;
    }
    Close();
}

uint32_t cTransferScreen::Refresh()
{
    const float step = AnimTimerServer().GetFrameTime() * TRACK_UNITS_PER_SECOND;
    cModel* model = m_Screen->GetModel();
    float& opening = m_Tracks[TRACK_OPENING].m_Time;
    if (m_bOpening && !m_bOpened)
    {
        if (!model || cGuiHelper::StepTrack(*model, TRACK_NAMES[TRACK_OPENING], opening, step, false))
        {
            m_bOpened = true;
            m_bOpening = false;
        }
    }
    if (IsIdle())
        RefreshHover();
    if (m_bClosing)
    {
        if (!model || cGuiHelper::StepTrack(*model, TRACK_NAMES[TRACK_OPENING], opening, -step / 2, false, 0))
        {
            m_bClosing = false;
            m_bClosed = true;
        }
    }
    cGuiHelper::UpdateTracks(m_Tracks, step);
    return TIMER_KEEP;
}

void cTransferScreen::DrawPage()
{
    if (m_pAccept)
    {
        if (MayChoose() && Holder().MayEndTransfer())
            m_pAccept->Show();
        else
            m_pAccept->Hide();
    }
    if (IsIdle())
    {
        if (cModel* model = m_Screen->GetModel())
        {
            const tVec2<int> mouse = MouseState().GetWholePosition();
            const cVellocControl* under = m_Screen->GetControlAt(mouse.x, mouse.y);
            cGuiHelper::SetTrackPercent(*model, TRACK_NAMES[TRACK_ACCEPT], under && under == m_pAccept ? 100.0f : 0.0f);
        }
        ShowCounters(true);
        DrawCheckMarks();
    }
    else
        ShowCounters(false);
    if (m_bClosed)
        Close();
}

CString cTransferScreen::BuildInfoText() const
{
    if (m_HoverIsSquad && m_HoveredSquad >= 0 && m_HoveredSquad < static_cast<int>(m_Squads.size()))
    {
        const cGameDataHolder::cGroupHolder& squad = *m_Squads[static_cast<size_t>(m_HoveredSquad)].m_Record;
        return CStringFormat("%s#b#%s: %d#b#%s: %d", squad.m_Title, "#iC_TRA_01#", squad.m_Rank, "#iC_TRA_02#",
                             squad.m_ShipCount);
    }
    if (!m_HoverIsSquad && m_HoveredHero >= 0 && m_HoveredHero < static_cast<int>(m_Heroes.size()))
        return m_Heroes[static_cast<size_t>(m_HoveredHero)].m_Record->m_InfoText;
    return {};
}

void cTransferScreen::ShowCounters(bool shown)
{
    if (!m_Screen)
        return;
    if (shown)
    {
        const cGameDataHolder& holder = Holder();
        // In the order of COUNTER_CONTROLS.
        const CString texts[COUNTER_COUNT] = {
            BuildInfoText(),
            ToString(holder.m_TransferSquadsNr),
            ToString(holder.m_TransferHeroesNr),
            ToString(holder.CountSelected(cGameDataHolder::TRANSFER_SQUAD)),
            ToString(holder.CountSelected(cGameDataHolder::TRANSFER_HERO)),
        };
        for (size_t i = 0; i < COUNTER_COUNT; ++i)
            if (auto* control = m_Screen->FindControl<cVellocText>(COUNTER_CONTROLS[i]))
            {
                // A text control translates what it is given: only a change is given again.
                if (m_ShownTexts[i] != texts[i])
                    control->SetText(m_ShownTexts[i] = texts[i]);
                control->Show();
            }
        if (m_pFileName && !m_pFileName->m_bVisible)
            m_pFileName->Show();
        return;
    }
    for (const char* name : COUNTER_CONTROLS)
        if (cVellocControl* control = m_Screen->FindControl(name))
            control->Hide();
    if (m_pFileName)
        m_pFileName->Hide();
}
