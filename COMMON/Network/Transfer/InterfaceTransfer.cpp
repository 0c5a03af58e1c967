#include "COMMON/Network/Transfer/InterfaceTransfer.h"

#include "COMMON/Network/NetworkException.h"

#include <algorithm>

using namespace Network;

cInterfaceTransfer::cConnections cInterfaceTransfer::GetConnections() const
{
    const std::scoped_lock lock(m_ConnectionsMutex);
    return m_Connections;
}

void cInterfaceTransfer::Send(cTransferConnection& connection, cSharedRecord record)
{
    connection.Send(std::move(record));
    if (connection.HasPendingSends())
        Wake();
}

void cInterfaceTransfer::AddConnection(std::shared_ptr<cTransferConnection> connection)
{
    const std::scoped_lock lock(m_ConnectionsMutex);
    m_Connections.push_back(std::move(connection));
}

void cInterfaceTransfer::RemoveConnection(const std::shared_ptr<cTransferConnection>& connection)
{
    const std::scoped_lock lock(m_ConnectionsMutex);
    std::erase(m_Connections, connection);
}

std::shared_ptr<cTransferConnection> cInterfaceTransfer::FindConnection(const cSocket* socket) const
{
    const std::scoped_lock lock(m_ConnectionsMutex);
    const auto found =
        std::ranges::find_if(m_Connections, [&](const auto& candidate) { return candidate->Uses(socket); });
    return found != m_Connections.end() ? *found : nullptr;
}

bool cInterfaceTransfer::HasPendingSends(const cSocket& socket) const
{
    const auto connection = FindConnection(&socket);
    return connection && connection->HasPendingSends();
}

void cInterfaceTransfer::OnRead(cSocket& socket)
{
    if (const auto connection = FindConnection(&socket))
        connection->OnBytesArrived(ReceiveStream(socket));
}

void cInterfaceTransfer::OnWrite(cSocket& socket)
{
    if (const auto connection = FindConnection(&socket))
        connection->ContinueSending();
}

bool cInterfaceTransfer::OnError(const cNetworkException& error)
{
    const auto connection = FindConnection(error.GetSocket());
    if (!connection)
        return cInterface::OnError(error);
    connection->Close();
    return true;
}
