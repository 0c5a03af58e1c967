#include "COMMON/Network/Transport/Interface_TCP_Server.h"

#include "COMMON/Network/NetworkException.h"

namespace Network
{
void cInterface_TCP_Server::Send(cPeerNumber client, cBytes payload)
{
    if (const std::optional<cEntry> entry = FindEntry(client))
        SendStream(entry->m_Connection, payload);
}

void cInterface_TCP_Server::DropClient(cPeerNumber client)
{
    if (const std::optional<cEntry> entry = FindEntry(client))
        entry->m_Connection->Close();
}

void cInterface_TCP_Server::Open()
{
    cInterface_TSP_Server::Open();
    m_Listener->Listen();
}

void cInterface_TCP_Server::OnAccept(cSocket& listener)
{
    const std::shared_ptr<cSocket> connection = listener.Accept();
    if (!connection || IsClosed() || !AddEvent(connection))
        return;
    if (!Admit({.m_Peer = connection->GetPeerName()}, connection))
        RemoveEvent(*connection);
}

void cInterface_TCP_Server::OnRead(cSocket& socket)
{
    const cBytes bytes = ReceiveStream(socket);
    if (const std::optional<cPeerNumber> client = FindClient(&socket))
        m_Parsers[*client].ParseRecords(bytes, [&](cBytes payload) { OnRecord(payload, *client); });
}

void cInterface_TCP_Server::OnClose(cSocket& socket)
{
    if (const std::optional<cPeerNumber> client = FindClient(&socket))
    {
        Dismiss(*client);
        m_Parsers.erase(*client);
    }
    DiscardPendingSends(socket);
}

bool cInterface_TCP_Server::OnError(const cNetworkException& error)
{
    const std::optional<cPeerNumber> client = FindClient(error.GetSocket());
    const bool isHandled = m_Server.OnFatalError(error, client);
    if (client)
        DropClient(*client);
    return isHandled;
}

std::optional<cPeerNumber> cInterface_TCP_Server::FindClient(const cSocket* connection) const
{
    const std::optional<cEntry> found =
        FindEntryIf([connection](const cEntry& entry) { return entry.m_Connection.get() == connection; });
    return found ? std::optional(found->m_Number) : std::nullopt;
}
} // namespace Network
