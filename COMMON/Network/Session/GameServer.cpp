#include "COMMON/Network/Session/GameServer.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Network/NetLog.h"
#include "COMMON/Network/NetworkException.h"
#include "COMMON/Network/Transport/Interface_TCP_Server.h"
#include "COMMON/Network/Transport/Interface_UDP_Server.h"
#include "COMMON/System/Logs.h"

#include <cstdlib>
#include <ranges>

namespace Network
{
namespace
{
constexpr cTicks PING_AFTER = 3000;
constexpr int32_t PAUSE_VALUE = 100;
/// How long a kicked player who came back by another address may take to acknowledge that he is refused.
constexpr cTicks BANNED_NOTICE_TIME = 2000;
/// A refused machine hears why again only after this long, and only so many are remembered meanwhile.
constexpr cTicks REFUSAL_REPEAT_TIME = 1000;
constexpr size_t MAX_RECENT_REFUSALS = 64;

/// For so many frames after it was sent, a frame's number still means that frame.
constexpr int REMEMBERED_FRAMES = 200;

constexpr size_t SERVER_FRAME_HEADER_SIZE = sizeof(ePacketKind) + sizeof(cFrameNumber);
constexpr size_t SYSTEM_PART_HEADER_SIZE = sizeof(SYSTEM_PART_MARKER) + sizeof(uint16_t);
constexpr size_t CHANGE_PAR_SIZE = sizeof(eMessageType) + 3 * sizeof(int32_t);

/// Who said it, for what the server passes on from a client.
std::optional<cClientNumber> GetRelayedSender(cNetworkMessage& message)
{
    if (const auto* chat = message.As<cSysChat>())
        return chat->m_Sender;
    if (const auto* info = message.As<cSetAuxiliaryClientInfo>())
        return info->m_Client;
    return std::nullopt;
}
} // namespace

cGameServer::cGameServer(cSocketSystem& sockets, cMessageCatalogue catalogue, bool expectedClientsMustSendRecords)
    : m_Sockets(sockets),
      m_Catalogue(std::move(catalogue)),
      m_ExpectedClientsMustSendRecords(expectedClientsMustSendRecords)
{
}

cGameServer::~cGameServer()
{
    if (!m_Interface)
        return;
    {
        const auto lock = Lock();
        for (cClient& client : m_Roster)
            client.m_Link.SendFinalSystemMessage(cKicked(KICK_SESSION_CLOSED));
        if (!m_Roster.empty())
            GetServerNetLog().Write("The session ends; %d clients were told", static_cast<int>(m_Roster.size()));
    }
    m_Interface->Stop();
    GetServerNetLog().Flush(true);
}

void cGameServer::SetClientLimit(int limit)
{
    const auto lock = Lock();
    m_ClientLimit = limit;
}

void cGameServer::SetFrameParams(int32_t frameDelay, int32_t frameRate, int32_t highestRate)
{
    const auto lock = Lock();
    m_RateControl.SetParams(frameDelay, frameRate, highestRate);
}

void cGameServer::SetAcceptRecord(cAcceptRecord acceptRecord)
{
    const auto lock = Lock();
    m_AcceptRecord = std::move(acceptRecord);
}

void cGameServer::Start(uint16_t port, eTransport transport, cHostAddress host)
{
    m_Transport = transport;
    if (transport == eTransport::Datagram)
        m_Interface = std::make_unique<cInterface_UDP_Server>(*this, m_Sockets);
    else
        m_Interface = std::make_unique<cInterface_TCP_Server>(*this, m_Sockets);
    m_Interface->Start(port, host);
}

void cGameServer::CloseToNewClients()
{
    const auto lock = Lock();
    m_IsClosed = true;
    if (m_Interface)
        m_Interface->CloseToNewClients();
}

void cGameServer::StartSession()
{
    const auto lock = Lock();
    CloseToNewClients();
    QueueForAll(MakeRef<cGameSessionStarted>());
    m_RateControl.Start();
    m_IsStarted = true;
}

void cGameServer::BanClient(cClientNumber number)
{
    const auto lock = Lock();
    if (cClient* client = FindClient(number))
        Ban(*client);
}

void cGameServer::Ban(cClient& client)
{
    // Its machine and its player stay out for the server's life, whatever port or address they come back from.
    if (!IsBannedHost(client.m_Address.m_Host))
        m_BannedHosts.push_back(client.m_Address.m_Host);
    if (client.m_Record && !IsBannedName(client.m_Record->m_szName))
        m_BannedNames.push_back(client.m_Record->m_szName);
    client.m_Departure = Events::eDeparture::Removed;
}

void cGameServer::KickClient(cClientNumber number, int8_t reason, cTicks deliveryWait, Events::eDeparture departure)
{
    const auto lock = Lock();
    cClient* client = FindClient(number);
    if (!client)
        return;
    Ban(*client);
    if (std::ranges::find(m_Leaving, number, &cLeaving::m_Client) != m_Leaving.end())
        return;
    client->m_Departure = departure;
    GetServerNetLog().Write("Client %d (%s) kicked, reason %d", number,
                            client->m_Record ? client->m_Record->m_szName.Str() : "no record", reason);
    if (reason == KICK_LEFT_BEHIND && m_LeftBehind.size() < MAX_CLIENTS)
        m_LeftBehind.push_back(client->m_Address);
    if (deliveryWait > 0)
    {
        client->m_Link.QueueSystemMessage(MakeRef<cKicked>(reason));
        m_Leaving.push_back({number, Now() + deliveryWait});
        return;
    }
    // Its link goes with it, so the notice is not resent: what it sends later is answered as a stranger's.
    client->m_Link.SendFinalSystemMessage(cKicked(reason));
    m_Interface->DropClient(number);
}

int cGameServer::GetClientCount() const
{
    const auto lock = Lock();
    return static_cast<int>(m_Roster.size());
}

std::vector<cGameServer::cLastHeard> cGameServer::GetLastReceiveTimes() const
{
    const auto lock = Lock();
    std::vector<cLastHeard> times;
    for (const cClient& client : m_Roster)
        times.push_back({client.m_Number, client.m_Link.GetLastReceiveTime()});
    return times;
}

std::vector<cMemberIdentity> cGameServer::GetMembers() const
{
    const auto lock = Lock();
    std::vector<cMemberIdentity> members;
    for (const cClient& client : m_Roster)
        members.push_back({client.m_Number, client.m_Address, client.m_SessionKey});
    return members;
}

size_t cGameServer::GetPendingJoinCount() const
{
    const auto lock = Lock();
    return m_PendingJoins.size();
}

std::vector<cSocketAddress> cGameServer::GetClientAddresses() const
{
    const auto lock = Lock();
    std::vector<cSocketAddress> addresses;
    for (const cClient& client : m_Roster)
        addresses.push_back(client.m_Address);
    return addresses;
}

void cGameServer::SetExpectedClients(std::vector<cSocketAddress> addresses)
{
    const auto lock = Lock();
    m_ExpectedClients = std::move(addresses);
    m_AllExpectedArrived = false;
}

bool cGameServer::AllExpectedClientsArrived() const
{
    const auto lock = Lock();
    return m_AllExpectedArrived;
}

void cGameServer::WaitForExpectedClients(std::chrono::milliseconds limit)
{
    auto lock = Lock();
    if (!m_ExpectedClientsChanged.wait_for(lock, limit, [this] { return m_AllExpectedArrived; }))
        throw cTimeOut();
}

void cGameServer::Step()
{
    const auto lock = Lock();
    ExpireJoins();
    GetServerNetLog().Flush();
    ResendFrames();
    SendDueFacks();
    AdaptFrameRate();
    QueuePings();
    SendSystemMessages();
    DropDeliveredKicks();
    GetServerNetLog().Flush();
}

bool cGameServer::OnFatalError(const cNetworkException&, std::optional<cPeerNumber> number)
{
    // Also for one that has left the roster, whose broken connection is no reason to stop serving the others.
    if (number)
        OnClientDisconnected(*number);
    return number.has_value();
}

bool cGameServer::OnStranger(const cSocketAddress& peer, cBytes payload, const cReply& reply)
{
    const auto lock = Lock();
    ExpireJoins();
    if (const char* refusal = GetRefusal(peer))
    {
        GetServerNetLog().WriteRefusal("Refused a join", peer, refusal);
        if (m_IsClosed || IsBannedHost(peer.m_Host))
            TellRefused(peer, reply);
        return false;
    }
    if (payload.empty())
    {
        OfferJoin(peer, reply);
        return false;
    }

    const auto packet = ReadClientPacket(payload, m_Catalogue);
    const auto* system = packet ? std::get_if<cSystemPacket>(&*packet) : nullptr;
    if (const auto* request = system ? system->m_Message->As<cJoinRequest>() : nullptr)
        return TakeJoin(peer, request->m_Value);
    GetServerNetLog().WriteRefusal("Refused a packet", peer, "it is no join", payload.size());
    return false;
}

bool cGameServer::OnClientConnected(cPeerNumber peer, const cSocketAddress& address)
{
    const auto lock = Lock();
    // The stream transport has no handshake: a connection is a join, and gets its key now.
    const std::optional<cPendingJoin> join = std::exchange(m_AcceptedJoin, std::nullopt);
    if (const char* refusal = !IsMemberNumber(peer) ? "no number is left for it" : GetRefusal(address))
    {
        GetServerNetLog().WriteRefusal("Refused a join", address, refusal);
        return false;
    }
    const uint32_t key = join && join->m_Peer == address ? join->m_Key : MakeKey();
    TakeExpectedClient(address);

    const auto number = static_cast<cClientNumber>(peer);
    cPeerLink link([this, number](cBytes payload) { m_Interface->Send(number, payload); });
    link.QueueSystemMessage(MakeInit(number));
    QueueForAll(MakeRef<cGameClientAdded>(number));
    m_Roster.push_back({{.m_Number = number}, address, std::move(link)});
    m_Roster.back().m_SessionKey = key;
    Raise(Events::cClientAdded{number});
    GetServerNetLog().Write("Client %d joined from %s", number, PeerToText(address));

    if (GetClientCount() == m_ClientLimit || m_Roster.size() == MAX_CLIENTS)
        CloseToNewClients();
    CheckExpectedClients();
    return true;
}

void cGameServer::OnClientDisconnected(cPeerNumber peer)
{
    const auto lock = Lock();
    if (!FindClient(peer))
        return;
    const auto number = static_cast<cClientNumber>(peer);
    LeaveFrames(number);
    RemoveClient(number);
}

void cGameServer::OnReceive(cPeerNumber number, cBytes payload)
{
    const auto packet = ReadClientPacket(payload, m_Catalogue);

    const auto lock = Lock();
    cClient* client = FindClient(number);
    if (!packet || !client)
        return;
    client->m_Link.NoteReceive();
    try
    {
        std::visit([&](const auto& content) { OnPacket(*client, content); }, *packet);
    }
    catch (const cNetworkException&)
    {
        OnClientDisconnected(number);
    }
}

/// Why nobody from there may join now, or null.
const char* cGameServer::GetRefusal(const cSocketAddress& peer) const
{
    if (m_IsClosed)
        return "the game takes nobody more";
    if (IsBannedHost(peer.m_Host))
        return "its machine was kicked";
    if (!IsExpected(peer))
        return "its machine is not one of those expected";
    return nullptr;
}

void cGameServer::OfferJoin(const cSocketAddress& peer, const cReply& reply)
{
    if (!MayAnswerStranger(peer.m_Host))
    {
        GetServerNetLog().WriteRefusal("Refused a join", peer, "too many strangers were answered this second");
        return;
    }
    auto join = std::ranges::find(m_PendingJoins, peer, &cPendingJoin::m_Peer);
    if (join == m_PendingJoins.end())
    {
        const auto isSameHost = [&](const cPendingJoin& other) { return other.m_Peer.m_Host == peer.m_Host; };
        const auto oldest = std::ranges::count_if(m_PendingJoins, isSameHost) >= MAX_PENDING_JOINS_PER_HOST
                                ? std::ranges::find_if(m_PendingJoins, isSameHost)
                            : m_PendingJoins.size() >= MAX_PENDING_JOINS ? m_PendingJoins.begin()
                                                                         : m_PendingJoins.end();
        if (oldest != m_PendingJoins.end())
        {
            GetServerNetLog().WriteRefusal("Gave up a join", oldest->m_Peer, "too many others are waiting");
            m_PendingJoins.erase(oldest);
        }
        join = m_PendingJoins.insert(m_PendingJoins.end(), {peer, MakeKey(), Now() + JOIN_OFFER_TIME});
    }
    cByteWriter offer;
    WriteSystemPacket(offer, 0, cJoinOffer(join->m_Key));
    reply(offer.GetBytes());
}

bool cGameServer::MayAnswerStranger(cHostAddress host)
{
    const cTicks now = Now();
    while (!m_StrangerAnswers.empty() && HasPassed(m_StrangerAnswers.front().second + 1000, now))
        m_StrangerAnswers.pop_front();
    const auto toHost = [&](const auto& answer) { return answer.first == host; };
    if (m_StrangerAnswers.size() >= MAX_ANSWERS_TO_STRANGERS ||
        static_cast<size_t>(std::ranges::count_if(m_StrangerAnswers, toHost)) >= MAX_ANSWERS_TO_STRANGERS_PER_HOST)
        return false;
    m_StrangerAnswers.emplace_back(host, now);
    return true;
}

bool cGameServer::TakeJoin(const cSocketAddress& peer, uint32_t key)
{
    const auto join = std::ranges::find(m_PendingJoins, peer, &cPendingJoin::m_Peer);
    const char* refusal = join == m_PendingJoins.end() ? "it was offered no join, or too long ago"
                          : join->m_Key != key         ? "its key is not the one it was offered"
                                                       : nullptr;
    if (refusal)
    {
        GetServerNetLog().WriteRefusal("Refused a join", peer, refusal);
        return false;
    }
    m_AcceptedJoin = *join;
    m_PendingJoins.erase(join);
    return true;
}

void cGameServer::ExpireJoins()
{
    const cTicks now = Now();
    while (!m_PendingJoins.empty() && HasPassed(m_PendingJoins.front().m_Deadline, now))
    {
        GetServerNetLog().WriteRefusal("Gave up a join", m_PendingJoins.front().m_Peer,
                                       "it did not answer its offer in time");
        m_PendingJoins.pop_front();
    }
}

uint32_t cGameServer::MakeKey()
{
    uint32_t key = 0;
    while (key == 0)
        key = static_cast<uint32_t>(m_KeySource());
    return key;
}

bool cGameServer::IsExpected(const cSocketAddress& address) const
{
    return !m_ExpectedClients ||
           std::ranges::find(*m_ExpectedClients, address.m_Host, &cSocketAddress::m_Host) != m_ExpectedClients->end();
}

void cGameServer::TakeExpectedClient(const cSocketAddress& address)
{
    if (!m_ExpectedClients)
        return;
    const auto expected = std::ranges::find(*m_ExpectedClients, address.m_Host, &cSocketAddress::m_Host);
    if (expected != m_ExpectedClients->end())
        m_ExpectedClients->erase(expected);
}

bool cGameServer::IsBannedHost(const cHostAddress& host) const
{
    return std::ranges::find(m_BannedHosts, host) != m_BannedHosts.end();
}

bool cGameServer::IsBannedName(const CString& name) const
{
    return std::ranges::any_of(m_BannedNames,
                               [&](const CString& banned) { return StringEqualsNoCase(banned.View(), name.View()); });
}

void cGameServer::TellRefused(const cSocketAddress& peer, const cReply& reply)
{
    // Its acknowledgement, and its next announcement, come as more strangers' datagrams: the answer goes once a
    // while, not to each.
    const cTicks now = Now();
    std::erase_if(m_RecentRefusals,
                  [&](const cRefusal& refusal) { return HasPassed(refusal.m_Time + REFUSAL_REPEAT_TIME, now); });
    if (std::ranges::find(m_RecentRefusals, peer, &cRefusal::m_Address) != m_RecentRefusals.end() ||
        !MayAnswerStranger(peer.m_Host))
        return;
    if (m_RecentRefusals.size() >= MAX_RECENT_REFUSALS)
        m_RecentRefusals.erase(m_RecentRefusals.begin());
    m_RecentRefusals.push_back({peer, now});
    // A machine left behind that goes on as if in the game is not knocking: it hears that the game went on without it.
    const bool isLeftBehind = std::ranges::find(m_LeftBehind, peer) != m_LeftBehind.end();
    if (isLeftBehind)
        GetServerNetLog().WriteLimited("Told a machine left behind", "Told %s that the game went on without it",
                                       PeerToText(peer));
    const eKickReason reason = isLeftBehind                ? KICK_LEFT_BEHIND
                               : IsBannedHost(peer.m_Host) ? KICK_BANNED
                               : m_IsStarted               ? KICK_GAME_STARTED
                                                           : KICK_GAME_FULL;
    cByteWriter notice;
    WriteSystemPacket(notice, 0, cKicked(reason));
    reply(notice.GetBytes());
}

void cGameServer::CheckExpectedClients()
{
    const auto isReady = [this](const cClient& client) { return client.m_Record || !m_ExpectedClientsMustSendRecords; };
    m_AllExpectedArrived = m_ExpectedClients && m_ExpectedClients->empty() && std::ranges::all_of(m_Roster, isReady);
    m_ExpectedClientsChanged.notify_all();
}

tRef<cGameClientInit> cGameServer::MakeInit(cClientNumber receiver) const
{
    auto init = MakeRef<cGameClientInit>();
    init->m_Receiver = receiver;
    for (const auto& client : std::views::reverse(m_Roster))
        init->m_Entries.push_back({client.m_Number, client.m_Record});
    return init;
}

void cGameServer::QueueForAll(const tRef<cNetworkMessage>& message)
{
    for (cClient& client : m_Roster)
        client.m_Link.QueueSystemMessage(message);
}

void cGameServer::Relay(const tRef<cNetworkMessage>& message, cClient& sender)
{
    const auto isFromSender = [&](cNetworkMessage& queued) { return GetRelayedSender(queued) == sender.m_Number; };
    for (cClient& client : m_Roster)
    {
        if (client.m_Link.CountQueued(isFromSender) < MAX_RELAYED_PER_SENDER)
            client.m_Link.QueueSystemMessage(message);
        else if (!std::exchange(sender.m_HasSaidTooMuch, true))
            ProgLog.Write("Client %d says more than the others can take in; the rest is dropped", sender.m_Number);
    }
}

void cGameServer::RemoveClient(cClientNumber number)
{
    const cClient& client = *FindClient(number);
    Raise(Events::cClientDropped{number, client.m_Record, client.m_Departure});
    static constexpr const char* DEPARTURES[] = {"lost", "left", "removed"};
    GetServerNetLog().Write("Client %d (%s) dropped: %s", number,
                            client.m_Record ? client.m_Record->m_szName.Str() : "no record",
                            DEPARTURES[static_cast<size_t>(client.m_Departure)]);
    if (m_ExpectedClients)
        m_ExpectedClients->push_back(client.m_Address);

    EraseClient(number);
    QueueForAll(MakeRef<cGameClientDropped>(number));
    CheckExpectedClients();
}

/// Frames that waited only for this client go out now, to it as well.
void cGameServer::LeaveFrames(cClientNumber number)
{
    std::vector<cFrameNumber> touched;
    for (cServerFrame& frame : m_Frames)
    {
        frame.RemoveClient(number);
        touched.push_back(frame.GetNumber());
    }
    for (const cFrameNumber frame : touched)
        TrySendFrame(frame);
}

void cGameServer::OnPacket(cClient& client, const cSystemPacket& packet)
{
    // A late copy of the answer by which the client joined.
    if (packet.m_Message->As<cJoinRequest>())
        return;
    const cPeerLink::eReceipt receipt = client.m_Link.ReceiveSystemPacket(packet);
    if (receipt == cPeerLink::eReceipt::Acknowledgement)
        return;
    if (receipt == cPeerLink::eReceipt::New)
    {
        if (packet.m_Message->As<cClientClose>())
            return OnClientClose(client.m_Number);
        OnSystemMessage(client, packet.m_Message);
    }
    client.m_Link.Acknowledge(packet);
}

void cGameServer::OnPacket(cClient& client, const cClientFramePacket& packet)
{
    // Until the start it is not settled whose contributions make a frame.
    if (!m_IsStarted)
        return;
    client.m_Link.OweFack(packet.m_Frame, m_RateControl.GetPeriod());
    client.m_Link.ReceiveFacks(packet.m_Facks);
    AddContribution(client.m_Number, packet.m_Frame, packet.m_Contribution);
    TrySendFrame(packet.m_Frame);
}

void cGameServer::OnClientClose(cClientNumber number)
{
    if (cClient* client = FindClient(number); client && client->m_Departure == Events::eDeparture::Lost)
        client->m_Departure = Events::eDeparture::Left;
    GetServerNetLog().Write("Client %d says it leaves", number);
    Raise(Events::cClientClosed{number});
    if (m_Transport == eTransport::Datagram)
        m_Interface->DropClient(number);
}

void cGameServer::OnSystemMessage(cClient& client, const tRef<cNetworkMessage>& message)
{
    if (const auto* info = message->As<cSetAuxiliaryClientInfo>())
    {
        OnRecord(client, info->m_Record);
    }
    else if (auto* chat = message->As<cSysChat>())
    {
        chat->m_Sender = client.m_Number;
        Relay(message, client);
    }
    else if (const auto* statistics = message->As<cSysStat>())
    {
        client.m_Figures = statistics->m_Figures;
    }
    else
    {
        ReportError("Unknown System Message");
    }
}

void cGameServer::OnRecord(cClient& client, const tRef<cKp5ClientInfo>& record)
{
    if (IsBannedName(record->m_szName))
    {
        // The same player by another address: told as at his own, and put out once the notice is through.
        GetServerNetLog().Write("Client %d from %s is %s, whom the host kicked", client.m_Number,
                                PeerToText(client.m_Address), record->m_szName.Str());
        KickClient(client.m_Number, static_cast<int8_t>(KICK_BANNED), BANNED_NOTICE_TIME);
        return;
    }
    if ((m_AcceptRecord && !m_AcceptRecord(*record, client.m_Number)) || !record->AcceptFrom(client.m_Number))
        return;
    client.m_Record = record;
    Relay(MakeRef<cSetAuxiliaryClientInfo>(client.m_Number, record), client);
    CheckExpectedClients();
}

void cGameServer::AddContribution(cClientNumber number, cFrameNumber frame, cBytes contribution)
{
    // Late repeats from everybody would complete the frame again, and sweep away the frames in progress.
    if (m_RecentlySent[frame])
        return;
    auto record = std::ranges::find(m_Frames, frame, &cServerFrame::GetNumber);
    if (record == m_Frames.end())
        record = m_Frames.insert(m_Frames.end(), MakeFrameRecord(frame));
    record->Add(number, contribution);
}

/// Uses a spare one if there is one.
cServerFrame cGameServer::MakeFrameRecord(cFrameNumber number)
{
    if (m_SpareFrames.empty())
        return {number, m_Roster.size()};
    cServerFrame record = std::move(m_SpareFrames.back());
    m_SpareFrames.pop_back();
    record.Reset(number, m_Roster.size());
    return record;
}

void cGameServer::TrySendFrame(cFrameNumber number)
{
    const auto frame = std::ranges::find(m_Frames, number, &cServerFrame::GetNumber);
    if (frame == m_Frames.end() || !frame->IsComplete())
        return;

    if (!FitsPackets(*frame))
    {
        // Its leaving tries this frame again.
        const cClientNumber culprit = frame->GetLargestContributor();
        OnClientDisconnected(culprit);
        m_Interface->DropClient(culprit);
        return;
    }

    SendFrameToAll(*frame);
    NoteFrameSent(number);
}

bool cGameServer::FitsPackets(const cServerFrame& frame) const
{
    constexpr size_t OVERHEAD = SERVER_FRAME_HEADER_SIZE + SYSTEM_PART_HEADER_SIZE;
    return OVERHEAD + frame.GetLargestRelaySize() + m_RateChanges.size() * CHANGE_PAR_SIZE <= MAX_PACKET_SIZE;
}

void cGameServer::SendFrameToAll(const cServerFrame& frame)
{
    // Whoever has the fewest frames in hand gets the new one first.
    m_SendOrder.clear();
    for (cClient& client : m_Roster)
    {
        const auto hasFewer = [&](const cClient* other) {
            return other->m_Figures.m_BufferedFrames < client.m_Figures.m_BufferedFrames;
        };
        m_SendOrder.insert(std::ranges::find_if_not(m_SendOrder, hasFewer), &client);
    }

    for (cClient* client : m_SendOrder)
        SendFrame(frame, *client);
    m_RateChanges.clear();
}

void cGameServer::SendFrame(const cServerFrame& frame, cClient& client)
{
    m_Packet.Clear();
    m_Packet.Write<uint8_t>(PACKET_FRAME);
    m_Packet.Write(frame.GetNumber());
    frame.WriteFor(client.m_Number, m_Packet);

    m_Riders.Clear();
    for (const cChangePar& change : m_RateChanges)
        WriteNetworkMessage(m_Riders, change);
    const size_t used = std::min(m_Packet.GetSize() + SYSTEM_PART_HEADER_SIZE + m_Riders.GetSize(), MAX_PACKET_SIZE);
    const size_t riderCount = m_RateChanges.size() + client.m_Link.WriteFacks(m_Riders, MAX_PACKET_SIZE - used);
    if (riderCount > 0)
    {
        m_Packet.Write(SYSTEM_PART_MARKER);
        m_Packet.Write(static_cast<uint16_t>(riderCount));
        m_Packet.WriteBytes(m_Riders.GetBytes());
    }
    client.m_Link.SendFrame(frame.GetNumber(), m_Packet.GetBytes(), m_RateControl.GetPeriod());
}

void cGameServer::NoteFrameSent(cFrameNumber number)
{
    m_RateControl.OnFrameCompleted(number);
    m_RecentlySent.set(number);
    m_RecentlySent.reset(static_cast<cFrameNumber>(number - REMEMBERED_FRAMES));
    const auto isDone = [number](const cServerFrame& frame) {
        return frame.GetNumber() == number || std::abs(FrameDistance(number, frame.GetNumber())) > MAX_FRAME_DELAY;
    };
    for (cServerFrame& frame : m_Frames)
    {
        if (isDone(frame))
            m_SpareFrames.push_back(std::move(frame));
    }
    std::erase_if(m_Frames, isDone);
}

void cGameServer::ResendFrames()
{
    for (cClient& client : m_Roster)
    {
        for (int failures = client.m_Link.ResendFrames(m_RateControl.GetPeriod()); failures > 0; --failures)
            Raise(Events::cAckFailed{});
    }
}

void cGameServer::SendDueFacks()
{
    for (cClient& client : m_Roster)
        client.m_Link.SendDueFacks();
}

void cGameServer::AdaptFrameRate()
{
    if (!m_IsStarted || m_Roster.empty() || !m_RateControl.IsCheckDue())
        return;

    m_ClientStates.clear();
    for (const cClient& client : m_Roster)
        m_ClientStates.push_back({client.m_Number, client.m_Figures, client.m_Link.GetRoundTripAverage()});

    const cFrameRateControl::cVerdict verdict = m_RateControl.Check(m_ClientStates);
    if (verdict.m_RateChanged)
        m_RateChanges.emplace_back(m_RateControl.GetFrameDelay(), m_RateControl.GetFrameRate());
    if (verdict.m_ClientToPause)
        FindClient(*verdict.m_ClientToPause)->m_Link.QueueSystemMessage(MakeRef<cPause>(PAUSE_VALUE));
}

void cGameServer::QueuePings()
{
    for (cClient& client : m_Roster)
    {
        if (client.m_Link.IsIdleFor(PING_AFTER))
            client.m_Link.QueueSystemMessage(MakeRef<cPing>());
    }
}

void cGameServer::SendSystemMessages()
{
    for (cClient& client : m_Roster)
    {
        if (!client.m_Link.StepSystemQueue())
            Raise(Events::cAckFailed{client.m_Number});
    }
}
void cGameServer::DropDeliveredKicks()
{
    const cTicks now = Now();
    std::erase_if(m_Leaving, [&](const cLeaving& leaving) {
        const cClient* client = FindClient(leaving.m_Client);
        if (!client)
            return true;
        if (client->m_Link.HasQueued() && !HasPassed(leaving.m_Deadline, now))
            return false;
        m_Interface->DropClient(leaving.m_Client);
        return true;
    });
}
} // namespace Network
