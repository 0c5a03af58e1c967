#include "COMMON/Network/MPApi.h"

#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Network/Discovery/GameBeacon.h"
#include "COMMON/Network/Discovery/GameFinder.h"
#include "COMMON/Network/NetworkException.h"
#include "COMMON/Network/Session/GameClient_Frame.h"
#include "COMMON/Network/Session/GameServer.h"
#include "COMMON/Platform/Os/Sockets/RealSocketSystem.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"

using namespace Network;

namespace
{
constexpr int PUMP_CHANNEL = CHANNEL_MP_10HZ;
constexpr float ADMIN_PERIOD_SECONDS = 0.01f;
constexpr int HIGHEST_FRAME_RATE = 20;
constexpr int OWN_JOIN_TIME = 1000;
constexpr cTicks SILENCE_TIME = 10000;
constexpr cTicks OVERDUE_TIME = 5000;
constexpr size_t MAX_LIST_TEXT_LENGTH = 127;
/// How long a kick waits for its notice to come back from the server, and then for the client to acknowledge
/// it; the latter is as long as a system message is tried.
constexpr cTicks NOTICE_ECHO_TIME = 2000;
constexpr cTicks NOTICE_DELIVERY_TIME = 6000;

bool IsSilent(cTicks lastHeard)
{
    return HasPassed(lastHeard + SILENCE_TIME, Now());
}
} // namespace

cMPApi::cMPApi() : cMPApi(cRealSocketSystem::Get(), GameTimerServer(), MPTimerServer()) {}

cMPApi::cMPApi(cSocketSystem& sockets, cTimerServer& gameTimer, cTimerServer& networkTimer)
    : m_Sockets(sockets), m_GameTimer(gameTimer), m_NetworkTimer(networkTimer)
{
}

cMPApi::~cMPApi()
{
    CloseClient();
    CloseSession();
}

void cMPApi::SetAcceptRecord(cAcceptRecord acceptRecord)
{
    m_AcceptRecord = std::move(acceptRecord);
    if (m_Server)
        m_Server->SetAcceptRecord(m_AcceptRecord);
}

void cMPApi::HostGame(bool announce, [[maybe_unused]] int playerLimit, eReach reach)
{
    CloseSession();

    auto server = std::make_unique<cGameServer>(m_Sockets, m_Catalogue, true);
    server->SetFrameParams(START_FRAME_DELAY, START_FRAME_RATE, HIGHEST_FRAME_RATE);
    server->SetClientLimit(m_Settings.m_PlayerLimit);
    server->SetAcceptRecord(m_AcceptRecord);
    const bool local = reach == eReach::ThisMachine;
    server->Start(local ? 0 : m_Settings.m_ServerPort, eTransport::Datagram, local ? LOOPBACK_HOST : ANY_HOST);
    m_Server = std::move(server);
    m_SilentClients.clear();
    m_NoticedKicks.clear();
    m_NetworkTimer.Add(MakeCallback<&cMPApi::ServerStep>(this), PUMP_CHANNEL);

    if (announce && !local)
        StartBeacon();
    JoinGame("127.0.0.1", OWN_JOIN_TIME, 1);
}

void cMPApi::SetGameName(const CString& name)
{
    m_GameName = name;
    if (m_Beacon)
        StartBeacon();
}

void cMPApi::JoinGame(const CString& address, int joinTime, int attempts)
{
    if (m_Join.m_RetriesLeft > 0)
        return;
    DeleteClient();

    m_Join = {.m_Address = address, .m_TimePerAttempt = static_cast<cTicks>(joinTime), .m_RetriesLeft = attempts - 1};
    BeginJoinAttempt();
    m_Client = std::make_unique<cGameClient_Frame>(m_Sockets, m_Catalogue);
    m_NetworkTimer.Add(MakeCallback<&cMPApi::ProcessClientEvents>(this), PUMP_CHANNEL);
    try
    {
        m_Client->Connect(address, GetServerPort(), eTransport::Datagram);
    }
    catch (const cNetworkError&)
    {
        // The client has raised a fatal error, so the join is reported as failed when this attempt ends.
    }
}

