#include "COMMON/Network/Transfer/TransferReceiver.h"

#include "COMMON/Network/Transfer/TransferSender.h"

#include <algorithm>

cTransferReceiver::cTransferReceiver(std::string_view serverAddress, uint16_t port, uint32_t sessionKey,
                                     size_t capacity, Network::cSocketSystem& sockets)
    : m_Buffer(std::min(capacity, MAX_TRANSFER_SIZE)),
      m_Answer(cTransferSender::MakeAnswer(sessionKey)),
      m_Client(serverAddress, port, sockets, m_Buffer.size())
{
}

void cTransferReceiver::Step()
{
    if (m_ReceivedSize == 0)
        m_ReceivedSize = m_Client.Receive(m_Buffer);
    if (m_ReceivedSize > 0)
        m_Client.Send(m_Answer);
}
