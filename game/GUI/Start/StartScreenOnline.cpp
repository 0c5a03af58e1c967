#include "game/GUI/Start/StartScreen.h"

#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/GameEngine/TimerChannels.h"
#include "COMMON/GameEngine/TimerKinds.h"
#include "COMMON/Network/Lobby/LobbyClient.h"
#include "COMMON/Network/Lobby/OnlineService.h"
#include "COMMON/Network/Ticks.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Overlay/Translator.h"
#include "COMMON/Platform/Os/MessageBox.h"
#include "COMMON/Platform/Os/Sockets/RealSocketSystem.h"
#include "COMMON/Platform/Os/Sockets/SocketAddress.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/System/CommandLine.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/GUI/GSRoomName.h"
#include "game/GUI/MessageScreen.h"
#include "game/Settings/Options.h"

#include <cstdlib>
#include <ctime>
#include <optional>

namespace
{
using namespace Network::Lobby;

constexpr const char* NETWORK_SETTINGS = "game_inf\\mplayer.inf";
constexpr Network::cTicks DOUBLE_CLICK_TIME = 500;
constexpr int ROOM_PLAYERS = 8;

const char* const NAME_PROMPT[] = {"GameSpyNameImage", "GameSpyNameField", "GameSpyNameLabel", "CoverButton"};
const char* const LOBBY_CONTROLS[] = {"btnLobbyCreateGame", "btnLobbyJoinGame", "btnLobbyRefresh", "btnLobbyBack",
                                      "lstLobbyGames",      "lstLobbyChat",     "edtLobbyChat",    "lstLobbyPlayers"};
const char* const ROOM_CONTROLS[] = {"btnRoomReady",   "btnRoomStart", "btnRoomBack",
                                     "lstRoomPlayers", "lstRoomChat",  "edtRoomChat"};

CString DottedAddress(uint32_t address)
{
    return CStringFormat("%u.%u.%u.%u", address >> 24, (address >> 16) & 0xFF, (address >> 8) & 0xFF, address & 0xFF);
}

/// "ADDRESS:PORT" as the network settings give the lobby service.
std::optional<Network::cSocketAddress> ReadServiceAddress(const CString& text)
{
    const std::string_view view(text.Str());
    const size_t colon = view.rfind(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::optional<Network::cHostAddress> host = Network::TextToAddress(view.substr(0, colon));
    const std::string port(view.substr(colon + 1));
    char* end = nullptr;
    const unsigned long number = std::strtoul(port.c_str(), &end, 10);
    if (!host || port.empty() || *end != '\0' || number == 0 || number > 0xFFFF)
        return std::nullopt;
    return Network::cSocketAddress{*host, static_cast<uint16_t>(number)};
}

void EmptyList(cVellocListBox* list)
{
    if (!list)
        return;
    list->Clear();
    list->UpdateScrollBar();
}

/// Why a staging room was not entered or created, as the player reads it.
const char* RoomRefusalText(int refusal)
{
    switch (refusal)
    {
    case ROOM_FULL:
        return "#iC_START_ROOMFULL#";
    case ROOM_NAME_TAKEN:
        return "#iC_START_ROOMTAKEN#";
    case ROOM_NAME_INVALID:
        return "#iC_START_ROOMNAME#";
    case ROOM_NO_MORE:
        return "#iC_START_ROOMSMAX#";
    default:
        return "#iC_START_03#";
    }
}

/// The end of a new room's proposed name: the time of day, so that one player's rooms differ.
CString RoomNameEnding()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16] = {};
    std::strftime(text, sizeof(text), "%H:%M ", &local);
    return CString(text).TrimRight();
}
} // namespace

void cStartScreen::OnStartOnline()
{
    if (m_nPhase != StartPhase_Active || m_OnlineDisabled)
        return;
    for (const char* name : NAME_PROMPT)
        SetControlVisible(name, true);
    if (auto* field = KindCast<cVellocEditField>(FindControl("GameSpyNameField")))
    {
        field->SetText(TextFromUtf8(cOptions::Get().GetGameSpyName().Str()));
        field->MoveCaretToEnd();
        cVelloc::Get()->SetFocus(field);
    }
}

void cStartScreen::OnCover()
{
    if (cVellocControl* field = FindControl("GameSpyNameField"))
        cVelloc::Get()->SetFocus(field);
}

void cStartScreen::OnOnlineNameEntered()
{
    const CString name = Utf8FromText(GetControlText("GameSpyNameField").Str());
    if (name.IsEmpty())
        return;
    cOptions::Get().SetGameSpyName(name);
    for (const char* control : NAME_PROMPT)
        SetControlVisible(control, false);
    StartOnline();
}