bool cMPApi::FindGames(bool create)
{
    m_Join.m_Deadline.reset();
    if (!create)
        return true;

    DeleteFinder();
    try
    {
        auto finder = std::make_unique<cGameFinder>(m_Sockets);
        finder->Start(m_Settings.m_FinderPort);
        m_Finder = std::move(finder);
    }
    catch (const cNetworkError&)
    {
        return false;
    }
    m_NetworkTimer.Add(MakeCallback<&cMPApi::FinderStep>(this), PUMP_CHANNEL);
    // A new search has heard nothing yet: a list shown from an earlier one would offer games that may be gone.
    ReportGames();
    return true;
}

void cMPApi::StartGame()
{
    m_Beacon.reset();
    if (m_Server)
        m_Server->StartSession();
}

void cMPApi::KickClient(cClientNumber client, int reason, Events::eDeparture departure)
{
    if (m_Server)
        m_Server->KickClient(client, static_cast<int8_t>(reason), 0, departure);
}

void cMPApi::KickClientAfterNotice(cClientNumber client, std::string_view notice)
{
    if (!m_Server || !m_Client)
        return;
    // Banned before the notice goes out: a client that leaves as soon as it reads it, before the kick, stays out all
    // the same, and is named as removed.
    m_Server->BanClient(client);
    m_Client->SendSysChat(notice);
    m_NoticedKicks.push_back({client, CString(notice), Now() + NOTICE_ECHO_TIME});
}

void cMPApi::KickOnDeadline()
{
    const cTicks now = Now();
    std::erase_if(m_NoticedKicks, [&](const cNoticedKick& kick) {
        if (!HasPassed(kick.m_Deadline, now))
            return false;
        m_Server->KickClient(kick.m_Client, 0);
        return true;
    });
}

void cMPApi::KickOnEcho(const Events::cSysChatArrived& chat)
{
    if (!m_Server || chat.m_Client != static_cast<cClientNumber>(m_Client->GetOwnID()))
        return;
    const auto kick = std::ranges::find(m_NoticedKicks, chat.m_Text, &cNoticedKick::m_Notice);
    if (kick == m_NoticedKicks.end())
        return;
    // The server passed the notice to every member at once, so it is queued for the kicked client by now.
    m_Server->KickClient(kick->m_Client, 0, NOTICE_DELIVERY_TIME);
    m_NoticedKicks.erase(kick);
}

void cMPApi::CloseSession()
{
    m_Beacon.reset();
    m_NetworkTimer.Remove(MakeCallback<&cMPApi::ServerStep>(this), PUMP_CHANNEL);
    m_Server.reset();
    m_Departures.clear();
    DeleteClient();
}

void cMPApi::CloseClient()
{
    DeleteFinder();
    DeleteClient();
}

void cMPApi::Send(tRef<cGameMessage> message, cClientNumber target)
{
    if (m_SendObserver)
        m_SendObserver(*message);
    if (m_Client)
        m_Client->Send(std::move(message), target);
    else
        message->Use(LOCAL_SENDER);
}

void cMPApi::SendChat(std::string_view text)
{
    if (m_Client)
        m_Client->SendSysChat(text);
}

void cMPApi::SetOwnClientInfo(const cKp5ClientInfo& record)
{
    if (!m_Client)
        return;
    m_OwnRecord = MakeRef<cKp5ClientInfo>(record);
    m_Client->SendOwnInfo(record);
}

bool cMPApi::GetOwnClientInfo(cKp5ClientInfo& destination) const
{
    return m_Client && m_Client->GetOwnClientInfo(destination);
}

bool cMPApi::GetClientInfoByIndex(int index, cKp5ClientInfo& destination) const
{
    return m_Client && m_Client->GetClientInfoByIndex(index, destination);
}

