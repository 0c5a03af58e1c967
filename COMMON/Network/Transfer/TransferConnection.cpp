#include "COMMON/Network/Transfer/TransferConnection.h"

#include <algorithm>

cTransferConnection::cTransferConnection(std::shared_ptr<Network::cSocket> socket, Network::cPeerNumber number,
                                         size_t maxRecordSize, Network::cSocketAddress peer)
    : m_Socket(std::move(socket)), m_Number(number), m_Peer(peer), m_Parser(sizeof(uint32_t), maxRecordSize)
{
}

void cTransferConnection::Send(Network::cBytes record)
{
    Send(std::make_shared<const std::vector<std::byte>>(record.begin(), record.end()));
}

void cTransferConnection::Send(cSharedRecord record)
{
    cQueuedRecord queued{.m_Length = {}, .m_Bytes = std::move(record)};
    // Little-endian, whatever the machine.
    const auto length = static_cast<uint32_t>(queued.m_Bytes->size());
    for (size_t index = 0; index < queued.m_Length.size(); ++index)
        queued.m_Length[index] = static_cast<std::byte>(length >> (8 * index));

    const std::scoped_lock lock(m_Mutex);
    if (m_IsClosed)
        return;
    m_SendQueue.push_back(std::move(queued));
    SendQueue();
}

void cTransferConnection::ContinueSending()
{
    const std::scoped_lock lock(m_Mutex);
    SendQueue();
}

bool cTransferConnection::HasPendingSends() const
{
    const std::scoped_lock lock(m_Mutex);
    return !m_SendQueue.empty();
}

size_t cTransferConnection::Receive(std::span<std::byte> buffer)
{
    const std::scoped_lock lock(m_Mutex);
    if (m_ReceiveQueue.empty())
        return 0;
    const size_t count = std::min(buffer.size(), m_ReceiveQueue.front().size());
    std::copy_n(m_ReceiveQueue.front().begin(), count, buffer.begin());
    m_ReceiveQueue.pop_front();
    return count;
}

void cTransferConnection::OnBytesArrived(Network::cBytes bytes)
{
    std::unique_lock lock(m_Mutex);
    bool hasRoom = true;
    const bool isParsed = m_Parser.ParseRecords(bytes, [&](Network::cBytes record) {
        hasRoom = hasRoom && m_ReceiveQueue.size() < MAX_WAITING_RECORDS;
        if (hasRoom)
            m_ReceiveQueue.emplace_back(record.begin(), record.end());
    });
    const bool isSound = isParsed && hasRoom;
    lock.unlock();
    if (!isSound)
        Close();
}

void cTransferConnection::Close()
{
    const std::scoped_lock lock(m_Mutex);
    m_IsClosed = true;
    m_SendQueue.clear();
    m_Socket->Close();
}

bool cTransferConnection::IsClosed() const
{
    const std::scoped_lock lock(m_Mutex);
    return m_IsClosed;
}

void cTransferConnection::SendQueue()
{
    while (!m_SendQueue.empty())
    {
        const cQueuedRecord& record = m_SendQueue.front();
        const Network::cBytes length = record.m_Length;
        const Network::cBytes bytes = *record.m_Bytes;
        if (m_BytesSent < length.size())
            m_BytesSent += m_Socket->Send(length.subspan(m_BytesSent));
        if (m_BytesSent < length.size())
            return;
        if (m_BytesSent < length.size() + bytes.size())
            m_BytesSent += m_Socket->Send(bytes.subspan(m_BytesSent - length.size()));
        if (m_BytesSent < length.size() + bytes.size())
            return;
        m_SendQueue.pop_front();
        m_BytesSent = 0;
    }
}