void cStartScreen::StartOnline()
{
    int inGame = 1;
    CString service;
    try
    {
        const cInfAnalyzer settings(NETWORK_SETTINGS, {.m_ThrowErrors = true});
        const cIASection& root = settings.GetRootSection();
        if (root.HasItem("INGAMEMM"))
            inGame = root.GetItem("INGAMEMM")->GetInt();
        if (root.HasItem("LOBBYSERVER"))
            service = root.GetItem("LOBBYSERVER")->GetString(0);
    }
    catch (const std::exception& error)
    {
        // The network front needs the same file to start at all.
        ErrorLog.Write("%s", error.what());
        Os::ShowMessageBox({"", "#iC_START_06#", Os::eSeverity::Error, Os::eButtons::Ok});
        std::exit(1);
    }
    // No matchmaking program of another maker is started: 0 leaves the player on the multiplayer page.
    if (inGame == 0)
        return;
    // A player may go to another lobby than the one that the program's data names, without a data folder of his own.
    if (CString own = cOptions::Get().GetLobbyServer(); !own.Trim().IsEmpty())
        service = own;

    if (!m_hOnline)
        if (const std::optional<Network::cSocketAddress> address = ReadServiceAddress(service))
            m_hOnline = std::make_unique<cLobbyClient>(Network::cRealSocketSystem::Get(), *address);
    if (!m_hOnline)
    {
        cMessageScreen::Get().Show("#iC_START_01#", cMessageScreen::KIND_OK);
        return;
    }
    m_hOnline->SetNotices({
        .m_Disconnected = [this] { OnDisconnected(); },
        .m_RoomMessage = [this](int kind, const CString& nick, const CString& text) { AddChatLine(kind, nick, text); },
        .m_GameStarted = [this](uint32_t address, const CString&) { OnGameStarted(address); },
    });
    if (!m_bOnlineTitleSet)
    {
        m_hOnline->SetTitle(GAME_IDENTIFIER);
        m_bOnlineTitleSet = true;
    }
    // The service takes a nick of so many bytes in UTF-8, which fewer letters beyond ASCII fill.
    const CString nick(CutUtf8(cOptions::Get().GetGameSpyName().Str(), MAX_NICK_LENGTH));
    cMessageScreen::Get().Show("#iC_START_07#", cMessageScreen::KIND_NONE);
    m_bLeftOnline = false;
    m_bNickErrorShown = false;
    m_strOnlineNick = nick;
    m_hOnline->Connect(
        nick, [this](int refusal, const CString& refused) { OnNickError(refusal, refused); },
        [this](bool success) { OnConnected(success); });
}

void cStartScreen::OnConnected(bool success)
{
    if (success)
    {
        if (m_nPage == StartPage_Multiplayer)
            m_hOnline->JoinTitleRoom([this](bool joined, int kind) { OnRoomJoined(joined, kind); });
        return;
    }
    if (m_bNickErrorShown)
        return;
    cMessageScreen::Get().Close();
    cMessageScreen::Get().Show("#iC_START_01#", cMessageScreen::KIND_OK);
}

void cStartScreen::OnNickError(int refusal, const CString&)
{
    // Set first: giving up fails the connection at once, and that failure is this refusal's, not news of its own.
    m_bNickErrorShown = true;
    m_hOnline->GiveUpNick();
    cMessageScreen::Get().Close();
    const char* text = refusal == NICK_TAKEN           ? "#iC_START_04#"
                       : refusal == NICK_SERVICE_FULL  ? "#iC_START_FULL#"
                       : refusal == NICK_OTHER_VERSION ? "#iC_START_VERSION#"
                                                       : "#iC_START_05# #iC_START_NICKRULE#";
    cMessageScreen::Get().Show(text, cMessageScreen::KIND_OK, [this](int) { m_bNickErrorShown = false; });
}

void cStartScreen::OnRoomJoined(bool success, int kind)
{
    if (cMessageScreen::Get().IsOpen())
        cMessageScreen::Get().Close();
    if (kind == ROOM_TITLE && success)
    {
        EmptyList(FindList("lstLobbyChat"));
        SetControlText("edtLobbyChat", "");
        EmptyList(FindList("lstLobbyPlayers"));
        m_nSavedTopLine = -1;
        // The table of online games stays.
        EmptyList(FindList("lstLobbyGames"));
        m_nPhase = StartPhase_Leave;
        m_nTargetPage = StartPage_Lobby;
        ClearHighlights();
    }
    else if (kind == ROOM_TITLE)
        cMessageScreen::Get().Show("#iC_START_02#", cMessageScreen::KIND_OK);
    else if (kind == ROOM_STAGING && success)
    {
        m_bRoomReady = false;
        LobbyShow(false);
        m_nPhase = StartPhase_Leave;
        m_nTargetPage = StartPage_Room;
        ClearHighlights();
    }
    else if (kind == ROOM_STAGING)
        cMessageScreen::Get().Show(RoomRefusalText(m_hOnline ? m_hOnline->GetRoomRefusal() : ROOM_REFUSED),
                                   cMessageScreen::KIND_OK);
}