bool cMPApi::GetClientInfoByID(int client, cKp5ClientInfo& destination) const
{
    return m_Client && m_Client->GetClientInfoByID(static_cast<cClientNumber>(client), destination);
}

bool cMPApi::GetDepartedClientInfo(int client, cKp5ClientInfo& destination) const
{
    return m_Client && client >= 0 && client <= UINT8_MAX &&
           m_Client->GetDepartedClientInfo(static_cast<cClientNumber>(client), destination);
}

int cMPApi::GetNetPlayerCount() const
{
    return m_Client ? m_Client->GetClientCount() - 1 : -1;
}

int cMPApi::GetFramePlayerCount() const
{
    return m_FramePlayerCount.value_or(GetNetPlayerCount());
}

int cMPApi::GetClientState() const
{
    return m_Client ? m_Client->GetOwnID() : static_cast<int8_t>(UNASSIGNED);
}

CString cMPApi::GetServerAddressText() const
{
    return m_Client ? m_Client->GetServerAddressText() : std::string();
}

std::vector<cMemberIdentity> cMPApi::GetMembers() const
{
    return m_Server ? m_Server->GetMembers() : std::vector<cMemberIdentity>();
}

uint32_t cMPApi::GetSessionKey() const
{
    return m_Client ? m_Client->GetSessionKey() : 0;
}

std::vector<cSocketAddress> cMPApi::GetClientAddresses() const
{
    return m_Server ? m_Server->GetClientAddresses() : std::vector<cSocketAddress>();
}

uint16_t cMPApi::GetServerPort() const
{
    return m_Server ? m_Server->GetPort() : m_Settings.m_ServerPort;
}

uint16_t cMPApi::GetFinderPort() const
{
    return m_Finder ? m_Finder->GetPort() : m_Settings.m_FinderPort;
}

bool cMPApi::IsFrameOverdue() const
{
    return IsGameStarted() && m_PausedSince && HasPassed(*m_PausedSince + OVERDUE_TIME, Now());
}

void cMPApi::StartBeacon()
{
    m_Beacon = std::make_unique<cGameBeacon>(m_Sockets);
    m_Beacon->Start(m_GameName, m_Settings.m_FinderPort);
}

void cMPApi::DeleteFinder()
{
    m_NetworkTimer.Remove(MakeCallback<&cMPApi::FinderStep>(this), PUMP_CHANNEL);
    m_Finder.reset();
}

void cMPApi::DeleteClient()
{
    if (!m_Client)
        return;
    if (m_HasJoined)
        ClientLog.Write("Left the session");
    m_NetworkTimer.Remove(MakeCallback<&cMPApi::ProcessClientEvents>(this), PUMP_CHANNEL);
    m_GameTimer.Resume(TIMER_PAUSE_NETWORK);
    m_Client.reset();
    DelFrameTimers();

    ++m_Session;
    m_Join = {};
    m_OwnRecord.Reset();
    m_HasJoined = false;
    m_IsServerSilent = false;
    m_IsPutOut = false;
    m_IsLeftBehind = false;
    m_PausedSince.reset();
}

void cMPApi::FinderStep()
{
    // The finder raises nothing but changes of its list, and the list is shown whole: once for any number of them.
    bool hasChanged = false;
    while (m_Finder && m_Finder->PopEvent())
        hasChanged = true;
    if (m_Finder && hasChanged)
        ReportGames();
}

void cMPApi::ReportGames()
{
    const std::vector<cFoundGame> games = m_Finder->GetGames();
    m_Callbacks.Call<MP_SLOT_GAME_LIST>(CString(), -1);

    int index = 0;
    for (const cFoundGame& game : games)
    {
        const CString text = CStringFormat("%s %s", AddressToText(game.GetGameAddress()), game.GetGameName());
        // Names travel in UTF-8: a cut keeps the last character whole.
        const CString shown = text.SpanExcluding("(");
        m_Callbacks.Call<MP_SLOT_GAME_LIST>(CString(CutUtf8(shown.Str(), MAX_LIST_TEXT_LENGTH)), index++);
    }
}

