#include "COMMON/Network/Transfer/MultiTransfer_Server.h"

#include "COMMON/Network/NetLog.h"
#include "COMMON/Network/NetworkException.h"

#include <algorithm>

using namespace Network;

cMultiTransfer_Server::cMultiTransfer_Server(uint16_t port, std::vector<cSocketAddress> allowed, cSocketSystem& sockets,
                                             size_t maxRecordSize)
    : m_Allowed(std::move(allowed)), m_Interface(*this, sockets, maxRecordSize)
{
    try
    {
        m_Interface.Start(port);
    }
    catch (const cNetworkError& error)
    {
        m_StartFailure = error.GetCode() != 0 ? DescribeSocketError(error.GetCode()) : std::string(error.what());
    }
}

std::vector<cPeerNumber> cMultiTransfer_Server::GetClients() const
{
    std::vector<cPeerNumber> clients;
    for (const auto& connection : GetConnections())
        clients.push_back(connection->GetNumber());
    return clients;
}

bool cMultiTransfer_Server::Send(cPeerNumber client, cBytes record)
{
    const auto connection = FindConnection(client);
    if (connection)
        Send(*connection, std::make_shared<const std::vector<std::byte>>(record.begin(), record.end()));
    return connection != nullptr;
}

size_t cMultiTransfer_Server::Receive(cPeerNumber client, std::span<std::byte> buffer)
{
    const auto connection = FindConnection(client);
    return connection ? connection->Receive(buffer) : 0;
}

void cMultiTransfer_Server::Close(cPeerNumber client)
{
    if (const auto connection = FindConnection(client))
        connection->Close();
}

bool cMultiTransfer_Server::OnClientConnected(cPeerNumber, const cSocketAddress& address)
{
    const bool isAllowed = std::ranges::find(m_Allowed, address.m_Host, &cSocketAddress::m_Host) != m_Allowed.end();
    if (!isAllowed)
        GetServerNetLog().WriteRefusal("Refused a level transfer", address, "it comes from no member's machine");
    return isAllowed;
}

std::shared_ptr<cTransferConnection> cMultiTransfer_Server::FindConnection(cPeerNumber client) const
{
    const cInterfaceTransfer::cConnections connections = GetConnections();
    const auto found = std::ranges::find(connections, client, &cTransferConnection::GetNumber);
    return found != connections.end() ? *found : nullptr;
}
