#pragma once

#include "COMMON/Network/Lobby/LobbyConnection.h"
#include "COMMON/Network/Lobby/OnlineService.h"
#include "COMMON/Network/Ticks.h"
#include "COMMON/Platform/Os/Sockets/SocketSystem.h"

#include <memory>
#include <optional>
#include <vector>

namespace Network::Lobby
{
/// The online service as the lobby service at one address offers it. What the service sends is checked as the
/// service checks what it gets: a record that cannot be read ends the connection; a nick or room name that could not
/// be one, members or games beyond the 256th, and the start of a game outside a staging room or at an address that
/// no host can have, are dropped.
class cLobbyClient : public cOnlineService
{
public:
    /// How long a connection may take to be made and welcomed.
    static constexpr cTicks CONNECT_TIME = 10000;

    cLobbyClient(cSocketSystem& sockets, const cSocketAddress& service);
    ~cLobbyClient() override;

    void SetNotices(cNotices notices) override { m_Notices = std::move(notices); }
    void SetTitle(const CString& game) override { m_Game = game; }
    void Connect(const CString& nick, cNickRefused refused, cConnected connected) override;
    void GiveUpNick() override;
    bool IsConnected() const override { return m_State == eState::Connected; }
    void Disconnect() override;
    void Think() override;
    void JoinTitleRoom(cRoomJoined joined) override;
    void CreateStagingRoom(const CString& name, int maxPlayers, cRoomJoined joined) override;
    void JoinStagingRoom(uint32_t room, cRoomJoined joined) override;
    void LeaveRoom(int kind) override;
    int GetRoomRefusal() const override { return m_RoomRefusal; }
    void StartListingGames(cGameListed listed) override;
    void StopListingGames() override;
    void MessageRoom(int kind, const CString& text) override;
    void EnumPlayers(int kind, const cPlayerListed& listed) override;
    /// One number for both rooms.
    uint32_t GetMembersRevision(int) const override { return m_MembersRevision; }
    void SetReady(bool ready) override;
    uint32_t GetOwnAddress() const override { return IsConnected() ? m_OwnAddress : 0; }
    void StartGame(const CString& text) override;
    void StopGame() override;

private:
    enum class eState
    {
        Offline,
        Connecting, ///< The stream is being made, or the hello waits for its answer.
        Refused,    ///< The nick was refused; the attempt waits to be given up.
        Connected,
    };

    void Handle(const cRecord& record);
    void OnRoomJoined(const sRoomJoined& joined);
    void OnMembers(const sMembers& members);
    void OnChat(const sChat& chat);
    void OnListing(const sListing& listing);
    void OnGameStarted(const sGameStarted& started);
    void FailConnect();
    void Lose();
    void Send(const cRecord& record);
    void Reset();

    cSocketSystem& m_Sockets;
    cSocketAddress m_Service;
    cNotices m_Notices;
    CString m_Game = GAME_IDENTIFIER;
    std::unique_ptr<cLobbyConnection> m_Connection;
    /// A connection closed during a turn, whose records may still be walked; it goes at the next.
    std::unique_ptr<cLobbyConnection> m_Retired;
    eState m_State = eState::Offline;
    cTicks m_ConnectDeadline = 0;
    bool m_HelloSent = false;
    CString m_Nick;
    uint32_t m_OwnAddress = 0;
    cNickRefused m_OnRefused;
    cConnected m_OnConnected;
    cRoomJoined m_OnTitleJoined;
    cRoomJoined m_OnStagingJoined;
    cGameListed m_OnListed;
    bool m_InTitle = false;
    bool m_InStaging = false;
    std::vector<sMember> m_TitleMembers;
    std::vector<sMember> m_StagingMembers;
    uint32_t m_MembersRevision = 0; ///< Counts the changes of the two lists above and of whether they are joined.
    std::vector<uint32_t> m_ListedRooms;
    int m_RoomRefusal = ROOM_REFUSED;
};
} // namespace Network::Lobby
