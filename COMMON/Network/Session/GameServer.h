#pragma once

#include "COMMON/Network/Session/FrameRateControl.h"
#include "COMMON/Network/Session/GameNetBase.h"
#include "COMMON/Network/Session/MemberIdentity.h"
#include "COMMON/Network/Session/PeerLink.h"
#include "COMMON/Network/Session/ServerFrame.h"
#include "COMMON/Network/Transport/Interface_TSP_Server.h"

#include <bitset>
#include <condition_variable>
#include <deque>
#include <random>

namespace Network
{
/// What the server keeps for each client.
struct cServedClient : cClientRoot
{
    cSocketAddress m_Address;
    cPeerLink m_Link;
    cClientFigures m_Figures;
    uint32_t m_SessionKey = 0;                                 ///< What it was given to join with.
    bool m_HasSaidTooMuch = false;                             ///< So that the log tells of it once.
    Events::eDeparture m_Departure = Events::eDeparture::Lost; ///< What its removal will be put down to.
};

/// Runs a session on the host: admits clients, passes their records and chat on, and sends out each frame
/// once every client has contributed to it. It drops nobody for being silent.
///
/// A machine that announces itself over datagrams is offered a key, and takes a seat only once it sends the key
/// back from the same address and port: whatever else strangers send takes nothing. Unanswered offers are few for
/// each machine and expire within seconds. What is refused, and from where, goes to the server's network log.
/// The public operations are for the main thread.
class cGameServer final : public cGameNetBase<cSocketUser_Server, cServedClient>
{
public:
    using cClient = cServedClient;

    /// May change a record that a client has sent, or refuse it by returning false. It runs on the worker,
    /// under the server's lock, before the record gets the client's number.
    using cAcceptRecord = std::function<bool(cKp5ClientInfo& record, cClientNumber client)>;

    struct cLastHeard
    {
        cClientNumber m_Client = 0;
        cTicks m_Time = 0;
    };

    /// Offers that wait for their answer: so many for one machine, the oldest giving way to a newer one, and so
    /// many in all.
    static constexpr ptrdiff_t MAX_PENDING_JOINS_PER_HOST = 8;
    static constexpr size_t MAX_PENDING_JOINS = 64;
    static constexpr cTicks JOIN_OFFER_TIME = 3000;

    /// Answers to strangers, offers and the notice that a kicked machine stays out, that go out in any one second:
    /// to one machine and in all. An announcement holds two bytes and an offer nine, so announcements with a forged
    /// sender would otherwise send four times their weight to it. One that finds the second's answers spent gets
    /// none, and takes no other's offer; its machine asks again.
    static constexpr size_t MAX_ANSWERS_TO_STRANGERS_PER_HOST = 32;
    static constexpr size_t MAX_ANSWERS_TO_STRANGERS = 256;

    static constexpr size_t MAX_CLIENTS = MAX_CONTRIBUTIONS;

    /// How many lines of chat and records of one client may wait to be sent to one other. What comes beyond
    /// is dropped, so that a client cannot make the host hold without limit what it says. A queue passes on a
    /// message each round trip, and a lost one holds it up for six seconds at most: a player who types and
    /// changes settings at any human pace stays far below this.
    static constexpr size_t MAX_RELAYED_PER_SENDER = 32;

    cGameServer(cSocketSystem& sockets, cMessageCatalogue catalogue, bool expectedClientsMustSendRecords);
    /// Tells every client once that the session is over, so that none waits for the silence to tell it.
    ~cGameServer() override;

    /// Admission closes for good when that many are connected, or MAX_CLIENTS.
    void SetClientLimit(int limit);

    /// The given rate is also the lowest.
    void SetFrameParams(int32_t frameDelay, int32_t frameRate, int32_t highestRate);

    void SetAcceptRecord(cAcceptRecord acceptRecord);

    /// Port 0 takes any free one; clients reach it on the given address, any of this machine's by default.
    /// Throws cNetworkError, as when the port is in use.
    void Start(uint16_t port, eTransport transport, cHostAddress host = ANY_HOST);

    uint16_t GetPort() const { return m_Interface->GetPort(); }

    void CloseToNewClients();

    /// Closes admission and tells every client that the game begins.
    void StartSession();

    /// Admits nobody from the client's machine again, nor a client whose record bears its player's name, and drops
    /// the client: at once, or once it has acknowledged every message queued for it so far, such as a notice of
    /// the kick, or the given time has passed. Dropped at once, it is sent the notice once on its way out, which a
    /// machine that has stood still finds when it goes on. One who comes back is told so (KICK_BANNED), and not
    /// admitted; one left behind (KICK_LEFT_BEHIND) who goes on talking from where he was is told that again.
    /// The departure is what the client's going is put down to: a player whom the host leaves behind because he
    /// has left the game, or no longer answers, was not removed for anything that he did.
    void KickClient(cClientNumber number, int8_t reason, cTicks deliveryWait = 0,
                    Events::eDeparture departure = Events::eDeparture::Removed);
    /// The ban of KickClient alone, for a client that is yet to read why: it stays out, and its going counts as
    /// removed, even when it leaves on the notice before the kick.
    void BanClient(cClientNumber number);

    int GetClientCount() const;
    std::vector<cLastHeard> GetLastReceiveTimes() const;
    std::vector<cSocketAddress> GetClientAddresses() const;
    std::vector<cMemberIdentity> GetMembers() const;

    /// The offers that wait for their answer.
    size_t GetPendingJoinCount() const;

