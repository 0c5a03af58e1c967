#include "game/GUI/MPSetupScreen.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Network/Messages/SystemMessages.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/System/Logs.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocPopupMenu.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/GUI/ChatLines.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/Start/StartScreen.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/MultiPlayer/HostNews.h"
#include "game/MultiPlayer/LevelHandOver.h"
#include "game/MultiPlayer/Players.h"
#include "game/MultiPlayer/SessionStart.h"

#include <charconv>

namespace
{
constexpr char KICK_BYTE = 2;
constexpr const char* OWN_LINE_COLOUR = "#c255,255,0,255#";
constexpr const char* LINE_COLOUR = "#c255,255,255,255#";

std::vector<CString> ItemTexts(const cVellocPopupMenu* popup)
{
    std::vector<CString> texts;
    for (int item = 0; popup && item < popup->GetItemCount(); ++item)
        texts.push_back(popup->GetItemText(item));
    return texts;
}

/// The client number of the record that carries the settings, or -1 without one.
int HostClient()
{
    cKp5ClientInfo host;
    return GetHostInfo(cMPApi::Get(), host) && host.m_bHost ? host.m_nClientID : -1;
}
} // namespace

void cMPSetupScreen::RegisterCallbacks()
{
    cMPApi& api = cMPApi::Get();
    api.SetCallback<MP_SLOT_CHAT>(
        [this](const Network::Events::cSysChatArrived& chat) { SysChatCB(chat.m_Client, chat.m_Text); });
    api.SetCallback<MP_SLOT_RECORD_ARRIVED>([this](int client) { ClientInfoCB(client); });
    api.SetCallback<MP_SLOT_GAME_STARTED>([this] { SessionStartCB(); });
    api.SetCallback<MP_SLOT_CLIENT_DROPPED>(
        [this](const cKp5ClientInfo& record, Network::Events::eDeparture departure) {
            ClientDroppedCB(record, departure);
        });
    if (m_Mode == MODE_CLIENT)
    {
        api.SetCallback<MP_SLOT_SERVER_SILENT>([this](bool silent) { WaitingCB(silent); });
        api.SetCallback<MP_SLOT_KICKED>([this](int reason) { KickedCB(reason); });
    }
}

void cMPSetupScreen::ServeSeats()
{
    cMPApi& api = cMPApi::Get();
    if (m_Mode != MODE_NETWORK_HOST)
    {
        m_SeatTable.reset();
        api.SetAcceptRecord(nullptr);
        return;
    }
    m_SeatTable = std::make_shared<cSeatTable>();
    if (api.GetClientState() >= 0)
        m_SeatTable->SetHostClient(api.GetClientState());
    api.SetAcceptRecord([seats = m_SeatTable](cKp5ClientInfo& record, Network::cClientNumber client) {
        return seats->AcceptRecord(record, client);
    });
}

void cMPSetupScreen::UpdateSeats(const cKp5ClientInfo& host)
{
    if (!m_SeatTable)
        return;
    if (m_LevelSettings->m_Name.IsEmpty())
    {
        m_SeatTable->Clear();
        return;
    }
    std::vector<bool> taken(m_LevelSettings->m_Empires.size());
    const auto take = [&](int empire) {
        if (empire >= 0 && empire < static_cast<int>(taken.size()))
            taken[static_cast<size_t>(empire)] = true;
    };
    for (const cKp5ClientInfo& player : CopyPlayers())
        take(player.m_nEmpire);
    for (int k = 0; k < std::clamp(host.m_nAIPlayerCount, 0, cPlayers::MAX_COMPUTER_PLAYERS); ++k)
        take(host.m_anAIEmpire[static_cast<size_t>(k)]);
    m_SeatTable->SetSeats(m_LevelSettings->m_Empires, taken);
}

void cMPSetupScreen::ClearCallbacks()
{
    cMPApi& api = cMPApi::Get();
    api.ClearCallback<MP_SLOT_CHAT>();
    api.ClearCallback<MP_SLOT_RECORD_ARRIVED>();
    api.ClearCallback<MP_SLOT_GAME_STARTED>();
    // The game takes the news of players who go again, as it did before the screen opened.
    api.ClearCallback<MP_SLOT_CLIENT_DROPPED>();
    if (cGame* game = cGame::GetIfExists())
        game->SetMultiplayerCallbacks();
    if (m_Mode == MODE_CLIENT)
    {
        api.ClearCallback<MP_SLOT_SERVER_SILENT>();
        api.ClearCallback<MP_SLOT_KICKED>();
    }
}

void cMPSetupScreen::KickedCB(int reason)
{
    if (reason != Network::KICK_SESSION_CLOSED)
    {
        // As the host's notice does: the next refresh leaves and tells.
        m_Kicked = true;
        return;
    }
    OnBack();
    cMessageScreen& box = cMessageScreen::Get();
    box.Close();
    box.Show("#iMP_HOST_LEFT#", cMessageScreen::KIND_OK);
}

