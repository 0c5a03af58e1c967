#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPCallbacks.h"
#include "COMMON/Network/MPSettings.h"
#include "COMMON/Network/Messages/MessageCatalogue.h"
#include "COMMON/Network/Session/MemberIdentity.h"
#include "COMMON/Network/Ticks.h"
#include "COMMON/Platform/Os/Sockets/SocketAddress.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

struct cFrame;

namespace Network
{
class cGameBeacon;
class cGameClient_Frame;
class cGameFinder;
class cGameServer;
class cSocketSystem;
} // namespace Network

/// The game's one way to the network: hosts, finds and joins sessions, sends commands, and executes the frames
/// that come back in lock-step with the other machines, holding the game clock while one is missing.
/// Without a session a command is executed at once. The host is a client of its own server.
///
/// At start-up the program calls Configure and registers its commands with GetCatalogue. Everything is for the
/// main thread. Callbacks and commands run from the timer servers, and may call anything here.
class cMPApi : public cRoot, public tSingleton<cMPApi>
{
public:
    /// See cGameServer::cAcceptRecord: it runs on a network worker.
    using cAcceptRecord = std::function<bool(cKp5ClientInfo& record, Network::cClientNumber client)>;

    /// On the real network and the program's timer servers.
    cMPApi();
    cMPApi(Network::cSocketSystem& sockets, cTimerServer& gameTimer, cTimerServer& networkTimer);
    ~cMPApi() override;

    // Sessions that are already open keep what they had.
    void Configure(const cMPSettings& settings) { m_Settings = settings; }
    cMessageCatalogue& GetCatalogue() { return m_Catalogue; }

    /// `SetCallback<MP_SLOT_CHAT>([this](const auto& chat) { ... })`
    template <eMPSlot Slot> void SetCallback(cMPCallbacks::tFunction<Slot> function)
    {
        m_Callbacks.Set<Slot>(std::move(function));
    }
    template <eMPSlot Slot> void ClearCallback() { m_Callbacks.Set<Slot>(nullptr); }

    /// Once this returns, the former function is not running and will not run again.
    void SetAcceptRecord(cAcceptRecord acceptRecord);

    /// Who can join a hosted session.
    enum class eReach
    {
        Network,     ///< On the configured port, on every address of the machine.
        ThisMachine, ///< On the loopback address and any free port, unannounced: other copies of the game can
                     ///< host their own at the same time, and no network is needed.
    };

    /// Opens a session in place of any other, and joins it. The configured player limit beats the one given.
    /// Throws Network::cNetworkError, as when the port is in use; there is then no session.
    void HostGame(bool announce, int playerLimit, eReach reach = eReach::Network);

    /// The name under which a hosted game is announced.
    void SetGameName(const CString& name);

    /// Tries that often, for so many milliseconds each, and reports to MP_SLOT_JOIN_RESULT.
    /// Ignored while an earlier join has attempts left.
    void JoinGame(const CString& address, int joinTime, int attempts);

    /// Stops watching over a pending join, and if asked begins to report to MP_SLOT_GAME_LIST.
    /// False if it cannot listen, as when another program on this machine does.
    bool FindGames(bool create);

    /// For the host: no more players, and every machine reports MP_SLOT_GAME_STARTED.
    void StartGame();

    /// For the host: drops the client at once, and admits nobody from its machine again. Every machine is told
    /// that the client went for the departure's reason.
    void KickClient(Network::cClientNumber client, int reason,
                    Network::Events::eDeparture departure = Network::Events::eDeparture::Removed);

    /// For the host: sends the notice as chat, and kicks the client once the notice has reached it, or after a
    /// few seconds at most, so that the kicked player learns why the game went away.
    void KickClientAfterNotice(Network::cClientNumber client, std::string_view notice);

    /// Ends the announcement, the server and the client.
    void CloseSession();

    /// Ends the search and the client.
    void CloseClient();

    /// While it is not 0, frames pass without being executed. With 1 the next frame also closes the session.
    void SetLeaving(int leaving) { m_Leaving = leaving; }

    /// `Send(MakeRef<cNetPause>())`
    void Send(tRef<cGameMessage> message, Network::cClientNumber target = Network::EVERYBODY);

    /// Reaches every member, this one too.
    void SendChat(std::string_view text);

    /// Sees every message that Send is given, before it goes or is used; tests record the commands this way.
    std::function<void(const cGameMessage& message)> m_SendObserver;

    /// Sends a copy of the record to every member. Does nothing without a client.
    void SetOwnClientInfo(const cKp5ClientInfo& record);

    /// These copy a record, if there is one. Index 0 is this machine's; the others follow as they joined.
    bool GetOwnClientInfo(cKp5ClientInfo& destination) const;
    bool GetClientInfoByIndex(int index, cKp5ClientInfo& destination) const;
    bool GetClientInfoByID(int client, cKp5ClientInfo& destination) const;
    /// See cGameClient::GetDepartedClientInfo.
    bool GetDepartedClientInfo(int client, cKp5ClientInfo& destination) const;

    /// -1 without a client.
    int GetNetPlayerCount() const;

