#pragma once

#include "COMMON/Network/Transport/Interface_TSP_Server.h"

namespace Network
{
/// Serves clients by datagram. The first datagram from a new address makes it a client and is not delivered.
/// A client whose port turns out to be closed is dropped.
class cInterface_UDP_Server final : public cInterface_TSP_Server
{
public:
    using cInterface_TSP_Server::cInterface_TSP_Server;

    void Send(cPeerNumber client, cBytes payload) override;

    /// The owner hears of it before this returns.
    void DropClient(cPeerNumber client) override;

private:
    eSocketType GetSocketType() const override { return eSocketType::Datagram; }
    void OnRead(cSocket& socket) override;

    void OnStranger(const cDatagram& datagram);
};
} // namespace Network
