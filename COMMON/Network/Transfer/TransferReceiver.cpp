#include "COMMON/Network/Transfer/TransferReceiver.h"

#include <algorithm>
#include <array>

namespace
{
constexpr std::array ACKNOWLEDGEMENT{std::byte{'1'}};
} // namespace

cTransferReceiver::cTransferReceiver(std::string_view serverAddress, uint16_t port, size_t capacity,
                                     Network::cSocketSystem& sockets)
    : m_Buffer(std::min(capacity, MAX_TRANSFER_SIZE)), m_Client(serverAddress, port, sockets, m_Buffer.size())
{
}

void cTransferReceiver::Step()
{
    if (m_ReceivedSize == 0)
        m_ReceivedSize = m_Client.Receive(m_Buffer);
    if (m_ReceivedSize > 0)
        m_Client.Send(ACKNOWLEDGEMENT);
}
