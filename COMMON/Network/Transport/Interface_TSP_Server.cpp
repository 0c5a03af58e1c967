#include "COMMON/Network/Transport/Interface_TSP_Server.h"

namespace Network
{
cInterface_TSP_Server::cInterface_TSP_Server(cSocketUser_Server& owner, cSocketSystem& sockets)
    : cInterface_Simple(owner, sockets), m_Server(owner)
{
}

void cInterface_TSP_Server::Start(uint16_t port, cHostAddress host)
{
    m_WantedPort = port;
    m_WantedHost = host;
    cInterface::Start();
}

uint16_t cInterface_TSP_Server::GetPort() const
{
    return m_Listener ? m_Listener->GetSockName().m_Port : m_WantedPort;
}

std::optional<cSocketAddress> cInterface_TSP_Server::GetClientAddress(cPeerNumber client) const
{
    const std::optional<cEntry> entry = FindEntry(client);
    return entry ? std::optional(entry->m_Route.m_Peer) : std::nullopt;
}

void cInterface_TSP_Server::Open()
{
    m_Listener = CreateSocket({m_WantedHost, m_WantedPort});
}

std::optional<cPeerNumber> cInterface_TSP_Server::Admit(const cRoute& route, std::shared_ptr<cSocket> connection)
{
    {
        const std::scoped_lock lock(m_TableMutex);
        m_Entries.push_back({m_NextNumber, route, std::move(connection)});
    }
    if (m_Server.OnClientConnected(m_NextNumber, route.m_Peer))
        return m_NextNumber++;

    EraseEntry(m_NextNumber);
    return std::nullopt;
}

void cInterface_TSP_Server::Dismiss(cPeerNumber client)
{
    m_Server.OnClientDisconnected(client);
    EraseEntry(client);
}

void cInterface_TSP_Server::OnRecord(cBytes payload, cPeerNumber client)
{
    m_Server.OnReceive(client, payload);
}

std::optional<cInterface_TSP_Server::cEntry> cInterface_TSP_Server::FindEntry(cPeerNumber client) const
{
    return FindEntryIf([client](const cEntry& entry) { return entry.m_Number == client; });
}

void cInterface_TSP_Server::EraseEntry(cPeerNumber client)
{
    const std::scoped_lock lock(m_TableMutex);
    std::erase_if(m_Entries, [client](const cEntry& entry) { return entry.m_Number == client; });
}
} // namespace Network