    /// While a frame is executed, the number of players whose commands make it, which is the same on every machine;
    /// the news that a player has left reaches each machine at another frame. Otherwise GetNetPlayerCount.
    int GetFramePlayerCount() const;

    /// This machine's client number; -2 while it has none.
    int GetClientState() const;

    /// "address:port"; empty without a client.
    CString GetServerAddressText() const;

    /// On the host, those who may fetch the level: see cTransferSender.
    std::vector<Network::cSocketAddress> GetClientAddresses() const;

    /// On the host, each member with its address and the key it joined with: see cTransferSender.
    std::vector<Network::cMemberIdentity> GetMembers() const;

    /// The key with which this machine joined its session, which it shows to the host when it fetches the level;
    /// 0 without one.
    uint32_t GetSessionKey() const;

    /// The ports in use: the configured ones, unless those are 0.
    uint16_t GetServerPort() const;
    uint16_t GetFinderPort() const;
    /// The port on which the host offers the level to the clients, the same on every machine.
    uint16_t GetTransferPort() const { return m_Settings.m_TransferPort; }

    bool IsServer() const { return m_Server != nullptr; }

    /// Whether this machine has joined a session, or is joining one; the host joins its own.
    bool IsInSession() const { return m_Client != nullptr; }

    /// Whether the game has been waiting for a frame for more than five seconds.
    bool IsFrameOverdue() const;

    /// Whether the host's end of the session has gone without a word, as when his program was killed: his machine
    /// refuses what this one sends. The silence is then reported at once.
    bool IsServerGone() const;

private:
    struct cJoin
    {
        CString m_Address;
        Network::cTicks m_TimePerAttempt = 0;
        int m_RetriesLeft = 0;
        std::optional<Network::cTicks> m_Deadline; ///< None on the host, and once the join is over.
    };

    /// A kick that waits for its notice to come back from the server, which has then passed it to the client.
    struct cNoticedKick
    {
        Network::cClientNumber m_Client = 0;
        CString m_Notice;
        Network::cTicks m_Deadline = 0;
    };

    void StartBeacon();
    void DeleteFinder();
    void DeleteClient();

    void FinderStep();
    void ReportGames();
    void ServerStep();
    /// Keeps what the server knows of why clients went, for the host's own client to report.
    void TakeServerEvents();
    void KickOnDeadline();
    void KickOnEcho(const Network::Events::cSysChatArrived& chat);

    void ProcessClientEvents();
    void OnEvent(const Network::Events::cGameStarted&);
    void OnEvent(const Network::Events::cClientDropped& event);
    void OnEvent(const Network::Events::cFatalError&);
    void OnEvent(const Network::Events::cSysChatArrived& event);
    void OnEvent(const Network::Events::cNewFrq& event);
    void OnEvent(const Network::Events::cPause&);
    void OnEvent(const Network::Events::cInfoArrived& event);
    void OnEvent(const Network::Events::cKicked& event);
    void OnEvent(const Network::Events::cClientAdded& event);
    void OnEvent(const auto&) {}
    void WatchServer();
    void WatchJoin();
    void BeginJoinAttempt();

    void SetFrameTimers();
    void DelFrameTimers();
    void AdminFrame();
    void Pause();
    void UseFrame();
    void RunNextFrame();
    void Execute(const cFrame& frame, uint32_t session);
    void StopGameClock();
    bool IsGameStarted() const;

    Network::cSocketSystem& m_Sockets;
    cTimerServer& m_GameTimer;
    cTimerServer& m_NetworkTimer;
    cMPSettings m_Settings;
    cMessageCatalogue m_Catalogue;
    cMPCallbacks m_Callbacks;
    cAcceptRecord m_AcceptRecord;
    CString m_GameName;

    std::unique_ptr<Network::cGameFinder> m_Finder;
    std::unique_ptr<Network::cGameBeacon> m_Beacon;
    std::unique_ptr<Network::cGameServer> m_Server;
    std::set<Network::cClientNumber> m_SilentClients;
    std::map<Network::cClientNumber, Network::Events::eDeparture> m_Departures; ///< On the host, until reported.
    std::vector<cNoticedKick> m_NoticedKicks;

    std::unique_ptr<Network::cGameClient_Frame> m_Client;
    uint32_t m_Session = 0; ///< Changes when the client is deleted, which any callback or command may cause.
    cJoin m_Join;
    tRef<cKp5ClientInfo> m_OwnRecord; ///< For the next attempt to join.
    bool m_HasJoined = false;
    bool m_IsServerSilent = false;
    bool m_IsPutOut = false;               ///< The server has said that this machine is no part of the session.
    bool m_IsLeftBehind = false;           ///< It has said so in play, as the host went on without this machine.
    std::optional<int> m_FramePlayerCount; ///< While a frame is executed.

    int m_FrameRate = 0;
    int m_AdminTimer = TIMER_NEW_ID;
    int m_PauseTimer = TIMER_NEW_ID;
    int m_FrameTimer = TIMER_NEW_ID;
    std::optional<Network::cTicks> m_PausedSince; ///< While the game clock is held.
    bool m_IsNetworkPause = false;                ///< The server has asked for a pause, which may have begun.
    int m_Leaving = 0;
};
