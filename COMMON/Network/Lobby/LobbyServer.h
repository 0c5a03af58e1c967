#pragma once

#include "COMMON/Network/Lobby/LobbyConnection.h"
#include "COMMON/Network/Lobby/LobbyRecords.h"
#include "COMMON/Network/NetLog.h"
#include "COMMON/Network/Ticks.h"
#include "COMMON/Platform/Os/Sockets/SocketSystem.h"
#include "COMMON/System/Logs.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Network::Lobby
{
/// The lobby service, where players of the game who are on no common network meet: one title room for all, and
/// staging rooms where the players of one game gather until its host starts it. It tells every member of a room who
/// is in it whenever that changes, relays chat to every member (the sender too), lists the staging rooms whose game
/// has not started to those who ask, and tells the members of a staging room its host's address when the host starts
/// the game. Nothing is stored and nobody logs in: a nick is taken for as long as its connection lasts.
///
/// It refuses records over 4 KiB, the 257th connection and one address's connections beyond its share of 32 (each
/// told that the service is full before it is closed), closes
/// a connection whose hello has not come within 10 s or that has left three pings unanswered, and drops chat lines
/// beyond 10 in 10 s of one member. Its log tells of every refused and every closed connection, with the peer's
/// address; a kind that comes more than once a second is counted into the next line. Step it on one thread, often
/// or as its wait says.
class cLobbyServer
{
public:
    static constexpr size_t MAX_CONNECTIONS = 256;
    /// So that one address, or one machine behind a shared one, leaves room for everybody else.
    static constexpr size_t MAX_CONNECTIONS_PER_HOST = MAX_CONNECTIONS / 8;
    /// How long a wait lasts when nothing is due: the service then only waits for its sockets.
    static constexpr std::chrono::milliseconds IDLE_WAIT = std::chrono::hours(1);
    static constexpr cTicks HELLO_TIME = 10000;
    /// A refused connection is told why and held until its peer closes, at most so long and so many at once.
    static constexpr cTicks REFUSAL_LINGER_TIME = 2000;
    static constexpr size_t MAX_REFUSED_WAITING = 16;
    static constexpr cTicks PING_PERIOD = 2000;
    static constexpr int MAX_MISSED_PINGS = 3;
    static constexpr size_t CHAT_LINES = 10;
    static constexpr cTicks CHAT_PERIOD = 10000;

    /// Listens at once, with room for every connection it may hold to wait; throws std::system_error when it cannot.
    /// A service whose players all call from one address, as a test's on this machine do, may give it more.
    cLobbyServer(cSocketSystem& sockets, const cSocketAddress& address, cLogFile& log = ServerLog,
                 size_t connectionsPerHost = MAX_CONNECTIONS_PER_HOST);
    ~cLobbyServer();

    /// Where it listens, with the port that it was given when it asked for any.
    cSocketAddress GetAddress() const;

    /// Takes new connections, reads and answers what has come, pings and closes what is overdue.
    void Step();

    /// A pass for a cSocketWorker: steps, then asks to wait for the sockets until the next ping or deadline is due.
    bool Serve(cSocketWait& wait);

    size_t GetConnectionCount() const { return m_Connections.size(); }
    size_t GetStagingRoomCount() const { return m_Rooms.size(); }

private:
    struct cMember
    {
        uint32_t m_ID = 0;
        std::unique_ptr<cLobbyConnection> m_Connection;
        cTicks m_ConnectedAt = 0;
        CString m_Nick; ///< Empty until a hello has been taken.
        bool m_InTitle = false;
        std::optional<uint32_t> m_Room;
        bool m_Ready = false;
        bool m_Listing = false;
        std::map<uint32_t, uint16_t> m_ListedPings; ///< What the listing told it last, by room.
        std::deque<cTicks> m_ChatTimes;
        std::optional<uint32_t> m_PingToken;
        cTicks m_PingSentAt = 0;
        int m_MissedPings = 0;
        uint16_t m_RoundTrip = 0;
        bool m_Closing = false; ///< Gone from every room; removed at the end of the step.
    };

    struct cRoom
    {
        uint32_t m_ID = 0;
        CString m_Name;
        uint32_t m_Host = 0; ///< A member's identifier; 0 once the host has left.
        size_t m_MaxMembers = MAX_ROOM_MEMBERS;
        std::vector<uint32_t> m_Members;
        bool m_Started = false;
    };

    void Accept();
    const char* GetRefusal(const cSocketAddress& peer) const;
    void Refuse(std::unique_ptr<cSocket> socket);
    /// Tells the peer why it is refused, then ends the connection once that is sent or a while has passed.
    void SendRefusal(std::unique_ptr<cLobbyConnection> connection, uint8_t refusal);
    void StepRefused(cTicks now);
    std::chrono::milliseconds GetTimeToNextDue(cTicks now) const;
    void Read(cMember& member);
    void Handle(cMember& member, const cRecord& record);
    void OnHello(cMember& member, const sHello& hello);
    void OnJoinTitle(cMember& member);
    void OnCreateRoom(cMember& member, const sCreateRoom& create);
    /// Why the member may not create a room of that name; nothing when he may.
    std::optional<eRoomRefusal> RefusalOfRoom(const cMember& member, const CString& name) const;
    void OnJoinRoom(cMember& member, const sJoinRoom& join);
    void OnLeaveRoom(cMember& member, uint8_t kind);
    void OnChat(cMember& member, const sChat& chat);
    void OnSetReady(cMember& member, bool ready);
    void OnStartListing(cMember& member);
    void OnStartGame(cMember& member, const sStartGame& start);
    void OnStopGame(cMember& member);
    void OnPong(cMember& member, uint32_t token);

    void EnterRoom(cMember& member, cRoom& room);
    void LeaveStagingRoom(cMember& member);
    void Close(cMember& member, const char* reason);
    void Ping(cMember& member, cTicks now);
    void UpdatePings();

    void SendMembers(uint8_t kind, const std::vector<uint32_t>& members);
    void SendTitleMembers();
    uint8_t FlagsOf(const cMember& member) const;
    void SendListing(cMember& lister, const cRoom& room, uint8_t message);
    void SendListingToAll(const cRoom& room, uint8_t message);
    uint16_t PingOf(const cMember& lister, const cRoom& room) const;
    /// A room is listed until its game starts or its host leaves.
    bool IsListed(const cRoom& room) const { return !room.m_Started && Find(room.m_Host) != nullptr; }

    cMember* Find(uint32_t id);
    const cMember* Find(uint32_t id) const;
    cRoom* FindRoom(uint32_t id);
    bool IsNickTaken(const CString& nick) const;
    bool IsRoomNameTaken(const CString& name) const;
    std::vector<uint32_t> TitleMembers() const;

    std::shared_ptr<cSocket> m_Listener;
    cNetLog m_Log;
    const size_t m_ConnectionsPerHost;
    std::vector<std::unique_ptr<cMember>> m_Connections;

    /// A refused connection, told why and sending no more, held until its peer has read that and closed: closed at
    /// once over a hello not yet read, the connection would be reset before the answer could be read.
    struct cRefused
    {
        std::unique_ptr<cLobbyConnection> m_Connection;
        cTicks m_Deadline = 0;
    };
    std::vector<cRefused> m_Refused;
    std::vector<cRoom> m_Rooms;
    uint32_t m_NextMemberID = 1;
    uint32_t m_NextRoomID = 1;
    uint32_t m_NextToken = 1;
    bool m_MembersChanged = false;
};
} // namespace Network::Lobby
