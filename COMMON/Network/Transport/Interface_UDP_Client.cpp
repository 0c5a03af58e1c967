#include "COMMON/Network/Transport/Interface_UDP_Client.h"

#include "COMMON/Network/Transport/RecordParser.h"

namespace Network
{
void cInterface_UDP_Client::Send(cBytes payload)
{
    SendDatagram(m_Socket, {.m_Peer = m_Server}, payload);
}

void cInterface_UDP_Client::CallServer()
{
    Send({});
}

void cInterface_UDP_Client::OnRead(cSocket& socket)
{
    const std::optional<cDatagram> datagram = ReceiveDatagram(socket);
    if (!datagram || datagram->m_Route.m_Peer != m_Server)
        return;
    if (datagram->m_Refused)
        m_Client.OnRefused();
    else
        cRecordParser().ParseRecords(GetBytes(*datagram), [this](cBytes payload) { OnRecord(payload); });
}
} // namespace Network
