#include "COMMON/Network/Session/GameClient.h"

#include "COMMON/Network/NetworkException.h"
#include "COMMON/Network/Transport/Interface_TCP_Client.h"
#include "COMMON/Network/Transport/Interface_UDP_Client.h"

#include <ranges>

namespace Network
{
namespace
{
bool CopyRecord(const cClientRoot* client, cKp5ClientInfo& destination)
{
    if (!client || !client->m_Record)
        return false;
    destination.Assign(*client->m_Record);
    return true;
}
} // namespace

cGameClient::cGameClient(cSocketSystem& sockets, cMessageCatalogue catalogue)
    : m_Link([this](cBytes payload) { SendPayload(payload); }), m_Sockets(sockets), m_Catalogue(std::move(catalogue))
{
}

void cGameClient::Connect(std::string_view address, uint16_t port, eTransport transport)
{
    {
        const auto lock = Lock();
        FindOrAddClient(EVERYBODY);
        FindOrAddClient(m_OwnID);
        if (transport == eTransport::Datagram)
            m_Interface = std::make_unique<cInterface_UDP_Client>(*this, m_Sockets);
        else
            m_Interface = std::make_unique<cInterface_TCP_Client>(*this, m_Sockets);
        m_Link.NoteReceive();
        m_LastAnnouncement = Now();
        m_Transport = transport;
    }
    m_Interface->Connect(address, port);
}

void cGameClient::Reconnect()
{
    const auto lock = Lock();
    if (m_IsJoined)
        return;
    m_Link.Restart();
    m_LastAnnouncement = Now();
    SendPayload({});
}

void cGameClient::Disconnect()
{
    // Before the lock is taken, for which the worker may be waiting.
    if (m_Interface)
        m_Interface->Stop();

    const auto lock = Lock();
    // Past any message still under way, which the server may have had already: the same number would be a repeat.
    m_Link.SendFinalSystemMessage(cClientClose());
    m_Interface.reset();
    m_IsJoined = false;
    m_IsStarted = false;
    m_MustDisconnect = false;
    m_IsServerGone = false;
    m_RefusedSince.reset();
}

void cGameClient::Send(tRef<cGameMessage> message, cClientNumber target)
{
    const auto lock = Lock();
    if (cClient* client = FindClient(target))
        client->m_Outgoing.push_back(std::move(message));
}

void cGameClient::SendOwnInfo(const cKp5ClientInfo& record)
{
    const auto copy = MakeRef<cKp5ClientInfo>(record);
    const auto lock = Lock();
    FindOrAddClient(m_OwnID).m_Record = copy;
    m_Link.QueueSystemMessage(MakeRef<cSetAuxiliaryClientInfo>(m_OwnID, copy));
}

void cGameClient::SendSysChat(std::string_view text)
{
    const auto lock = Lock();
    m_Link.QueueSystemMessage(MakeRef<cSysChat>(m_OwnID, text));
}

bool cGameClient::GetOwnClientInfo(cKp5ClientInfo& destination) const
{
    const auto lock = Lock();
    return CopyRecord(FindClient(m_OwnID), destination);
}

bool cGameClient::GetClientInfoByIndex(int index, cKp5ClientInfo& destination) const
{
    const auto lock = Lock();
    for (const cClient& client : m_Roster)
    {
        if (IsMemberNumber(client.m_Number) && index-- == 0)
            return CopyRecord(&client, destination);
    }
    return false;
}

bool cGameClient::GetClientInfoByID(cClientNumber number, cKp5ClientInfo& destination) const
{
    const auto lock = Lock();
    return IsMemberNumber(number) && CopyRecord(FindClient(number), destination);
}

bool cGameClient::GetDepartedClientInfo(cClientNumber number, cKp5ClientInfo& destination) const
{
    const auto lock = Lock();
    const auto departed = std::ranges::find(m_Departed, number, &cClientRoot::m_Number);
    return departed != m_Departed.end() && CopyRecord(&*departed, destination);
}

int cGameClient::GetOwnID() const
{
    const auto lock = Lock();
    return static_cast<int8_t>(m_OwnID);
}

int cGameClient::GetClientCount() const
{
    const auto lock = Lock();
    return static_cast<int>(m_Roster.size());
}

uint32_t cGameClient::GetSessionKey() const
{
    const auto lock = Lock();
    return m_SessionKey;
}

bool cGameClient::IsServerGone() const
{
    const auto lock = Lock();
    return m_IsServerGone || (m_RefusedSince && HasPassed(*m_RefusedSince + REFUSED_TIME, Now()));
}

cTicks cGameClient::GetLastReceiveTime() const
{
    const auto lock = Lock();
    return m_Link.GetLastReceiveTime();
}

std::string cGameClient::GetServerAddressText() const
{
    const auto lock = Lock();
    return m_Interface ? m_Interface->GetServerAddressText() : std::string();
}

void cGameClient::Step()
{
    const auto lock = Lock();
    if (m_IsJoined && !m_Link.StepSystemQueue())
        Raise(Events::cAckFailed{});
    AnnounceAgain();
    KnockWhileUnheard();
}

/// Until the server has seated it, as a datagram client does not know whether its packets arrive. An offer or its
/// answer may be lost, or the offer may have given way to others from this machine before the answer came, and waiting
/// for the next attempt would cost the whole attempt.
void cGameClient::AnnounceAgain()
{
    const cTicks now = Now();
    if (m_IsJoined || !m_Interface || m_Transport != eTransport::Datagram ||
        !HasPassed(m_LastAnnouncement + ANNOUNCEMENT_PERIOD, now))
        return;
    m_LastAnnouncement = now;
    SendPayload({});
}

/// A server that has gone on without this machine, which stood still meanwhile, answers it as a stranger and says so;
/// one that still counts it a member takes it for a sign of life. A frame that waits sends nothing else, nor does a
/// player on the setup screen, and a killed host's machine refuses the knock long before his silence is reported.
void cGameClient::KnockWhileUnheard()
{
    const cTicks now = Now();
    if (!m_IsJoined || !m_Interface || m_Transport != eTransport::Datagram ||
        !HasPassed(m_Link.GetLastReceiveTime() + UNHEARD_TIME, now) ||
        !HasPassed(m_LastAnnouncement + KNOCK_PERIOD, now))
        return;
    m_LastAnnouncement = now;
    SendPayload({});
}

bool cGameClient::OnFatalError(const cNetworkException& error, std::optional<cPeerNumber>)
{
    const auto lock = Lock();
    Raise(Events::cFatalError{error.what()});
    return false;
}

// Before the join, a refusal says only that no game is there yet; the join's attempts tell that.

void cGameClient::OnDisconnected()
{
    const auto lock = Lock();
    if (m_IsJoined)
        m_IsServerGone = true;
}

void cGameClient::OnRefused()
{
    const auto lock = Lock();
    if (m_IsJoined && !m_RefusedSince)
        m_RefusedSince = Now();
}

void cGameClient::OnReceive(cBytes payload)
{
    const auto packet = ReadServerPacket(payload, m_Catalogue);
    if (!packet || m_MustDisconnect)
        return;

    const auto lock = Lock();
    m_Link.NoteReceive();
    m_IsServerGone = false;
    m_RefusedSince.reset();
    if (const auto* system = std::get_if<cSystemPacket>(&*packet))
        OnSystemPacket(*system);
    else if (const auto* frame = std::get_if<cServerFramePacket>(&*packet))
        OnFramePacket(*frame);
}

void cGameClient::SendPayload(cBytes payload)
{
    if (m_Interface)
        m_Interface->Send(payload);
}

cGameClient::cClient& cGameClient::FindOrAddClient(cClientNumber number)
{
    if (cClient* client = FindClient(number))
        return *client;
    return m_Roster.emplace_back(cClient{{.m_Number = number}});
}

void cGameClient::OnSystemPacket(const cSystemPacket& packet)
{
    // It stands outside the numbering, as the server has no link to a stranger.
    if (const auto* offer = packet.m_Message->As<cJoinOffer>())
        return OnJoinOffer(offer->m_Value);

    const cPeerLink::eReceipt receipt = m_Link.ReceiveSystemPacket(packet);
    if (receipt == cPeerLink::eReceipt::New)
        OnSystemMessage(*packet.m_Message);
    // A server that has let this machine go answers it as a stranger, with a number that may look like a late copy's.
    else if (const auto* kicked = packet.m_Message->As<cKicked>(); kicked && receipt == cPeerLink::eReceipt::Repeat)
        Raise(Events::cKicked{kicked->m_Value});
    if (receipt != cPeerLink::eReceipt::Acknowledgement && !m_MustDisconnect)
        m_Link.Acknowledge(packet);
}

void cGameClient::OnJoinOffer(uint32_t key)
{
    if (m_IsJoined)
        return;
    m_SessionKey = key;
    m_Link.SendUnnumbered(cJoinRequest(key));
}

void cGameClient::OnSystemMessage(cNetworkMessage& message)
{
    if (const auto* init = message.As<cGameClientInit>())
        OnInit(*init);
    else if (const auto* added = message.As<cGameClientAdded>())
        OnClientAdded(added->m_Value);
    else if (const auto* dropped = message.As<cGameClientDropped>())
        OnClientDropped(dropped->m_Value);
    else if (const auto* kicked = message.As<cKicked>())
        Raise(Events::cKicked{kicked->m_Value});
    else if (message.As<cGameSessionStarted>())
        OnStart();
    else if (const auto* info = message.As<cSetAuxiliaryClientInfo>())
        OnRecord(*info);
    else if (const auto* chat = message.As<cSysChat>())
        OnChat(*chat);
    else if (message.As<cPause>())
        Raise(Events::cPause{});
}

void cGameClient::OnInit(const cGameClientInit& init)
{
    if (m_IsStarted)
    {
        m_MustDisconnect = true;
        return;
    }

    m_Departed.clear();
    FindOrAddClient(m_OwnID).m_Number = init.m_Receiver;
    m_OwnID = init.m_Receiver;
    for (const auto& entry : std::views::reverse(init.m_Entries))
        FindOrAddClient(entry.m_Client).m_Record = entry.m_Record;
    m_IsJoined = true;
}

void cGameClient::OnClientAdded(cClientNumber number)
{
    if (!IsMemberNumber(number))
        return;
    std::erase_if(m_Departed, [number](const cClientRoot& departed) { return departed.m_Number == number; });
    FindOrAddClient(number);
    Raise(Events::cClientAdded{number});
}

void cGameClient::OnClientDropped(cClientNumber number)
{
    if (!IsMember(number))
        return;
    if (const tRef<cKp5ClientInfo>& record = FindClient(number)->m_Record)
    {
        Raise(Events::cClientDropped{number, record});
        std::erase_if(m_Departed, [number](const cClientRoot& departed) { return departed.m_Number == number; });
        m_Departed.push_back({number, record});
    }
    EraseClient(number);
}

void cGameClient::OnStart()
{
    // A late repeat must not set the frame counters back.
    if (m_IsStarted)
        return;
    Raise(Events::cGameStarted{});
    OnSessionStarted();
    m_IsStarted = true;
}

void cGameClient::OnRecord(const cSetAuxiliaryClientInfo& info)
{
    if (!IsMember(info.m_Client))
        return;
    FindClient(info.m_Client)->m_Record = info.m_Record;
    Raise(Events::cInfoArrived{info.m_Client});
}

void cGameClient::OnChat(const cSysChat& chat)
{
    Raise(Events::cSysChatArrived{IsMember(chat.m_Sender) ? chat.m_Sender : EVERYBODY, chat.m_Text.c_str()});
}

bool cGameClient::IsMember(cClientNumber number) const
{
    return IsMemberNumber(number) && FindClient(number);
}
} // namespace Network
