#include "COMMON/Network/Discovery/Interface_UDP_Beholder.h"

namespace Network
{
cInterface_UDP_Beholder::cInterface_UDP_Beholder(cSocketUser_Server& owner, cSocketSystem& sockets)
    : cInterface(owner, sockets), m_Listener(owner)
{
}

void cInterface_UDP_Beholder::Start(uint16_t port)
{
    m_Port = port;
    cInterface::Start();
}

uint16_t cInterface_UDP_Beholder::GetPort() const
{
    return m_Port;
}

void cInterface_UDP_Beholder::Forget(cPeerNumber sender)
{
    std::erase_if(m_Senders, [sender](const auto& heard) { return heard.second == sender; });
}

void cInterface_UDP_Beholder::Open()
{
    // Every copy of the game on the machine lists the games; the announcements are broadcasts, which reach each.
    const std::shared_ptr<cSocket> socket = GetSocketSystem().Create(eSocketType::Datagram);
    socket->SharePort();
    socket->Bind({ANY_HOST, m_Port});
    AddEvent(socket);
    m_Port = socket->GetSockName().m_Port;
}

void cInterface_UDP_Beholder::OnRead(cSocket& socket)
{
    const std::optional<cDatagram> datagram = ReceiveDatagram(socket);
    if (!datagram || datagram->m_Refused)
        return;

    const cSocketAddress& address = datagram->m_Route.m_Peer;
    auto sender = m_Senders.find(address.m_Host);
    if (sender == m_Senders.end())
    {
        // A machine that the owner turns away is not remembered, so that strangers cannot grow the table.
        if (!m_Listener.OnClientConnected(m_LastNumber + 1, address))
            return;
        sender = m_Senders.emplace(address.m_Host, ++m_LastNumber).first;
    }
    m_Listener.OnReceive(sender->second, GetBytes(*datagram));
}
} // namespace Network
