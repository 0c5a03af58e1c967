#include "COMMON/Network/Transfer/InterfaceMultiTransfer_Server.h"

using namespace Network;

cInterfaceMultiTransfer_Server::cInterfaceMultiTransfer_Server(cSocketUser_Server& owner, cSocketSystem& sockets,
                                                               size_t maxRecordSize)
    : cInterfaceTransfer(owner, sockets), m_Server(owner), m_MaxRecordSize(maxRecordSize)
{
}

void cInterfaceMultiTransfer_Server::Start(uint16_t port)
{
    m_Port = port;
    cInterface::Start();
}

void cInterfaceMultiTransfer_Server::Open()
{
    const std::shared_ptr<cSocket> listener = CreateSocket({ANY_HOST, m_Port});
    listener->Listen();
    m_Port = listener->GetSockName().m_Port;
}

void cInterfaceMultiTransfer_Server::OnAccept(cSocket& listener)
{
    const std::shared_ptr<cSocket> socket = listener.Accept();
    if (!socket || !AddEvent(socket))
        return;

    const cPeerNumber number = GetNextNumber();
    const cSocketAddress peer = socket->GetPeerName();
    if (m_Server.OnClientConnected(number, peer))
        AddConnection(std::make_shared<cTransferConnection>(socket, number, m_MaxRecordSize, peer));
    else
        RemoveEvent(*socket);
}

void cInterfaceMultiTransfer_Server::OnClose(cSocket& socket)
{
    if (const auto connection = FindConnection(&socket))
    {
        connection->Close();
        m_Server.OnClientDisconnected(connection->GetNumber());
        RemoveConnection(connection);
    }
}

cPeerNumber cInterfaceMultiTransfer_Server::GetNextNumber() const
{
    const cConnections connections = GetConnections();
    return connections.empty() ? 0 : connections.back()->GetNumber() + 1;
}
