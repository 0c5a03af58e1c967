#include "COMMON/Network/Transfer/TransferConnection.h"

#include "COMMON/Datatypes/ByteWriter.h"

#include <algorithm>

cTransferConnection::cTransferConnection(std::shared_ptr<Network::cSocket> socket, Network::cPeerNumber number,
                                         size_t maxRecordSize, Network::cSocketAddress peer)
    : m_Socket(std::move(socket)), m_Number(number), m_Peer(peer), m_Parser(sizeof(uint32_t), maxRecordSize)
{
}

void cTransferConnection::Send(Network::cBytes record)
{
    cByteWriter writer;
    writer.Write(static_cast<uint32_t>(record.size()));
    writer.WriteBytes(record);

    const std::scoped_lock lock(m_Mutex);
    if (m_IsClosed)
        return;
    m_SendQueue.push_back(writer.TakeBytes());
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
        const Network::cBytes record = m_SendQueue.front();
        m_BytesSent += m_Socket->Send(record.subspan(m_BytesSent));
        if (m_BytesSent < record.size())
            return;
        m_SendQueue.pop_front();
        m_BytesSent = 0;
    }
}