void cMPApi::TakeServerEvents()
{
    // The host's own client tells all that matters, but for why a client went.
    while (const std::optional<cNetEvent> event = m_Server->PopEvent())
        if (const auto* dropped = std::get_if<Events::cClientDropped>(&*event))
            m_Departures[dropped->m_Client] = dropped->m_Departure;
}

void cMPApi::ServerStep()
{
    TakeServerEvents();
    KickOnDeadline();
    const uint32_t session = m_Session;
    for (const auto [client, lastHeard] : m_Server->GetLastReceiveTimes())
    {
        const bool isSilent = IsSilent(lastHeard);
        const bool hasChanged = isSilent ? m_SilentClients.insert(client).second : m_SilentClients.erase(client) > 0;
        if (hasChanged)
        {
            ServerLog.Write(isSilent ? "Client %d has not been heard for %d s" : "Client %d is heard again", client,
                            static_cast<int>(SILENCE_TIME / 1000));
            m_Callbacks.Call<MP_SLOT_CLIENT_SILENT>(client, isSilent);
        }
        if (m_Session != session)
            return;
    }
}

void cMPApi::ProcessClientEvents()
{
    while (m_Client)
    {
        const std::optional<cNetEvent> event = m_Client->PopEvent();
        if (!event)
            break;
        std::visit([this](const auto& content) { OnEvent(content); }, *event);
        if (std::holds_alternative<Events::cGameStarted>(*event))
            break;
    }

    if (m_Client)
        WatchServer();
    if (m_Client)
        WatchJoin();
}

void cMPApi::OnEvent(const Events::cGameStarted&)
{
    const uint32_t session = m_Session;
    m_Callbacks.Call<MP_SLOT_GAME_STARTED>();
    if (m_Session != session)
        return;

    m_PausedSince.reset();
    m_IsNetworkPause = false;
    m_Client->SetFrameDelay(START_FRAME_DELAY);
    m_FrameRate = START_FRAME_RATE;
    MultiLog.Write("SetFrameTimer StartUp: %d", m_FrameRate);
    SetFrameTimers();
    m_Leaving = 0;
}

void cMPApi::OnEvent(const Events::cClientDropped& event)
{
    Events::eDeparture departure = Events::eDeparture::Unknown;
    if (m_Server)
    {
        TakeServerEvents();
        if (const auto known = m_Departures.find(event.m_Client); known != m_Departures.end())
        {
            departure = known->second;
            m_Departures.erase(known);
        }
    }
    ClientLog.Write("Client %d (%s) has gone", event.m_Client, event.m_Record->GetName());
    m_Callbacks.Call<MP_SLOT_CLIENT_DROPPED>(*event.m_Record, departure);
}

void cMPApi::OnEvent(const Events::cClientAdded& event)
{
    ClientLog.Write("Client %d has joined", event.m_Client);
}

void cMPApi::OnEvent(const Events::cKicked& event)
{
    // The server may say it again, to what it takes for a stranger: once is the news.
    if (std::exchange(m_IsPutOut, true))
        return;
    ClientLog.Write("The server has put this machine out of the session, reason %d", event.m_Reason);
    // A machine that is refused must not knock again.
    m_Join.m_RetriesLeft = 0;
    // Left behind in play, no frame will come: the game stands where it is until the player leaves it, and this
    // machine stops sending to a server that no longer hears it. For the other reasons the game tells no more in play
    // than the host's silence, whose box lets the player leave.
    if (IsGameStarted() && event.m_Reason == KICK_LEFT_BEHIND)
    {
        m_IsLeftBehind = true;
        m_GameTimer.Pause(TIMER_PAUSE_NETWORK);
        m_Client->Disconnect();
    }
    m_Callbacks.Call<MP_SLOT_KICKED>(event.m_Reason);
}