void cMPSetupScreen::ClientDroppedCB(const cKp5ClientInfo& record, Network::Events::eDeparture departure)
{
    // The chat list keeps the line, and is the one place that tells it: a host who removes a player reads it there, as
    // do the others who see his row go. The level behind the setup, the menu's demo, has nobody to hand over.
    AddChatEntry(LINE_COLOUR + cPlayers::DepartureLine(record, departure));
    if (m_ChatListControl)
        m_ChatListControl->SetTopLine(m_ChatListControl->GetLineCount());
}

void cMPSetupScreen::WaitingCB(bool silent)
{
    cMessageScreen& box = cMessageScreen::Get();
    if (silent)
        // Before the game nobody sends orders: the one who can fall silent here is the host.
        box.Show(HostNews::SilenceBoxText(), cMessageScreen::KIND_OK, [this](int answer) {
            // The box that closes as the host is heard again leaves nobody.
            if (answer == cMessageScreen::RESULT_OK)
                OnBack();
        });
    else
        box.Close();
}

void cMPSetupScreen::ClientInfoCB(int client)
{
    cKp5ClientInfo record;
    if (cMPApi::Get().GetClientInfoByID(client, record))
    {
        if (client == m_OwnClientID)
            m_SettingsEditable = !record.m_bReady || m_Mode == MODE_SKIRMISH;
        if (record.m_bHost)
        {
            if (record.m_Level.m_Name != m_LevelSettings->m_Name)
                TakeLevelSettings(record);
            MirrorComputerPlayers(record);
        }
        RefreshSeats();
    }
    ShowError(m_CatalogueError);
}

void cMPSetupScreen::RefreshSeats()
{
    // The table keeps the seats that it handed out only until the roster shows them; a player who leaves, or
    // who sends a record without its number again, frees what the roster no longer holds.
    cKp5ClientInfo host;
    if (m_SeatTable && GetHostInfo(cMPApi::Get(), host) && host.m_bHost)
        UpdateSeats(host);
}

void cMPSetupScreen::TakeLevelSettings(const cKp5ClientInfo& host)
{
    *m_LevelSettings = host.m_Level;
    // The menus offer only the level's teams and empires; a count of 0 offers every entry.
    const int teams = m_LevelSettings->m_TeamCount >= 0 ? m_LevelSettings->m_TeamCount : MAX_EMPIRES;
    if (cVellocPopupMenu* popup = m_ColumnPopups[COLUMN_TEAM])
        popup->SetOfferedCount(teams);
    if (cVellocPopupMenu* popup = m_ColumnPopups[COLUMN_EMPIRE])
        popup->SetOfferedCount(m_LevelSettings->m_EmpireCount);
    cPlayers& roster = cPlayers::Get();
    cKp5ClientInfo own;
    if (roster.GetOwnPlayerInfo(own) && own.m_nEmpire >= 0 && own.m_nEmpire < m_LevelSettings->m_EmpireCount)
    {
        ApplyLevelEmpire(own, *m_LevelSettings);
        roster.SetPlayerInfo(own);
    }
}

void cMPSetupScreen::MirrorComputerPlayers(const cKp5ClientInfo& host)
{
    cPlayers& roster = cPlayers::Get();
    const int count = std::clamp(host.m_nAIPlayerCount, 0, cPlayers::MAX_COMPUTER_PLAYERS);
    for (int k = 0; k < count; ++k)
    {
        const auto slot = static_cast<size_t>(k);
        cKp5ClientInfo computer;
        computer.m_szName = ("#iAI_ID#" + ToString(k + 1)).Left(static_cast<int>(cKp5ClientInfo::MAX_NAME_LENGTH));
        computer.m_nEmpire = host.m_anAIEmpire[slot];
        computer.m_nTeam = host.m_anAITeam[slot];
        computer.m_nRace = host.m_anAIRace[slot];
        computer.m_bReady = true;
        computer.m_nLevelChecksum = host.m_nLevelChecksum;
        roster.AddComputerPlayer(computer);
    }
    for (int k = count; k < cPlayers::MAX_COMPUTER_PLAYERS; ++k)
        roster.RemoveComputerPlayer(k + 1);
}

