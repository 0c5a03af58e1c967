#include "COMMON/Network/Transport/Interface_TCP_Client.h"

namespace Network
{
void cInterface_TCP_Client::Send(cBytes payload)
{
    if (!m_IsClosed)
        SendStream(m_Socket, payload);
}

void cInterface_TCP_Client::CallServer()
{
    m_Socket->Connect(m_Server);
}

void cInterface_TCP_Client::OnRead(cSocket& socket)
{
    m_Parser.ParseRecords(ReceiveStream(socket), [this](cBytes payload) { OnRecord(payload); });
}

void cInterface_TCP_Client::OnClose(cSocket& socket)
{
    m_IsClosed = true;
    DiscardPendingSends(socket);
    m_Client.OnDisconnected();
}
} // namespace Network
