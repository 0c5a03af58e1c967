#include "COMMON/Network/Transfer/InterfaceSimpleTransfer_Client.h"

using namespace Network;

cInterfaceSimpleTransfer_Client::cInterfaceSimpleTransfer_Client(cSocketUser_Client& owner, cSocketSystem& sockets,
                                                                 size_t maxRecordSize)
    : cInterfaceSimpleTransfer(owner, sockets), m_Client(owner), m_MaxRecordSize(maxRecordSize)
{
}

void cInterfaceSimpleTransfer_Client::Start(const cSocketAddress& server)
{
    m_Server = server;
    cInterface::Start();
}

void cInterfaceSimpleTransfer_Client::Open()
{
    const std::shared_ptr<cSocket> socket = CreateSocket();
    socket->Connect(m_Server);
    AddConnection(std::make_shared<cTransferConnection>(socket, 0, m_MaxRecordSize));
}

void cInterfaceSimpleTransfer_Client::OnConnect(cSocket&)
{
    m_Client.OnConnected();
}

void cInterfaceSimpleTransfer_Client::OnClose(cSocket& socket)
{
    FindConnection(&socket)->Close();
    m_Client.OnDisconnected();
}
