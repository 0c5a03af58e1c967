#pragma once

#include "COMMON/Network/Transport/Interface_TSP_Client.h"

namespace Network
{
/// Talks to the server in datagrams, and listens to nobody else. It announces itself with an empty packet.
class cInterface_UDP_Client final : public cInterface_TSP_Client
{
public:
    using cInterface_TSP_Client::cInterface_TSP_Client;

    void Send(cBytes payload) override;

private:
    eSocketType GetSocketType() const override { return eSocketType::Datagram; }
    void CallServer() override;
    void OnRead(cSocket& socket) override;
};
} // namespace Network