void cStartScreen::LobbyShow(bool show)
{
    if (!show)
    {
        for (const char* name : LOBBY_CONTROLS)
            SetControlVisible(name, false);
        return;
    }
    m_nSavedTopLine = -1;
    RefreshGameList();
    OnLobbyRefresh();
    for (const char* name : LOBBY_CONTROLS)
        SetControlVisible(name, true);
    EmptyList(FindList("lstLobbyChat"));
    SetControlText("edtLobbyChat", "");
    m_nLastGameClick = 0;
}

void cStartScreen::RoomShow(bool show)
{
    if (!show)
    {
        for (const char* name : ROOM_CONTROLS)
            SetControlVisible(name, false);
        return;
    }
    m_nSavedTopLine = -1;
    for (const char* name : ROOM_CONTROLS)
        SetControlVisible(name, true);
    EmptyList(FindList("lstRoomChat"));
    SetControlText("edtRoomChat", "");
    SetControlVisible("btnRoomStart", m_bRoomHost);
    if (cDynamicModel* model = GetPageModel(StartPage_Room))
        cGuiHelper::SetTrackPercent(*model, "start", m_bRoomHost ? 100.0f : 0.0f);
}

void cStartScreen::OnLobbyRefresh()
{
    if (m_hOnline)
        m_hOnline->StartListingGames(
            [this](bool success, const cListedGame& game, int message) { OnListingGames(success, game, message); });
}

void cStartScreen::OnLobbyBack()
{
    if (m_hOnline)
    {
        m_hOnline->LeaveRoom(ROOM_TITLE);
        m_hOnline->Disconnect();
    }
    m_bLeftOnline = true;
    LobbyShow(false);
    if (m_hOnline)
        m_hOnline->StopListingGames();
    m_nPhase = StartPhase_Leave;
    m_nTargetPage = StartPage_Multiplayer;
    ClearHighlights();
}

void cStartScreen::OnLobbyChatEntered()
{
    const CString text = Utf8FromText(GetControlText("edtLobbyChat").Str());
    if (text.IsEmpty() || !m_hOnline)
        return;
    m_hOnline->MessageRoom(ROOM_TITLE, text);
    SetControlText("edtLobbyChat", "");
}

void cStartScreen::OnRoomChatEntered()
{
    const CString text = Utf8FromText(GetControlText("edtRoomChat").Str());
    if (text.IsEmpty() || !m_hOnline)
        return;
    m_hOnline->MessageRoom(ROOM_STAGING, text);
    SetControlText("edtRoomChat", "");
}

void cStartScreen::OnLobbyGameList()
{
    const Network::cTicks now = Network::Now();
    const bool twice = m_nLastGameClick != 0 && !Network::HasPassed(m_nLastGameClick + DOUBLE_CLICK_TIME, now);
    m_nLastGameClick = now;
    if (twice)
        OnLobbyJoinGame();
}

void cStartScreen::OnLobbyJoinGame()
{
    m_bRoomHost = false;
    const cVellocListBox* list = FindList("lstLobbyGames");
    const CString name = list ? list->GetSelectedKey() : CString();
    const cOnlineGame* game = name.IsEmpty() ? nullptr : FindOnlineGame(name);
    if (!game || !m_hOnline)
    {
        cMessageScreen::Get().Show("#iC_START_12#", cMessageScreen::KIND_OK);
        return;
    }
    cMessageScreen::Get().Show("#iC_START_ENTS#", cMessageScreen::KIND_NONE);
    m_hOnline->JoinStagingRoom(game->m_nRoom, [this](bool joined, int kind) { OnRoomJoined(joined, kind); });
}

void cStartScreen::OnLobbyCreateGame()
{
    const CString proposal =
        CStringFormat("%s's Room! %s", cOptions::Get().GetGameSpyName().Str(), RoomNameEnding().Str());
    cGSRoomName& window = cGSRoomName::Get();
    window.m_CreateRoom = [this](const CString& name) { CreateRoom(name); };
    window.Open(proposal);
}

void cStartScreen::CreateRoom(const CString& name)
{
    if (!m_hOnline)
        return;
    cMessageScreen::Get().Show("#iC_START_ENTS#", cMessageScreen::KIND_NONE);
    m_hOnline->CreateStagingRoom(name, ROOM_PLAYERS, [this](bool joined, int kind) { OnRoomJoined(joined, kind); });
    m_bRoomHost = true;
}

void cStartScreen::OnRoomReady()
{
    m_bRoomReady = !m_bRoomReady;
    if (m_hOnline)
        m_hOnline->SetReady(m_bRoomReady);
}

