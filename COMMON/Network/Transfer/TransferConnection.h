#pragma once

#include "COMMON/Network/Transport/RecordParser.h"
#include "COMMON/Platform/Os/Sockets/Socket.h"

#include <array>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

/// The port on which the host hands out the level.
constexpr uint16_t TRANSFER_PORT = 53324;

/// The longest record, and so the largest level.
constexpr size_t MAX_TRANSFER_SIZE = 1024 * 1024;

/// A record that several connections send without a copy of their own: the level goes to every client, and a
/// program on a member's machine may open as many connections as it likes.
using cSharedRecord = std::shared_ptr<const std::vector<std::byte>>;

/// A stream connection that carries records, each a 32-bit length and that many bytes, whole or not at all.
/// A peer that announces too long a record is cut off, and so is one that sends more records than wait to be taken.
/// For any thread.
class cTransferConnection
{
public:
    /// The peer is where an accepted connection comes from; a connection that is being made need not know it.
    /// Either end of a transfer takes one record, so a few more are as many as a peer has reason to send.
    static constexpr size_t MAX_WAITING_RECORDS = 4;

    cTransferConnection(std::shared_ptr<Network::cSocket> socket, Network::cPeerNumber number, size_t maxRecordSize,
                        Network::cSocketAddress peer = {});

    Network::cPeerNumber GetNumber() const { return m_Number; }
    const Network::cSocketAddress& GetPeer() const { return m_Peer; }
    bool Uses(const Network::cSocket* socket) const { return m_Socket.get() == socket; }

    /// Sends as much as the socket takes; the rest waits for ContinueSending.
    void Send(Network::cBytes record);
    /// The same, holding the record's bytes with their other senders until they have gone.
    void Send(cSharedRecord record);
    void ContinueSending();
    bool HasPendingSends() const;

    /// Takes the oldest record, and returns how much of it the buffer got; 0 when there is none.
    /// Records that arrived before the connection closed can still be taken.
    size_t Receive(std::span<std::byte> buffer);

    void OnBytesArrived(Network::cBytes bytes);

    void Close();
    bool IsClosed() const;

private:
    void SendQueue();

    const std::shared_ptr<Network::cSocket> m_Socket;
    const Network::cPeerNumber m_Number;
    const Network::cSocketAddress m_Peer;

    mutable std::mutex m_Mutex;
    bool m_IsClosed = false;
    struct cQueuedRecord
    {
        std::array<std::byte, sizeof(uint32_t)> m_Length;
        cSharedRecord m_Bytes;
    };
    std::deque<cQueuedRecord> m_SendQueue;
    size_t m_BytesSent = 0; ///< Of the first of them, its length included.
    Network::cRecordParser m_Parser;
    std::deque<std::vector<std::byte>> m_ReceiveQueue;
};
