#pragma once

#include "COMMON/Network/Transport/SocketUser.h"
#include "COMMON/Platform/Os/Sockets/SocketSystem.h"

#include <vector>

using cPayload = std::vector<uint8_t>;

cPayload operator+(cPayload front, const cPayload& back);
cPayload ToPayload(Network::cBytes bytes);

/// A bare datagram socket, by which a test speaks the protocol byte for byte, well or badly.
class cRawPeer
{
public:
    /// With no partner given, whoever sends to it first becomes that.
    explicit cRawPeer(Network::cSocketSystem& sockets, Network::cSocketAddress partner = {}, uint16_t ownPort = 0);

    /// As one record.
    void Send(const cPayload& payload);
    void SendDatagram(const cPayload& bytes);

    /// The payloads of the records that have come since the last call.
    std::vector<cPayload> Receive();

    /// Takes the server's offer of a join from what has come, and sends its key back. The rest of what came is
    /// dropped. Returns the key, or 0 if no offer came.
    uint32_t AnswerJoinOffer();

    Network::cSocketAddress GetPartner() const { return m_Partner; }
    uint16_t GetPort() const { return m_Socket->GetSockName().m_Port; }

private:
    std::unique_ptr<Network::cSocket> m_Socket;
    Network::cSocketAddress m_Partner;
};