void cMPSetupScreen::SysChatCB(int sender, const CString& text)
{
    const char first = text.IsEmpty() ? '\0' : text[0];
    if (first == START_BYTE || first == KICK_BYTE)
    {
        // Only the host starts and kicks; the same bytes from anyone else are ignored.
        if (sender != HostClient())
            return;
        if (first == START_BYTE && m_Mode == MODE_CLIENT)
            StartDownload();
        if (first == KICK_BYTE)
        {
            // A kick without a number kicks nobody: read as 0, it would kick client 0, the host's own.
            const std::string_view digits = std::string_view(text.Str()).substr(1);
            int target = 0;
            const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), target);
            if (fault == std::errc() && end != digits.data() && target == m_OwnClientID)
                m_Kicked = true;
        }
        return;
    }
    cMPApi& api = cMPApi::Get();
    cKp5ClientInfo from;
    cKp5ClientInfo own;
    if (!api.GetClientInfoByID(sender, from) || !api.GetOwnClientInfo(own))
        return;
    const CString colour = sender == own.m_nClientID ? OWN_LINE_COLOUR : LINE_COLOUR;
    // Names and lines travel in UTF-8; the list shows them as typed, in the characters of game texts.
    const CString name = ShownAsTyped(from.m_szName.Str());
    const CString said = ShownAsTyped(text.Str());
    cText& printer = cText::Get();
    if (m_ChatListControl)
        printer.SelectFont(m_ChatListControl->GetFont().Str());
    const float areaWidth = m_ChatListControl ? m_ChatListControl->GetArea().GetRect().width : 0;
    for (const CString& part : ChatLines(name, said, areaWidth, printer))
        AddChatEntry(colour + part);
    if (m_ChatListControl)
        m_ChatListControl->SetTopLine(m_ChatListControl->GetLineCount());
}

void cMPSetupScreen::AddChatEntry(const CString& text)
{
    if (!m_ChatListControl)
        return;
    m_ChatListControl->AddLine(cLanguageServer::Get().Translate(text));
    m_ChatListControl->UpdateScrollBar();
    // The list's bar comes only once the lines fill the list, and would take the chat's arrows with it: they stand
    // with the other controls of the page whatever the chat holds.
    if (m_ChatListControl->m_bVisible)
        for (const char* arrow : {"ScrollBarUpArrow", "ScrollBarDownArrow"})
            SetControlVisible(arrow, true);
}

void cMPSetupScreen::OnKickPopupChoice()
{
    cMPApi::Get().KickClientAfterNotice(static_cast<Network::cClientNumber>(m_KickTarget),
                                        CStringFormat("%c%d", KICK_BYTE, m_KickTarget).Str());
}

void cMPSetupScreen::SessionStartCB()
{
    // A client plays the level that it fetched and checked, whatever record the host has sent since.
    const CString fetchedLevel = m_LevelReceiver && m_DownloadDone ? m_LevelReceiver->GetLevelPath() : CString();
    m_LevelReceiver.reset();
    if (m_Mode == MODE_CLIENT && !m_DownloadDone)
    {
        // Without the host's level this machine would build another world than the others.
        cMPApi::Get().CloseClient();
        cMessageScreen::Get().Show("#iMULTI_14#", cMessageScreen::KIND_OK);
        return;
    }
    if (cStartScreen* start = cStartScreen::GetIfExists(); start && start->m_Screen && start->m_Screen->m_Active)
        start->m_Screen->Deactivate();
    cSessionSettings settings = CollectSessionSettings(cMPApi::Get(), cPlayers::Get());
    settings.m_LevelFile = m_Mode == MODE_CLIENT ? fetchedLevel : m_LevelDirectory + m_LevelSettings->m_FileName;
    settings.m_SinglePlayer = m_Mode == MODE_SKIRMISH ? 1 : 0;
    settings.m_StartingMoneyTexts = ItemTexts(m_OptionPopups[OPTION_STARTING_MONEY]);
    settings.m_ResearchLimitTexts = ItemTexts(m_OptionPopups[OPTION_RESEARCH_LIMIT]);
    try
    {
        StartSession(settings);
    }
    catch (const std::exception& error)
    {
        // The menu behind has let go of its demo level: the player goes back to it, where a box tells the fault.
        ProgLog.Write("The session did not start: %s", error.what());
        LeaveToMenu();
        cMessageScreen::Get().Show(error.what(), cMessageScreen::KIND_OK);
        return;
    }
    m_SessionStarted = true;
}

void cMPSetupScreen::LeaveToMenu()
{
    EndSession();
    Close();
    GameUI().ActivateScreen(GAME_SCREEN_START);
}

void cMPSetupScreen::EnterGame()
{
    Close();
    if (m_Mode == MODE_CLIENT)
    {
        cMPApi& api = cMPApi::Get();
        api.SetCallback<MP_SLOT_SERVER_SILENT>([](bool show) { cGame::Get().ShowWaitingMessage(show); });
        api.SetCallback<MP_SLOT_KICKED>([](int reason) { cGame::Get().OnPutOut(reason); });
    }
    if (m_Mode == MODE_SKIRMISH)
        cMPApi::Get().CloseSession();
    cGuiHelper::Get().RequestScreen(GAME_SCREEN_STARMAP);
}
