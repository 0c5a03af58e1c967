#include "COMMON/Network/Lobby/LobbyClient.h"

#include "COMMON/Datatypes/Overloaded.h"
#include "COMMON/Datatypes/TextCharacter.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace Network::Lobby
{
namespace
{
/// Calls a function that may be replaced while it runs.
template <class F, class... A> void CallOnce(F& function, A&&... arguments)
{
    if (F taken = std::exchange(function, nullptr))
        taken(std::forward<A>(arguments)...);
}
} // namespace

cLobbyClient::cLobbyClient(cSocketSystem& sockets, const cSocketAddress& service)
    : m_Sockets(sockets), m_Service(service)
{
}

cLobbyClient::~cLobbyClient() = default;

void cLobbyClient::Connect(const CString& nick, cNickRefused refused, cConnected connected)
{
    Reset();
    m_Nick = nick;
    m_OnRefused = std::move(refused);
    m_OnConnected = std::move(connected);
    m_State = eState::Connecting;
    m_ConnectDeadline = Now() + CONNECT_TIME;
    try
    {
        std::unique_ptr<cSocket> socket = m_Sockets.Create(eSocketType::Stream);
        socket->Connect(m_Service);
        m_Connection = std::make_unique<cLobbyConnection>(std::move(socket), "the lobby service");
    }
    catch (const std::system_error&)
    {
        // Reported at the next turn, as a failure to connect.
        m_Connection.reset();
    }
}

void cLobbyClient::GiveUpNick()
{
    if (m_State == eState::Refused)
        FailConnect();
}

void cLobbyClient::Disconnect()
{
    Reset();
}

void cLobbyClient::Reset()
{
    if (m_Connection)
    {
        m_Connection->Flush();
        m_Connection->Close();
    }
    m_Retired = std::move(m_Connection);
    m_State = eState::Offline;
    m_HelloSent = false;
    m_OwnAddress = 0;
    m_InTitle = m_InStaging = false;
    m_TitleMembers.clear();
    m_StagingMembers.clear();
    ++m_MembersRevision;
    m_ListedRooms.clear();
    m_OnRefused = nullptr;
    m_OnConnected = nullptr;
    m_OnTitleJoined = m_OnStagingJoined = nullptr;
    m_OnListed = nullptr;
}

void cLobbyClient::Think()
{
    m_Retired.reset();
    if (m_State == eState::Offline)
        return;
    if (!m_Connection)
    {
        FailConnect();
        return;
    }
    if (m_State == eState::Connecting && !m_HelloSent && m_Connection->IsConnected())
    {
        m_HelloSent = true;
        m_Connection->Send(sHello{.m_Version = PROTOCOL_VERSION, .m_Game = m_Game, .m_Nick = m_Nick});
    }
    if (m_State == eState::Connecting && HasPassed(m_ConnectDeadline, Now()))
    {
        FailConnect();
        return;
    }
    m_Connection->Receive([this](const cRecord& record) { Handle(record); });
    if (!m_Connection)
        return;
    m_Connection->Flush();
    if (m_Connection->IsClosed())
        Lose();
}

void cLobbyClient::FailConnect()
{
    cConnected connected = std::move(m_OnConnected);
    Reset();
    if (connected)
        connected(false);
}

void cLobbyClient::Lose()
{
    if (m_State != eState::Connected)
    {
        FailConnect();
        return;
    }
    Reset();
    if (m_Notices.m_Disconnected)
        m_Notices.m_Disconnected();
}

void cLobbyClient::Send(const cRecord& record)
{
    if (IsConnected())
        m_Connection->Send(record);
}

void cLobbyClient::Handle(const cRecord& record)
{
    std::visit(tOverloaded{
                   [this](const sWelcome& welcome) {
                       if (m_State != eState::Connecting)
                           return;
                       m_State = eState::Connected;
                       m_OwnAddress = welcome.m_Address;
                       m_OnRefused = nullptr;
                       CallOnce(m_OnConnected, true);
                   },
                   [this](const sNickRefused& refused) {
                       if (m_State != eState::Connecting)
                           return;
                       m_State = eState::Refused;
                       if (m_OnRefused)
                           m_OnRefused(refused.m_Refusal, m_Nick);
                   },
                   [this](const sPing& ping) { m_Connection->Send(sPong{.m_Token = ping.m_Token}); },
                   [this](const sRoomJoined& joined) { OnRoomJoined(joined); },
                   [this](const sMembers& members) { OnMembers(members); },
                   [this](const sChat& chat) { OnChat(chat); },
                   [this](const sListing& listing) { OnListing(listing); },
                   [this](const sGameStarted& started) { OnGameStarted(started); },
                   // What only clients send is ignored.
                   [](const auto&) {},
               },
               record);
}

void cLobbyClient::OnRoomJoined(const sRoomJoined& joined)
{
    if (!IsConnected())
        return;
    ++m_MembersRevision;
    if (joined.m_Kind == ROOM_TITLE)
    {
        m_InTitle = joined.m_Success;
        CallOnce(m_OnTitleJoined, joined.m_Success, static_cast<int>(ROOM_TITLE));
    }
    else if (joined.m_Kind == ROOM_STAGING)
    {
        m_InStaging = joined.m_Success;
        // A reason that this client does not know reads as none in particular.
        m_RoomRefusal =
            joined.m_Success || joined.m_Refusal > ROOM_NO_MORE ? ROOM_REFUSED : eRoomRefusal{joined.m_Refusal};
        m_StagingMembers.clear();
        CallOnce(m_OnStagingJoined, joined.m_Success, static_cast<int>(ROOM_STAGING));
    }
}

void cLobbyClient::OnMembers(const sMembers& members)
{
    std::vector<sMember>* list = members.m_Kind == ROOM_TITLE     ? &m_TitleMembers
                                 : members.m_Kind == ROOM_STAGING ? &m_StagingMembers
                                                                  : nullptr;
    if (!list)
        return;
    ++m_MembersRevision;
    list->clear();
    for (const sMember& member : members.m_Members)
        if (list->size() < MAX_LISTED && IsValidName(member.m_Nick, MAX_NICK_LENGTH))
            list->push_back(member);
}

void cLobbyClient::OnChat(const sChat& chat)
{
    if ((chat.m_Kind != ROOM_TITLE && chat.m_Kind != ROOM_STAGING) || !IsValidName(chat.m_Nick, MAX_NICK_LENGTH))
        return;
    if (m_Notices.m_RoomMessage)
        m_Notices.m_RoomMessage(chat.m_Kind, chat.m_Nick, chat.m_Text);
}

void cLobbyClient::OnListing(const sListing& listing)
{
    if (!m_OnListed || listing.m_Message > LISTING_CLEAR)
        return;
    const bool known = std::ranges::find(m_ListedRooms, listing.m_Room) != m_ListedRooms.end();
    if (listing.m_Message == LISTING_CLEAR)
        m_ListedRooms.clear();
    else if (!IsValidName(listing.m_Name, MAX_ROOM_NAME_LENGTH))
        return;
    else if (listing.m_Message == LISTING_REMOVE)
        std::erase(m_ListedRooms, listing.m_Room);
    else if (!known)
    {
        if (m_ListedRooms.size() >= MAX_LISTED)
            return;
        m_ListedRooms.push_back(listing.m_Room);
    }
    const cListedGame game{listing.m_Room, listing.m_Name, listing.m_HostAddress, listing.m_Ping};
    // A copy, since the function may replace itself.
    const cGameListed listed = m_OnListed;
    listed(true, game, listing.m_Message);
}

void cLobbyClient::OnGameStarted(const sGameStarted& started)
{
    // The address becomes the one that this machine joins: never none, broadcast or multicast.
    constexpr uint32_t BROADCAST = 0xFFFFFFFF;
    constexpr uint32_t MULTICAST_PREFIX = 0xE;
    const uint32_t address = started.m_HostAddress;
    if (address == 0 || address == BROADCAST || address >> 28 == MULTICAST_PREFIX)
        return;
    if (m_InStaging && m_Notices.m_GameStarted)
        m_Notices.m_GameStarted(started.m_HostAddress, started.m_Text);
}

void cLobbyClient::JoinTitleRoom(cRoomJoined joined)
{
    m_OnTitleJoined = std::move(joined);
    if (IsConnected())
        Send(sJoinTitle{});
}

void cLobbyClient::CreateStagingRoom(const CString& name, int maxPlayers, cRoomJoined joined)
{
    m_OnStagingJoined = std::move(joined);
    Send(sCreateRoom{.m_Name = name,
                     .m_MaxMembers = static_cast<uint8_t>(std::clamp<int>(maxPlayers, 1, MAX_ROOM_MEMBERS))});
}

void cLobbyClient::JoinStagingRoom(uint32_t room, cRoomJoined joined)
{
    m_OnStagingJoined = std::move(joined);
    Send(sJoinRoom{.m_Room = room});
}

void cLobbyClient::LeaveRoom(int kind)
{
    ++m_MembersRevision;
    if (kind == ROOM_TITLE)
    {
        m_InTitle = false;
        m_TitleMembers.clear();
    }
    else if (kind == ROOM_STAGING)
    {
        m_InStaging = false;
        m_StagingMembers.clear();
    }
    Send(sLeaveRoom{.m_Kind = static_cast<uint8_t>(kind)});
}

void cLobbyClient::StartListingGames(cGameListed listed)
{
    m_OnListed = std::move(listed);
    m_ListedRooms.clear();
    Send(sStartListing{});
}

void cLobbyClient::StopListingGames()
{
    m_OnListed = nullptr;
    Send(sStopListing{});
}

void cLobbyClient::MessageRoom(int kind, const CString& text)
{
    // A line in UTF-8 is cut before a character, never inside one.
    Send(sChat{
        .m_Kind = static_cast<uint8_t>(kind), .m_Nick = CString(), .m_Text = CutUtf8(text.Str(), MAX_CHAT_LENGTH)});
}

void cLobbyClient::EnumPlayers(int kind, const cPlayerListed& listed)
{
    const bool joined = kind == ROOM_TITLE ? m_InTitle : kind == ROOM_STAGING && m_InStaging;
    if (!IsConnected() || !joined)
    {
        listed(false, kind, -1, CString(), 0);
        return;
    }
    const std::vector<sMember>& members = kind == ROOM_TITLE ? m_TitleMembers : m_StagingMembers;
    for (size_t index = 0; index < members.size(); ++index)
        listed(true, kind, static_cast<int>(index), members[index].m_Nick, members[index].m_Flags);
    listed(true, kind, -1, CString(), 0);
}

void cLobbyClient::SetReady(bool ready)
{
    Send(sSetReady{.m_Ready = ready});
}

void cLobbyClient::StartGame(const CString& text)
{
    Send(sStartGame{.m_Text = text});
}

void cLobbyClient::StopGame()
{
    Send(sStopGame{});
}
} // namespace Network::Lobby
