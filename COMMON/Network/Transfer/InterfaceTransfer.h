#pragma once

#include "COMMON/Network/Transfer/TransferConnection.h"
#include "COMMON/Network/Transport/Interface.h"

/// An interface that keeps transfer connections going.
class cInterfaceTransfer : public Network::cInterface
{
public:
    using cConnections = std::vector<std::shared_ptr<cTransferConnection>>;

    /// Oldest first.
    cConnections GetConnections() const;

    /// Sends a record, and has the worker see to what the socket does not take at once.
    void Send(cTransferConnection& connection, cSharedRecord record);

protected:
    using cInterface::cInterface;

    void AddConnection(std::shared_ptr<cTransferConnection> connection);
    void RemoveConnection(const std::shared_ptr<cTransferConnection>& connection);
    std::shared_ptr<cTransferConnection> FindConnection(const Network::cSocket* socket) const;

private:
    Network::eSocketType GetSocketType() const override { return Network::eSocketType::Stream; }
    bool HasPendingSends(const Network::cSocket& socket) const override;
    void OnRead(Network::cSocket& socket) override;
    void OnWrite(Network::cSocket& socket) override;

    /// A broken connection is closed, and the others go on.
    bool OnError(const Network::cNetworkException& error) override;

    mutable std::mutex m_ConnectionsMutex;
    cConnections m_Connections;
};
