#include "COMMON/Network/Discovery/Interface_Broadcast.h"

#include "COMMON/Network/Transport/LocalAddresses.h"

namespace Network
{
void cInterface_Broadcast::Start(uint16_t port)
{
    for (const cHostAddress host : cLocalAddresses::Collect(GetSocketSystem()).m_Broadcast)
        m_Destinations.push_back({host, port});
    cInterface::Start();
}

void cInterface_Broadcast::SendToAll(cBytes bytes)
{
    for (const cSocketAddress& destination : m_Destinations)
        m_Socket->SendTo(bytes, {.m_Peer = destination});
}

void cInterface_Broadcast::Open()
{
    m_Socket = CreateSocket();
    m_Socket->EnableBroadcast();
}

void cInterface_Broadcast::OnRead(cSocket& socket)
{
    // Nobody should answer, but an unread datagram would keep the worker awake.
    ReceiveDatagram(socket);
}
} // namespace Network
