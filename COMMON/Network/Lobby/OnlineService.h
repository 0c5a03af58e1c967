#pragma once

#include "COMMON/Network/Lobby/LobbyRecords.h"
#include "COMMON/Nomfc/CString.h"

#include <cstdint>
#include <functional>

namespace Network::Lobby
{
/// A game that the listing offers: its staging room, by which it is joined, and its host.
struct cListedGame
{
    uint32_t m_Room = 0;
    CString m_Name;
    uint32_t m_HostAddress = 0; ///< IPv4, first byte in the highest bits.
    uint16_t m_Ping = 0;        ///< Milliseconds.
};

/// What the start screen asks of the online matchmaking service. Nothing blocks: an operation reports through its
/// function during a later Think, the only place where any function is called. The room kinds are eRoomKind.
class cOnlineService
{
public:
    /// The service's own notices.
    struct cNotices
    {
        std::function<void()> m_Disconnected;
        std::function<void(int kind, const CString& nick, const CString& text)> m_RoomMessage;
        std::function<void(uint32_t hostAddress, const CString& text)> m_GameStarted;
    };

    using cConnected = std::function<void(bool succeeded)>;
    using cNickRefused = std::function<void(int refusal, const CString& nick)>;
    using cRoomJoined = std::function<void(bool succeeded, int kind)>;
    using cGameListed = std::function<void(bool succeeded, const cListedGame& game, int message)>;
    using cPlayerListed = std::function<void(bool succeeded, int kind, int index, const CString& nick, int flags)>;

    virtual ~cOnlineService() = default;

    virtual void SetNotices(cNotices notices) = 0;

    /// The game's identity for all that follows.
    virtual void SetTitle(const CString& game) = 0;

    /// On a refused nick, `refused` comes first and the attempt waits for GiveUpNick; `connected` then says false.
    virtual void Connect(const CString& nick, cNickRefused refused, cConnected connected) = 0;
    virtual void GiveUpNick() = 0;
    virtual bool IsConnected() const = 0;
    virtual void Disconnect() = 0;

    /// The service turn: the connection's traffic, and every function that is due.
    virtual void Think() = 0;

    virtual void JoinTitleRoom(cRoomJoined joined) = 0;
    virtual void CreateStagingRoom(const CString& name, int maxPlayers, cRoomJoined joined) = 0;
    virtual void JoinStagingRoom(uint32_t room, cRoomJoined joined) = 0;
    virtual void LeaveRoom(int kind) = 0;

    /// Why the last staging room that was to be entered or created refused: an eRoomRefusal.
    virtual int GetRoomRefusal() const = 0;

    /// One call per change of the listing, with its eListingMessage; a listing in progress is replaced.
    virtual void StartListingGames(cGameListed listed) = 0;
    virtual void StopListingGames() = 0;

    /// The line comes back to this client as well, through m_RoomMessage.
    virtual void MessageRoom(int kind, const CString& text) = 0;

    /// At once: one call per member with its index and eMemberFlag flags, then one with index -1; a single call
    /// with false when the room is not joined.
    virtual void EnumPlayers(int kind, const cPlayerListed& listed) = 0;

    /// A number that changes whenever what EnumPlayers would give for that room does, so that one who enumerates
    /// many times a second can tell when an enumeration brings nothing new.
    virtual uint32_t GetMembersRevision(int kind) const = 0;

    virtual void SetReady(bool ready) = 0;

    /// This machine's address as the service sees it; 0 while not connected.
    virtual uint32_t GetOwnAddress() const = 0;

    /// For the host of a staging room: the others are told of the start, with this machine's address.
    virtual void StartGame(const CString& text) = 0;
    virtual void StopGame() = 0;
};
} // namespace Network::Lobby