void cStartScreen::OnRoomStart()
{
    if (!m_hOnline)
        return;
    if (const cVellocListBox* players = FindList("lstRoomPlayers"))
        for (int line = 0; line < players->GetLineCount(); ++line)
            if (players->GetLineValue(line).GetNumber() == 0)
            {
                // The creator, too, may have forgotten his own Ready.
                cMessageScreen::Get().Show("#iMULTI_06#", cMessageScreen::KIND_OK);
                return;
            }
    m_hOnline->StopListingGames();
    // The game opens before the room is told of it: a creator whose port is held would send the others to join
    // nothing. He reads why over the room, and they read in its chat that nothing started.
    cCommandLine::Get().SetText("/server");
    const int page = ApplyCommandLine();
    if (page != StartPage_MPSetup)
    {
        cCommandLine::Get().SetText("");
        m_hOnline->MessageRoom(ROOM_STAGING, Utf8FromText(Translate("#iC_START_NOGAME#").Str()));
        return;
    }
    const CString own = DottedAddress(m_hOnline->GetOwnAddress());
    m_hOnline->StartGame(CStringFormat("%s /client /ip=%s", own.Str(), own.Str()));
    ProgLog.Write("RoomShow(false) --- cStartScreen::OnRoomStart() %u", Network::Now());
    RoomShow(false);
    m_nPhase = StartPhase_Leave;
    m_nTargetPage = page;
}

void cStartScreen::OnRoomBack()
{
    if (m_hOnline)
        m_hOnline->LeaveRoom(ROOM_STAGING);
    ProgLog.Write("RoomShow(false) --- cStartScreen::OnRoomBack() %u", Network::Now());
    RoomShow(false);
    m_nPhase = StartPhase_Leave;
    m_nTargetPage = StartPage_Lobby;
    ClearHighlights();
}

void cStartScreen::OnGameStarted(uint32_t hostAddress)
{
    RoomShow(false);
    if (m_hOnline)
        m_hOnline->StopListingGames();
    cCommandLine::Get().SetText("//client //ip=" + DottedAddress(hostAddress));
    m_nPhase = StartPhase_Leave;
    m_nTargetPage = ApplyCommandLine();
}

void cStartScreen::OnDisconnected()
{
    if (m_bLeftOnline)
        return;
    const bool wasOnline = m_nPage == StartPage_Lobby || m_nPage == StartPage_Room;
    if (wasOnline)
    {
        if (m_nPage == StartPage_Lobby)
            LobbyShow(false);
        else
            RoomShow(false);
        m_nPhase = StartPhase_Leave;
        m_nTargetPage = StartPage_Multiplayer;
        ClearHighlights();
    }
    if (cMessageScreen::Get().IsOpen() && !m_bNickErrorShown)
        cMessageScreen::Get().Close();
    // A player sent back to the menu without a word would take it for a fault of the game.
    if (wasOnline)
        cMessageScreen::Get().Show("#iC_START_LOST#", cMessageScreen::KIND_OK);
}

uint32_t cStartScreen::RefreshOnline(int)
{
    if (!m_hOnline)
        return TIMER_KEEP;
    const bool onlinePage = m_nPage == StartPage_Multiplayer || m_nPage == StartPage_Lobby || m_nPage == StartPage_Room;
    if (IsActive() && onlinePage)
    {
        if (m_hOnline->IsConnected() && m_nPhase == StartPhase_Active && m_nPage != StartPage_Multiplayer)
            EnumPlayersIfChanged(m_nPage == StartPage_Lobby ? ROOM_TITLE : ROOM_STAGING);
        if (m_nPage == StartPage_Lobby)
        {
            TipWholeName("lstLobbyGames");
            TipWholeName("lstLobbyPlayers");
        }
        else if (m_nPage == StartPage_Room)
            TipWholeName("lstRoomPlayers");
        m_hOnline->Think();
    }
    else if (m_hOnline->IsConnected())
        LeaveOnline();
    return TIMER_KEEP;
}

void cStartScreen::EnumPlayersIfChanged(int kind)
{
    const cVellocListBox* list = FindList(kind == ROOM_TITLE ? "lstLobbyPlayers" : "lstRoomPlayers");
    if (m_aListedPlayers[kind == ROOM_TITLE ? 0 : 1].IsShowing(m_hOnline->GetMembersRevision(kind),
                                                               list ? list->GetLineCount() : 0))
        return;
    m_hOnline->EnumPlayers(kind, [this](bool success, int room, int index, const CString& nick, int flags) {
        OnEnumPlayer(success, room, index, nick, flags);
    });
}

void cStartScreen::LeaveOnline()
{
    if (!m_hOnline)
        return;
    m_hOnline->StopGame();
    m_hOnline->LeaveRoom(ROOM_STAGING);
    m_hOnline->LeaveRoom(ROOM_TITLE);
    m_hOnline->Disconnect();
    m_bLeftOnline = true;
}
