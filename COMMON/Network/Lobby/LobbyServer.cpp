#include "COMMON/Network/Lobby/LobbyServer.h"

#include "COMMON/Datatypes/Overloaded.h"
#include "COMMON/Datatypes/StringHelper.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <utility>

namespace Network::Lobby
{
namespace
{
void Remove(std::vector<uint32_t>& list, uint32_t id)
{
    std::erase(list, id);
}
} // namespace

cLobbyServer::cLobbyServer(cSocketSystem& sockets, const cSocketAddress& address, cLogFile& log,
                           size_t connectionsPerHost)
    : m_Listener(sockets.Create(eSocketType::Stream)), m_Log(log), m_ConnectionsPerHost(connectionsPerHost)
{
    m_Listener->Bind(address);
    m_Listener->Listen(static_cast<int>(MAX_CONNECTIONS));
}

cLobbyServer::~cLobbyServer()
{
    m_Log.Flush(true);
}

cSocketAddress cLobbyServer::GetAddress() const
{
    return m_Listener->GetSockName();
}

void cLobbyServer::Step()
{
    Accept();
    const cTicks now = Now();
    for (size_t index = 0; index < m_Connections.size(); ++index)
    {
        cMember& member = *m_Connections[index];
        Read(member);
        if (member.m_Connection->IsClosed())
            Close(member, member.m_Connection->GetCloseReason());
        else if (member.m_Nick.IsEmpty() && HasPassed(member.m_ConnectedAt + HELLO_TIME, now))
            Close(member, "no hello came in time");
        else if (!member.m_Nick.IsEmpty())
            Ping(member, now);
    }
    if (std::exchange(m_MembersChanged, false))
        SendTitleMembers();
    for (const std::unique_ptr<cMember>& member : m_Connections)
        member->m_Connection->Flush();
    std::erase_if(m_Connections, [](const std::unique_ptr<cMember>& member) { return member->m_Closing; });
    StepRefused(now);
    m_Log.Flush();
}

bool cLobbyServer::Serve(cSocketWait& wait)
{
    Step();
    wait.m_Watches.clear();
    wait.m_Watches.push_back({m_Listener});
    for (const std::unique_ptr<cMember>& member : m_Connections)
        wait.m_Watches.push_back({member->m_Connection->GetSocket(), member->m_Connection->HasDataToSend()});
    for (const cRefused& refused : m_Refused)
        wait.m_Watches.push_back({refused.m_Connection->GetSocket(), refused.m_Connection->HasDataToSend()});
    wait.m_Timeout = GetTimeToNextDue(Now());
    return true;
}

std::chrono::milliseconds cLobbyServer::GetTimeToNextDue(cTicks now) const
{
    std::chrono::milliseconds wait = IDLE_WAIT;
    const auto until = [&](cTicks moment) {
        // HasPassed holds only once the moment is behind.
        const auto left = static_cast<int32_t>(moment - now) + 1;
        wait = std::min(wait, std::chrono::milliseconds(std::max(left, 0)));
    };
    for (const std::unique_ptr<cMember>& member : m_Connections)
    {
        if (member->m_Nick.IsEmpty())
            until(member->m_ConnectedAt + HELLO_TIME);
        else
            until(member->m_PingSentAt == 0 ? now : member->m_PingSentAt + PING_PERIOD);
    }
    for (const cRefused& refused : m_Refused)
        until(refused.m_Deadline);
    // Lines that the log holds back are told once their second is over.
    if (m_Log.HasHeldBack())
        until(now + cNetLog::DEFAULT_INTERVAL);
    return wait;
}

const char* cLobbyServer::GetRefusal(const cSocketAddress& peer) const
{
    if (m_Connections.size() >= MAX_CONNECTIONS)
        return "the service holds all the connections it can";
    const auto fromSameHost = [&](const std::unique_ptr<cMember>& member) {
        return !member->m_Closing && member->m_Connection->GetPeer().m_Host == peer.m_Host;
    };
    if (static_cast<size_t>(std::ranges::count_if(m_Connections, fromSameHost)) >= m_ConnectionsPerHost)
        return "its address holds its share of the connections";
    return nullptr;
}

void cLobbyServer::Accept()
{
    while (std::unique_ptr<cSocket> socket = m_Listener->Accept())
    {
        cSocketAddress peer;
        try
        {
            peer = socket->GetPeerName();
        }
        catch (const std::system_error&)
        {
            // Gone again before it could be served.
            socket->Close();
            continue;
        }
        if (const char* refusal = GetRefusal(peer))
        {
            m_Log.WriteRefusal("Refused a connection", peer, refusal);
            Refuse(std::move(socket));
            continue;
        }
        auto member = std::make_unique<cMember>();
        member->m_ID = m_NextMemberID++;
        member->m_ConnectedAt = Now();
        member->m_Connection = std::make_unique<cLobbyConnection>(std::move(socket), "a lobby client");
        m_Connections.push_back(std::move(member));
    }
}

void cLobbyServer::Refuse(std::unique_ptr<cSocket> socket)
{
    // Told, so that the player does not take a full service for a missing one.
    SendRefusal(std::make_unique<cLobbyConnection>(std::move(socket), "a refused lobby client"), NICK_SERVICE_FULL);
}

void cLobbyServer::SendRefusal(std::unique_ptr<cLobbyConnection> connection, uint8_t refusal)
{
    // A flood is only closed.
    if (m_Refused.size() >= MAX_REFUSED_WAITING)
    {
        connection->Close();
        return;
    }
    connection->Send(sNickRefused{.m_Refusal = refusal});
    connection->EndSending();
    m_Refused.push_back({std::move(connection), Now() + REFUSAL_LINGER_TIME});
}

void cLobbyServer::StepRefused(cTicks now)
{
    std::erase_if(m_Refused, [&](const cRefused& refused) {
        refused.m_Connection->Receive([](const cRecord&) {});
        refused.m_Connection->Flush();
        return refused.m_Connection->IsClosed() || HasPassed(refused.m_Deadline, now);
    });
}

void cLobbyServer::Read(cMember& member)
{
    member.m_Connection->Receive([&](const cRecord& record) {
        if (!member.m_Closing)
            Handle(member, record);
    });
}

void cLobbyServer::Handle(cMember& member, const cRecord& record)
{
    if (const auto* hello = std::get_if<sHello>(&record))
    {
        OnHello(member, *hello);
        return;
    }
    // Nothing but a hello and the answers to pings counts before a hello has been taken.
    if (member.m_Nick.IsEmpty())
        return;
    std::visit(tOverloaded{
                   [&](const sJoinTitle&) { OnJoinTitle(member); },
                   [&](const sCreateRoom& create) { OnCreateRoom(member, create); },
                   [&](const sJoinRoom& join) { OnJoinRoom(member, join); },
                   [&](const sLeaveRoom& leave) { OnLeaveRoom(member, leave.m_Kind); },
                   [&](const sChat& chat) { OnChat(member, chat); },
                   [&](const sSetReady& ready) { OnSetReady(member, ready.m_Ready); },
                   [&](const sStartListing&) { OnStartListing(member); },
                   [&](const sStopListing&) { member.m_Listing = false; },
                   [&](const sStartGame& start) { OnStartGame(member, start); },
                   [&](const sStopGame&) { OnStopGame(member); },
                   [&](const sPong& pong) { OnPong(member, pong.m_Token); },
                   // What only the service sends is ignored.
                   [](const auto&) {},
               },
               record);
}

void cLobbyServer::OnHello(cMember& member, const sHello& hello)
{
    if (!member.m_Nick.IsEmpty() || hello.m_Version != PROTOCOL_VERSION || hello.m_Game != GAME_IDENTIFIER)
    {
        // The player is told why, not left to take the service for a missing one. The member, in no room yet, goes;
        // its socket stays with the refusal until that is sent.
        if (member.m_Nick.IsEmpty() && !std::exchange(member.m_Closing, true))
        {
            m_Log.WriteRefusal("Closed the connection", member.m_Connection->GetPeer(),
                               "its hello is of another game or version");
            SendRefusal(std::make_unique<cLobbyConnection>(member.m_Connection->GetSocket(), "a refused lobby client"),
                        NICK_OTHER_VERSION);
        }
        return;
    }
    if (!IsValidName(hello.m_Nick, MAX_NICK_LENGTH))
        member.m_Connection->Send(sNickRefused{.m_Refusal = NICK_INVALID, .m_Nick = hello.m_Nick});
    else if (IsNickTaken(hello.m_Nick))
        member.m_Connection->Send(sNickRefused{.m_Refusal = NICK_TAKEN, .m_Nick = hello.m_Nick});
    else
    {
        member.m_Nick = hello.m_Nick;
        member.m_Connection->Send(sWelcome{.m_Address = member.m_Connection->GetPeer().m_Host});
    }
}

void cLobbyServer::OnJoinTitle(cMember& member)
{
    member.m_InTitle = true;
    member.m_Connection->Send(sRoomJoined{.m_Success = true, .m_Kind = ROOM_TITLE, .m_Room = 0});
    m_MembersChanged = true;
}

void cLobbyServer::OnCreateRoom(cMember& member, const sCreateRoom& create)
{
    // The creator is told why, so that he can choose another name or wait, rather than take the room for broken.
    if (const std::optional<eRoomRefusal> refusal = RefusalOfRoom(member, create.m_Name))
    {
        member.m_Connection->Send(sRoomJoined{.m_Success = false, .m_Kind = ROOM_STAGING, .m_Refusal = *refusal});
        return;
    }
    cRoom& room = m_Rooms.emplace_back();
    room.m_ID = m_NextRoomID++;
    room.m_Name = create.m_Name;
    room.m_Host = member.m_ID;
    room.m_MaxMembers = std::clamp<size_t>(create.m_MaxMembers, 1, MAX_ROOM_MEMBERS);
    EnterRoom(member, room);
    SendListingToAll(room, LISTING_ADD);
}

std::optional<eRoomRefusal> cLobbyServer::RefusalOfRoom(const cMember& member, const CString& name) const
{
    if (member.m_Room)
        return ROOM_REFUSED;
    if (!IsValidName(name, MAX_ROOM_NAME_LENGTH))
        return ROOM_NAME_INVALID;
    if (IsRoomNameTaken(name))
        return ROOM_NAME_TAKEN;
    if (m_Rooms.size() >= MAX_STAGING_ROOMS)
        return ROOM_NO_MORE;
    return std::nullopt;
}

void cLobbyServer::OnJoinRoom(cMember& member, const sJoinRoom& join)
{
    cRoom* room = FindRoom(join.m_Room);
    if (member.m_Room || !room || room->m_Started || room->m_Members.size() >= room->m_MaxMembers)
    {
        // A full room says so, that the player waits or tries another rather than call it broken.
        const bool full = !member.m_Room && room && !room->m_Started;
        member.m_Connection->Send(sRoomJoined{.m_Success = false,
                                              .m_Kind = ROOM_STAGING,
                                              .m_Room = join.m_Room,
                                              .m_Refusal = full ? ROOM_FULL : ROOM_REFUSED});
        return;
    }
    EnterRoom(member, *room);
}

void cLobbyServer::EnterRoom(cMember& member, cRoom& room)
{
    room.m_Members.push_back(member.m_ID);
    member.m_Room = room.m_ID;
    member.m_Ready = false;
    member.m_Connection->Send(sRoomJoined{.m_Success = true, .m_Kind = ROOM_STAGING, .m_Room = room.m_ID});
    SendMembers(ROOM_STAGING, room.m_Members);
    m_MembersChanged = true;
}

void cLobbyServer::OnLeaveRoom(cMember& member, uint8_t kind)
{
    if (kind == ROOM_TITLE && member.m_InTitle)
    {
        member.m_InTitle = false;
        m_MembersChanged = true;
    }
    else if (kind == ROOM_STAGING)
        LeaveStagingRoom(member);
}

void cLobbyServer::LeaveStagingRoom(cMember& member)
{
    cRoom* room = member.m_Room ? FindRoom(*member.m_Room) : nullptr;
    member.m_Room.reset();
    member.m_Ready = false;
    if (!room)
        return;
    m_MembersChanged = true;
    const bool wasListed = IsListed(*room);
    Remove(room->m_Members, member.m_ID);
    if (room->m_Host == member.m_ID)
        room->m_Host = 0;
    if (wasListed && !IsListed(*room))
        SendListingToAll(*room, LISTING_REMOVE);
    if (room->m_Members.empty())
    {
        std::erase_if(m_Rooms, [id = room->m_ID](const cRoom& other) { return other.m_ID == id; });
        return;
    }
    SendMembers(ROOM_STAGING, room->m_Members);
}

void cLobbyServer::OnChat(cMember& member, const sChat& chat)
{
    const cTicks now = Now();
    while (!member.m_ChatTimes.empty() && HasPassed(member.m_ChatTimes.front() + CHAT_PERIOD, now))
        member.m_ChatTimes.pop_front();
    if (member.m_ChatTimes.size() >= CHAT_LINES || chat.m_Text.IsEmpty() ||
        static_cast<size_t>(chat.m_Text.GetLength()) > MAX_CHAT_LENGTH)
        return;
    std::vector<uint32_t> receivers;
    if (chat.m_Kind == ROOM_TITLE && member.m_InTitle)
        receivers = TitleMembers();
    else if (cRoom* room = chat.m_Kind == ROOM_STAGING && member.m_Room ? FindRoom(*member.m_Room) : nullptr)
        receivers = room->m_Members;
    if (receivers.empty())
        return;
    member.m_ChatTimes.push_back(now);
    const sChat line{.m_Kind = chat.m_Kind, .m_Nick = member.m_Nick, .m_Text = chat.m_Text};
    for (const uint32_t id : receivers)
        if (cMember* receiver = Find(id))
            receiver->m_Connection->Send(line);
}

void cLobbyServer::OnSetReady(cMember& member, bool ready)
{
    cRoom* room = member.m_Room ? FindRoom(*member.m_Room) : nullptr;
    if (!room || member.m_Ready == ready)
        return;
    member.m_Ready = ready;
    SendMembers(ROOM_STAGING, room->m_Members);
    m_MembersChanged = true;
}

void cLobbyServer::OnStartListing(cMember& member)
{
    member.m_Listing = true;
    member.m_ListedPings.clear();
    member.m_Connection->Send(sListing{.m_Message = LISTING_CLEAR});
    for (const cRoom& room : m_Rooms)
        if (IsListed(room))
            SendListing(member, room, LISTING_ADD);
}

void cLobbyServer::OnStartGame(cMember& member, const sStartGame& start)
{
    cRoom* room = member.m_Room ? FindRoom(*member.m_Room) : nullptr;
    if (!room || room->m_Host != member.m_ID || room->m_Started)
        return;
    SendListingToAll(*room, LISTING_REMOVE);
    room->m_Started = true;
    const sGameStarted notice{.m_HostAddress = member.m_Connection->GetPeer().m_Host, .m_Text = start.m_Text};
    for (const uint32_t id : room->m_Members)
        if (cMember* other = Find(id); other && id != member.m_ID)
            other->m_Connection->Send(notice);
    SendMembers(ROOM_STAGING, room->m_Members);
    m_MembersChanged = true;
}

void cLobbyServer::OnStopGame(cMember& member)
{
    cRoom* room = member.m_Room ? FindRoom(*member.m_Room) : nullptr;
    if (!room || room->m_Host != member.m_ID || !room->m_Started)
        return;
    room->m_Started = false;
    SendListingToAll(*room, LISTING_ADD);
    SendMembers(ROOM_STAGING, room->m_Members);
    m_MembersChanged = true;
}

void cLobbyServer::Close(cMember& member, const char* reason)
{
    if (std::exchange(member.m_Closing, true))
        return;
    m_Log.WriteRefusal("Closed the connection", member.m_Connection->GetPeer(), reason);
    LeaveStagingRoom(member);
    if (member.m_InTitle)
        m_MembersChanged = true;
    member.m_InTitle = false;
    member.m_Listing = false;
    member.m_Connection->Close(reason);
}

void cLobbyServer::Ping(cMember& member, cTicks now)
{
    if (member.m_PingSentAt != 0 && !HasPassed(member.m_PingSentAt + PING_PERIOD, now))
        return;
    // A ping that is still unanswered when the next is due counts as missed.
    if (member.m_PingToken && ++member.m_MissedPings >= MAX_MISSED_PINGS)
    {
        Close(member, "it left three pings unanswered");
        return;
    }
    member.m_PingToken = m_NextToken++;
    member.m_PingSentAt = now == 0 ? 1 : now;
    member.m_Connection->Send(sPing{.m_Token = *member.m_PingToken});
}

void cLobbyServer::OnPong(cMember& member, uint32_t token)
{
    if (member.m_PingToken != token)
        return;
    member.m_PingToken.reset();
    member.m_MissedPings = 0;
    member.m_RoundTrip = static_cast<uint16_t>(std::min<cTicks>(Now() - member.m_PingSentAt, UINT16_MAX));
    UpdatePings();
}

void cLobbyServer::UpdatePings()
{
    for (const std::unique_ptr<cMember>& lister : m_Connections)
    {
        if (!lister->m_Listing || lister->m_Closing)
            continue;
        for (const cRoom& room : m_Rooms)
        {
            const auto listed = lister->m_ListedPings.find(room.m_ID);
            if (IsListed(room) && listed != lister->m_ListedPings.end() && listed->second != PingOf(*lister, room))
                SendListing(*lister, room, LISTING_UPDATE);
        }
    }
}

void cLobbyServer::SendMembers(uint8_t kind, const std::vector<uint32_t>& members)
{
    sMembers list{.m_Kind = kind};
    for (const uint32_t id : members)
        if (const cMember* member = Find(id); member && !member->m_Closing)
            list.m_Members.push_back({member->m_Nick, FlagsOf(*member)});
    for (const uint32_t id : members)
        if (cMember* member = Find(id); member && !member->m_Closing)
            member->m_Connection->Send(list);
}

void cLobbyServer::SendTitleMembers()
{
    SendMembers(ROOM_TITLE, TitleMembers());
}

uint8_t cLobbyServer::FlagsOf(const cMember& member) const
{
    uint8_t flags = member.m_Ready ? MEMBER_READY : 0;
    const cRoom* room = nullptr;
    for (const cRoom& candidate : m_Rooms)
        if (member.m_Room == candidate.m_ID)
            room = &candidate;
    if (room)
    {
        flags |= MEMBER_STAGING;
        flags |= room->m_Started ? MEMBER_PLAYING : 0;
        flags |= room->m_Host == member.m_ID ? MEMBER_HOST : 0;
    }
    return flags;
}

void cLobbyServer::SendListing(cMember& lister, const cRoom& room, uint8_t message)
{
    const cMember* host = Find(room.m_Host);
    const uint16_t ping = PingOf(lister, room);
    if (message == LISTING_REMOVE)
        lister.m_ListedPings.erase(room.m_ID);
    else
        lister.m_ListedPings[room.m_ID] = ping;
    lister.m_Connection->Send(sListing{.m_Message = message,
                                       .m_Room = room.m_ID,
                                       .m_Name = room.m_Name,
                                       .m_HostAddress = host ? host->m_Connection->GetPeer().m_Host : 0,
                                       .m_Ping = ping});
}

void cLobbyServer::SendListingToAll(const cRoom& room, uint8_t message)
{
    for (const std::unique_ptr<cMember>& lister : m_Connections)
        if (lister->m_Listing && !lister->m_Closing &&
            (message != LISTING_REMOVE || lister->m_ListedPings.contains(room.m_ID)))
            SendListing(*lister, room, message);
}

uint16_t cLobbyServer::PingOf(const cMember& lister, const cRoom& room) const
{
    const cMember* host = Find(room.m_Host);
    const cTicks sum = static_cast<cTicks>(lister.m_RoundTrip) + (host ? host->m_RoundTrip : 0);
    return static_cast<uint16_t>(std::min<cTicks>(sum, UINT16_MAX));
}

cLobbyServer::cMember* cLobbyServer::Find(uint32_t id)
{
    for (const std::unique_ptr<cMember>& member : m_Connections)
        if (member->m_ID == id)
            return member.get();
    return nullptr;
}

const cLobbyServer::cMember* cLobbyServer::Find(uint32_t id) const
{
    return const_cast<cLobbyServer*>(this)->Find(id);
}

cLobbyServer::cRoom* cLobbyServer::FindRoom(uint32_t id)
{
    const auto room = std::ranges::find(m_Rooms, id, &cRoom::m_ID);
    return room != m_Rooms.end() ? &*room : nullptr;
}

bool cLobbyServer::IsNickTaken(const CString& nick) const
{
    return std::ranges::any_of(m_Connections, [&](const std::unique_ptr<cMember>& member) {
        return !member->m_Closing && StringEqualsNoCase(member->m_Nick.Str(), nick.Str());
    });
}

bool cLobbyServer::IsRoomNameTaken(const CString& name) const
{
    return std::ranges::any_of(m_Rooms,
                               [&](const cRoom& room) { return StringEqualsNoCase(room.m_Name.Str(), name.Str()); });
}

std::vector<uint32_t> cLobbyServer::TitleMembers() const
{
    std::vector<uint32_t> members;
    for (const std::unique_ptr<cMember>& member : m_Connections)
        if (member->m_InTitle && !member->m_Closing)
            members.push_back(member->m_ID);
    return members;
}
} // namespace Network::Lobby