    /// From now on admits only these machines, one client for each entry, whatever its port.
    /// A client that leaves is expected again.
    void SetExpectedClients(std::vector<cSocketAddress> addresses);
    bool AllExpectedClientsArrived() const;

    /// Throws cTimeOut.
    void WaitForExpectedClients(std::chrono::milliseconds limit);

private:
    void Step() override;
    bool OnFatalError(const cNetworkException& error, std::optional<cPeerNumber> number) override;
    bool OnStranger(const cSocketAddress& peer, cBytes payload, const cReply& reply) override;
    bool OnClientConnected(cPeerNumber number, const cSocketAddress& address) override;
    void OnClientDisconnected(cPeerNumber number) override;
    void OnReceive(cPeerNumber number, cBytes payload) override;

    // The rest needs the lock.

    const char* GetRefusal(const cSocketAddress& peer) const;
    void OfferJoin(const cSocketAddress& peer, const cReply& reply);
    bool MayAnswerStranger(cHostAddress host);
    bool TakeJoin(const cSocketAddress& peer, uint32_t key);
    void ExpireJoins();
    uint32_t MakeKey();
    bool IsExpected(const cSocketAddress& address) const;
    void TakeExpectedClient(const cSocketAddress& address);
    bool IsBannedHost(const cHostAddress& host) const;
    bool IsBannedName(const CString& name) const;
    void Ban(cClient& client);
    /// Answers a machine that was kicked before, and knocks again, that it stays out; and one that asks to join a game
    /// that takes nobody more, why, so that its player need not wait for every attempt of his join to run out.
    void TellRefused(const cSocketAddress& peer, const cReply& reply);
    void CheckExpectedClients();
    tRef<cGameClientInit> MakeInit(cClientNumber receiver) const;
    void QueueForAll(const tRef<cNetworkMessage>& message);
    void Relay(const tRef<cNetworkMessage>& message, cClient& sender);
    void RemoveClient(cClientNumber number);
    void LeaveFrames(cClientNumber number);

    // These may remove the client.
    void OnPacket(cClient&, const cSignOfLife&) {}
    void OnPacket(cClient& client, const cSystemPacket& packet);
    void OnPacket(cClient& client, const cClientFramePacket& packet);
    void OnClientClose(cClientNumber number);

    void OnSystemMessage(cClient& client, const tRef<cNetworkMessage>& message);
    void OnRecord(cClient& client, const tRef<cKp5ClientInfo>& record);

    void AddContribution(cClientNumber number, cFrameNumber frame, cBytes contribution);
    cServerFrame MakeFrameRecord(cFrameNumber number);
    void TrySendFrame(cFrameNumber number);
    bool FitsPackets(const cServerFrame& frame) const;
    void SendFrameToAll(const cServerFrame& frame);
    void SendFrame(const cServerFrame& frame, cClient& client);
    void NoteFrameSent(cFrameNumber number);

    void ResendFrames();
    void SendDueFacks();
    void AdaptFrameRate();
    void QueuePings();
    void SendSystemMessages();
    void DropDeliveredKicks();

    struct cPendingJoin
    {
        cSocketAddress m_Peer;
        uint32_t m_Key = 0;
        cTicks m_Deadline = 0;
    };

    /// A kicked client that is still owed what was queued for it.
    struct cLeaving
    {
        cClientNumber m_Client = 0;
        cTicks m_Deadline = 0;
    };

    cSocketSystem& m_Sockets;
    const cMessageCatalogue m_Catalogue;
    cAcceptRecord m_AcceptRecord;
    eTransport m_Transport = eTransport::Datagram;

    bool m_IsClosed = false;
    bool m_IsStarted = false;
    int m_ClientLimit = INT8_MAX;
    std::vector<cHostAddress> m_BannedHosts;  ///< Kicked clients' machines.
    std::vector<CString> m_BannedNames;       ///< Kicked clients' player names, on whatever machine they come.
    std::vector<cSocketAddress> m_LeftBehind; ///< Where the clients were that the host went on without.

    struct cRefusal
    {
        cSocketAddress m_Address;
        cTicks m_Time = 0;
    };
    std::vector<cRefusal> m_RecentRefusals; ///< Refused machines that were told so lately, oldest first.
    std::vector<cLeaving> m_Leaving;
    std::deque<cPendingJoin> m_PendingJoins;                       ///< The oldest first.
    std::optional<cPendingJoin> m_AcceptedJoin;                    ///< From its answer until its seat is made.
    std::deque<std::pair<cHostAddress, cTicks>> m_StrangerAnswers; ///< Those of the last second, oldest first.
    std::random_device m_KeySource;

    cFrameRateControl m_RateControl;
    std::vector<cServerFrame> m_Frames;
    std::vector<cServerFrame> m_SpareFrames;   ///< Records of sent frames, kept for later ones with their storage.
    std::bitset<UINT8_MAX + 1> m_RecentlySent; ///< By frame number.
    std::vector<cChangePar> m_RateChanges;     ///< They ride on the next frame.

    const bool m_ExpectedClientsMustSendRecords;
    std::optional<std::vector<cSocketAddress>> m_ExpectedClients;
    bool m_AllExpectedArrived = false;
    std::condition_variable_any m_ExpectedClientsChanged;

    std::unique_ptr<cInterface_TSP_Server> m_Interface;

    // Filled anew each time, so that steady work allocates nothing.
    cByteWriter m_Packet;
    cByteWriter m_Riders; ///< The messages of a frame packet's system part.
    std::vector<cClient*> m_SendOrder;
    std::vector<cFrameRateControl::cClientState> m_ClientStates;
};
} // namespace Network
