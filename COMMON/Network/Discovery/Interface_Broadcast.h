#pragma once

#include "COMMON/Network/Transport/Interface.h"

namespace Network
{
/// Sends plain datagrams to everybody on each network that this machine is on.
class cInterface_Broadcast final : public cInterface
{
public:
    cInterface_Broadcast(cSocketUser& owner, cSocketSystem& sockets) : cInterface(owner, sockets) {}

    /// Throws cNetworkError.
    void Start(uint16_t port);

    /// A datagram that cannot go out is lost.
    void SendToAll(cBytes bytes);

private:
    eSocketType GetSocketType() const override { return eSocketType::Datagram; }
    void Open() override;
    void OnRead(cSocket& socket) override;

    std::vector<cSocketAddress> m_Destinations;
    std::shared_ptr<cSocket> m_Socket;
};
} // namespace Network
