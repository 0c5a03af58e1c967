#pragma once

#include "COMMON/Network/Transfer/InterfaceTransfer.h"

/// Listens for transfer clients. A new connection gets the number after the highest in use.
class cInterfaceMultiTransfer_Server final : public cInterfaceTransfer
{
public:
    /// A client that announces a longer record than the maximum is cut off.
    cInterfaceMultiTransfer_Server(Network::cSocketUser_Server& owner, Network::cSocketSystem& sockets,
                                   size_t maxRecordSize);

    /// Listens on every local address; port 0 takes any free one. Throws cNetworkError.
    void Start(uint16_t port);

    uint16_t GetPort() const { return m_Port; }

private:
    void Open() override;
    void OnAccept(Network::cSocket& listener) override;
    void OnClose(Network::cSocket& socket) override;

    Network::cPeerNumber GetNextNumber() const;

    Network::cSocketUser_Server& m_Server;
    const size_t m_MaxRecordSize;
    uint16_t m_Port = 0;
};
