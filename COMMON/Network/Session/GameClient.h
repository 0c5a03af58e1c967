#pragma once

#include "COMMON/Network/Messages/SystemMessages.h"
#include "COMMON/Network/Session/GameNetBase.h"
#include "COMMON/Network/Session/PeerLink.h"
#include "COMMON/Network/Transport/Interface_TSP_Client.h"

#include <atomic>
#include <optional>

namespace Network
{
/// A target of commands: a member of the session, or everybody.
struct cMember : cClientRoot
{
    std::deque<tRef<cGameMessage>> m_Outgoing;
};

/// A machine's side of a session, short of the frames: joins the server, keeps the list of members with their
/// records, and carries the system messages. The public operations are for the main thread.
class cGameClient : public cGameNetBase<cSocketUser_Client, cMember>
{
public:
    using cClient = cMember;

    /// Begins to join. Throws cNetworkError, after raising cFatalError.
    void Connect(std::string_view address, uint16_t port, eTransport transport);

    /// Calls the server again, unless it has answered meanwhile.
    void Reconnect();

    /// Takes leave of the server, once and without waiting for an answer.
    void Disconnect();

    /// Whether the server has begun another session with us in the middle of the game. The worker cannot end
    /// itself, so it is for the main thread to call Disconnect.
    bool MustDisconnect() const { return m_MustDisconnect; }

    bool IsConnected() const { return m_IsJoined; }
    bool IsGameStarted() const { return m_IsStarted; }

    /// The command leaves with the next frame that has room for it. One for a stranger is dropped.
    void Send(tRef<cGameMessage> message, cClientNumber target);

    /// The server passes the record on to every member, this one included.
    void SendOwnInfo(const cKp5ClientInfo& record);
    void SendSysChat(std::string_view text);

    /// These copy a record, if there is one. The own member comes first, then the others as they joined.
    bool GetOwnClientInfo(cKp5ClientInfo& destination) const;
    bool GetClientInfoByIndex(int index, cKp5ClientInfo& destination) const;
    bool GetClientInfoByID(cClientNumber number, cKp5ClientInfo& destination) const;

    /// The last record of a member who has left, until its number is given out again. The frames that every machine
    /// executes still carry what it ordered while it was a member, and each machine learns of its leaving at another
    /// frame: its orders must be judged by the same record everywhere.
    bool GetDepartedClientInfo(cClientNumber number, cKp5ClientInfo& destination) const;

    /// -2 until the server has assigned a number.
    int GetOwnID() const;

    /// The key that the server gave this machine to join with; 0 before it has offered one. The host knows the
    /// members by it, as when they fetch the level.
    uint32_t GetSessionKey() const;

    /// The members, and one more for everybody.
    int GetClientCount() const;

    cTicks GetLastReceiveTime() const;
    /// Whether the server's end has gone since it was last heard: the stream has closed, or its machine has refused
    /// our datagrams and nothing has come for a second since. A server that ends the session says so first; one that
    /// is killed says nothing.
    bool IsServerGone() const;
    std::string GetServerAddressText() const;

protected:
    /// The derived class must call Disconnect in its destructor, while the worker can still call it safely.
    cGameClient(cSocketSystem& sockets, cMessageCatalogue catalogue);

    void Step() override;

    // These are called under the lock.
    virtual void OnSessionStarted() = 0;
    virtual void OnFramePacket(const cServerFramePacket& packet) = 0;

    cPeerLink m_Link;
    cClientNumber m_OwnID = UNASSIGNED;

private:
    bool OnFatalError(const cNetworkException& error, std::optional<cPeerNumber>) override;
    void OnReceive(cBytes payload) override;
    void OnDisconnected() override;
    void OnRefused() override;

    // The rest needs the lock.

    static constexpr cTicks ANNOUNCEMENT_PERIOD = 250;
    /// In play the server is heard several times a second, and at least every few seconds while the frames stand
    /// still for another player. After so long without a word this machine says, now and then, that it is there.
    static constexpr cTicks UNHEARD_TIME = 5000;
    static constexpr cTicks KNOCK_PERIOD = 1000;
    /// One refusal may be a stray, as from a datagram sent while the server's socket was being opened again; a
    /// server still there is heard within this time.
    static constexpr cTicks REFUSED_TIME = 1000;

    void SendPayload(cBytes payload);
    void AnnounceAgain();
    void KnockWhileUnheard();
    cClient& FindOrAddClient(cClientNumber number);

    void OnSystemPacket(const cSystemPacket& packet);
    void OnJoinOffer(uint32_t key);
    void OnSystemMessage(cNetworkMessage& message);
    void OnInit(const cGameClientInit& init);
    void OnClientAdded(cClientNumber number);
    void OnClientDropped(cClientNumber number);
    void OnStart();
    void OnRecord(const cSetAuxiliaryClientInfo& info);
    void OnChat(const cSysChat& chat);
    bool IsMember(cClientNumber number) const;

    cSocketSystem& m_Sockets;
    const cMessageCatalogue m_Catalogue;
    std::atomic<bool> m_IsJoined = false;
    std::atomic<bool> m_IsStarted = false;
    std::atomic<bool> m_MustDisconnect = false;
    bool m_IsServerGone = false;
    std::optional<cTicks> m_RefusedSince; ///< The first refusal since the server was last heard.
    uint32_t m_SessionKey = 0;
    cTicks m_LastAnnouncement = 0;
    eTransport m_Transport = eTransport::Datagram;
    std::unique_ptr<cInterface_TSP_Client> m_Interface;
    std::vector<cClientRoot> m_Departed; ///< Those who have left, with their last records.
};
} // namespace Network
