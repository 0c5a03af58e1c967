#include "COMMON/Network/Transport/Interface_UDP_Server.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Network/NetLog.h"
#include "COMMON/Network/Transport/RecordParser.h"
#include "COMMON/System/Logs.h"

namespace Network
{
void cInterface_UDP_Server::Send(cPeerNumber client, cBytes payload)
{
    if (const std::optional<cEntry> entry = FindEntry(client))
        SendDatagram(m_Listener, entry->m_Route, payload);
}

void cInterface_UDP_Server::DropClient(cPeerNumber client)
{
    if (FindEntry(client))
        Dismiss(client);
}

void cInterface_UDP_Server::OnRead(cSocket& socket)
{
    const std::optional<cDatagram> datagram = ReceiveDatagram(socket);
    if (!datagram)
        return;

    const std::optional<cEntry> sender =
        FindEntryIf([&](const cEntry& entry) { return entry.m_Route.m_Peer == datagram->m_Route.m_Peer; });
    if (!sender)
    {
        OnStranger(*datagram);
    }
    else if (datagram->m_Refused)
    {
        ProgLog.Write("Drop Client: %d", sender->m_Number);
        DropClient(sender->m_Number);
    }
    else
    {
        cRecordParser().ParseRecords(GetBytes(*datagram), [&](cBytes payload) { OnRecord(payload, sender->m_Number); });
    }
}

void cInterface_UDP_Server::OnStranger(const cDatagram& datagram)
{
    if (datagram.m_Refused)
        return;
    const cSocketAddress& peer = datagram.m_Route.m_Peer;
    // A stranger has nothing to say but one record of its handshake.
    const cBytes bytes = GetBytes(datagram);
    if (bytes.size() < sizeof(uint16_t) ||
        cByteReader(bytes, "a datagram").Read<uint16_t>() != bytes.size() - sizeof(uint16_t))
    {
        GetServerNetLog().WriteRefusal("Refused a datagram", peer, "it is no join", bytes.size());
        return;
    }
    const cRoute route = datagram.m_Route;
    const auto reply = [this, route](cBytes payload) { SendDatagram(m_Listener, route, payload); };
    // Also once the game takes nobody more: the owner may have to tell a machine that it put out.
    if (!m_Server.OnStranger(peer, bytes.subspan(sizeof(uint16_t)), reply))
        return;
    if (IsClosed())
    {
        GetServerNetLog().WriteRefusal("Refused a datagram", peer, "the game takes nobody more");
        return;
    }
    if (const std::optional<cPeerNumber> client = Admit(route))
        ProgLog.Write("Add Client: %d", *client);
}
} // namespace Network
