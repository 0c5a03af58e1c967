#pragma once

#include "COMMON/Network/Transfer/InterfaceSimpleTransfer.h"

/// Connects its one connection to a transfer server.
class cInterfaceSimpleTransfer_Client final : public cInterfaceSimpleTransfer
{
public:
    cInterfaceSimpleTransfer_Client(Network::cSocketUser_Client& owner, Network::cSocketSystem& sockets,
                                    size_t maxRecordSize);

    /// Throws cNetworkError.
    void Start(const Network::cSocketAddress& server);

private:
    void Open() override;
    void OnConnect(Network::cSocket& socket) override;
    void OnClose(Network::cSocket& socket) override;

    Network::cSocketUser_Client& m_Client;
    size_t m_MaxRecordSize;
    Network::cSocketAddress m_Server;
};