void cMPApi::OnEvent(const Events::cFatalError&)
{
    m_Join.m_RetriesLeft = 0;
}

void cMPApi::OnEvent(const Events::cSysChatArrived& event)
{
    KickOnEcho(event);
    m_Callbacks.Call<MP_SLOT_CHAT>(event);
}

void cMPApi::OnEvent(const Events::cNewFrq& event)
{
    if (event.m_FrameRate == m_FrameRate)
        return;
    m_FrameRate = event.m_FrameRate;
    MultiLog.Write("SetFrameTimer InGame: %d", m_FrameRate);
    SetFrameTimers();
}

void cMPApi::OnEvent(const Events::cPause&)
{
    if (!m_PausedSince)
        m_IsNetworkPause = true;
}

void cMPApi::OnEvent(const Events::cInfoArrived& event)
{
    m_Callbacks.Call<MP_SLOT_RECORD_ARRIVED>(event.m_Client);
}

bool cMPApi::IsServerGone() const
{
    // Once the server has put this machine out, it has said why; what follows is silence as ever.
    return m_Client && !m_IsPutOut && m_Client->IsServerGone();
}

void cMPApi::WatchServer()
{
    // Remembered, so that a client which had to disconnect is still reported as cut off.
    m_HasJoined |= m_Client->IsConnected();
    if (m_Client->MustDisconnect())
        m_Client->Disconnect();

    // Left behind, it has been told why, and the server's silence is no news. A server whose end has gone will not be
    // heard again: there is no need to wait out the silence.
    const bool isGone = IsServerGone();
    if (!m_HasJoined || m_IsLeftBehind || (isGone || IsSilent(m_Client->GetLastReceiveTime())) == m_IsServerSilent)
        return;
    m_IsServerSilent = !m_IsServerSilent;
    if (isGone)
        ClientLog.Write("The server's machine no longer takes this session's packets");
    else
        ClientLog.Write(m_IsServerSilent ? "The server has not been heard for %d s" : "The server is heard again",
                        static_cast<int>(SILENCE_TIME / 1000));
    m_Callbacks.Call<MP_SLOT_SERVER_SILENT>(m_IsServerSilent);
}

void cMPApi::WatchJoin()
{
    if (!m_Join.m_Deadline)
        return;
    if (m_Client->IsConnected())
    {
        DeleteFinder();
        const cJoin join = std::exchange(m_Join, {});
        ClientLog.Write("Joined the session at %s as client %d", join.m_Address, GetClientState());
        m_Callbacks.Call<MP_SLOT_JOIN_RESULT>(join.m_Address, true);
        return;
    }

    if (!HasPassed(*m_Join.m_Deadline, Now()))
        return;
    if (m_Join.m_RetriesLeft <= 0)
    {
        ClientLog.Write("No session answered at %s", m_Join.m_Address);
        DeleteClient();
        m_Callbacks.Call<MP_SLOT_JOIN_RESULT>(CString(), false);
        return;
    }

    --m_Join.m_RetriesLeft;
    m_Client->Reconnect();
    if (m_OwnRecord)
        m_Client->SendOwnInfo(*m_OwnRecord);
    BeginJoinAttempt();
}

void cMPApi::BeginJoinAttempt()
{
    if (!IsServer())
        m_Join.m_Deadline = Now() + m_Join.m_TimePerAttempt;
}

void cMPApi::SetFrameTimers()
{
    constexpr uint32_t FRAME_FLAGS = TIMER_KIND_MP | TIMER_FLAG_SPEED_SKIP;
    const float period = 1.0f / static_cast<float>(m_FrameRate);

    // Pause comes before UseFrame, so that a missing frame stops the clock before it is needed.
    DelFrameTimers();
    m_AdminTimer =
        m_NetworkTimer.Add(MakeCallback<&cMPApi::AdminFrame>(this), m_AdminTimer, TIMER_KIND_MP, ADMIN_PERIOD_SECONDS);
    m_PauseTimer = m_GameTimer.Add(MakeCallback<&cMPApi::Pause>(this), m_PauseTimer, FRAME_FLAGS, period);
    m_FrameTimer = m_GameTimer.Add(MakeCallback<&cMPApi::UseFrame>(this), m_FrameTimer, FRAME_FLAGS, period);
}

