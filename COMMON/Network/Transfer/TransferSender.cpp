#include "COMMON/Network/Transfer/TransferSender.h"

#include <algorithm>
#include <array>

cTransferSender::cTransferSender(uint16_t port, Network::cBytes block, std::vector<Network::cSocketAddress> receivers,
                                 Network::cSocketSystem& sockets)
    : m_Block(block.begin(), block.end()), m_Server(port, std::move(receivers), sockets)
{
}

void cTransferSender::Step()
{
    CollectAcknowledgements();
    ServeNewClients();
}

void cTransferSender::CollectAcknowledgements()
{
    std::erase_if(m_Unacknowledged, [this](const std::shared_ptr<cTransferConnection>& connection) {
        // Asked first: an answer may still arrive just before the connection closes.
        const bool wasClosed = connection->IsClosed();
        std::array<std::byte, 1> answer{};
        if (connection->Receive(answer) == 0)
            return wasClosed;
        ++m_AckCount;
        connection->Close();
        return true;
    });
}

void cTransferSender::ServeNewClients()
{
    for (const std::shared_ptr<cTransferConnection>& connection : m_Server.GetConnections())
    {
        if (connection->IsClosed() || std::ranges::find(m_Unacknowledged, connection) != m_Unacknowledged.end())
            continue;
        m_Server.Send(*connection, m_Block);
        m_Unacknowledged.push_back(connection);
    }
}
