#include "COMMON/Network/Transport/Interface_UDP_Server.h"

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
    if (datagram.m_Refused || IsClosed())
        return;
    if (const std::optional<cPeerNumber> client = Admit(datagram.m_Route))
        ProgLog.Write("Add Client: %d", *client);
}
} // namespace Network