void cMPApi::DelFrameTimers()
{
    MultiLog.Write("DelFrameTimers");
    m_NetworkTimer.Remove(MakeCallback<&cMPApi::AdminFrame>(this), m_AdminTimer);
    m_GameTimer.Remove(MakeCallback<&cMPApi::Pause>(this), m_PauseTimer);
    m_GameTimer.Remove(MakeCallback<&cMPApi::UseFrame>(this), m_FrameTimer);
}

void cMPApi::AdminFrame()
{
    PROFILE_SCOPE("MP", "AdminFrame");
    if (!IsGameStarted() || !m_PausedSince)
        return;

    const bool mayGoOn =
        m_IsNetworkPause ? HasPassed(*m_PausedSince + GetFramePeriod(m_FrameRate), Now()) : m_Client->HasNextFrame();
    if (!mayGoOn)
        return;
    m_IsNetworkPause = false;
    m_PausedSince.reset();
    m_GameTimer.Resume(TIMER_PAUSE_NETWORK);
}

void cMPApi::Pause()
{
    PROFILE_SCOPE("MPGame", "Pause");
    if (!IsGameStarted())
        return;

    if (!m_PausedSince && m_Client->NeedsFrame() && !m_Client->HasNextFrame())
        StopGameClock();

    // Waiting for a frame is pause enough.
    if (m_PausedSince)
        m_IsNetworkPause = false;
    else if (m_IsNetworkPause)
        StopGameClock();
}

void cMPApi::UseFrame()
{
    PROFILE_SCOPE("MPGame", "UseFrame");
    MultiLog.Write("cMPApi::UseFrame");

    const uint32_t session = m_Session;
    if (IsGameStarted() && m_Client->NeedsFrame())
        RunNextFrame();
    if (m_Session != session)
        return;
    m_Client->Tick();

    if (m_Leaving == 1)
    {
        if (IsServer())
            CloseSession();
        CloseClient();
    }
}

void cMPApi::RunNextFrame()
{
    const uint32_t session = m_Session;
    std::optional<cFrame> frame;
    {
        PROFILE_SCOPE("UseFrame", "NextFrame");
        frame = m_Client->TakeNextFrame();
    }

    // A change of pace must take effect at this very frame on every machine.
    ProcessClientEvents();
    if (frame)
        Execute(*frame, session);
}

void cMPApi::Execute(const cFrame& frame, uint32_t session)
{
    PROFILE_SCOPE("UseFrame", "UseFrameCycle");
    const auto isPlaying = [&] { return m_Leaving == 0 && m_Session == session; };
    // Every member has a packet in every frame, empty or not, until the server has let it go.
    m_FramePlayerCount = static_cast<int>(frame.m_Packets.size());
    for (const cGamePacket& packet : frame.m_Packets)
    {
        for (const tRef<cGameMessage>& message : packet.m_Messages)
        {
            if (isPlaying())
                message->Use(packet.m_Player);
        }
    }

    MultiLog.Write("UseFrame FrmId: %d", frame.m_Number);
    if (isPlaying())
    {
        PROFILE_SCOPE("UseFrame", "SyncCB");
        m_Callbacks.Call<MP_SLOT_FRAME_EXECUTED>(frame.m_Number);
    }
    m_FramePlayerCount.reset();
}

void cMPApi::StopGameClock()
{
    m_Client->NotePause();
    m_GameTimer.Pause(TIMER_PAUSE_NETWORK);
    m_PausedSince = Now();
}

bool cMPApi::IsGameStarted() const
{
    return m_Client && m_Client->IsGameStarted();
}
