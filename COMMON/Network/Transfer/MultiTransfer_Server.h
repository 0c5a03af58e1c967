#pragma once

#include "COMMON/Network/Transfer/InterfaceMultiTransfer_Server.h"
#include "COMMON/Nomfc/CString.h"

/// Exchanges records with any number of clients. If it cannot listen, it never has one, and says why.
class cMultiTransfer_Server final : public Network::cSocketUser_Server
{
public:
    /// Only the hosts of the given addresses may connect, from any port and as often as they like. A client that
    /// sends a longer record than the maximum is cut off.
    cMultiTransfer_Server(uint16_t port, std::vector<Network::cSocketAddress> allowed, Network::cSocketSystem& sockets,
                          size_t maxRecordSize = MAX_TRANSFER_SIZE);
    ~cMultiTransfer_Server() override { m_Interface.Stop(); }

    uint16_t GetPort() const { return m_Interface.GetPort(); }

    /// Why it does not listen (DescribeSocketError); empty while it listens.
    const CString& GetStartFailure() const { return m_StartFailure; }

    /// The numbers of the connected clients. Once a client has left, its number may go to another.
    std::vector<Network::cPeerNumber> GetClients() const;

    /// False when no client has the number.
    bool Send(Network::cPeerNumber client, Network::cBytes record);

    /// 0 when there is no record or no such client.
    size_t Receive(Network::cPeerNumber client, std::span<std::byte> buffer);

    void Close(Network::cPeerNumber client);

    /// For a caller that must not mistake a client for an earlier one of the same number.
    cInterfaceTransfer::cConnections GetConnections() const { return m_Interface.GetConnections(); }
    void Send(cTransferConnection& connection, cSharedRecord record)
    {
        m_Interface.Send(connection, std::move(record));
    }

private:
    bool OnClientConnected(Network::cPeerNumber client, const Network::cSocketAddress& address) override;

    std::shared_ptr<cTransferConnection> FindConnection(Network::cPeerNumber client) const;

    const std::vector<Network::cSocketAddress> m_Allowed;
    cInterfaceMultiTransfer_Server m_Interface;
    CString m_StartFailure;
};
