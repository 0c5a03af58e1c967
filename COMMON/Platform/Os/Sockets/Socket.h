#pragma once

#include "COMMON/Platform/Os/Sockets/SocketAddress.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>

namespace Network
{
enum class eSocketType
{
    Stream = 1,
    Datagram = 2,
};

/// The most that one datagram can carry.
constexpr size_t MAX_DATAGRAM_SIZE = 65507;

/// What a socket is ready for.
struct cSocketEvents
{
    bool m_Read = false;
    bool m_Write = false;
    bool m_Connect = false; ///< Reported once.
    bool m_Close = false;   ///< Reported when nothing is left to read.
    bool m_Accept = false;
};

/// The two ends of a datagram.
struct cRoute
{
    cSocketAddress m_Peer;
    cHostAddress m_LocalHost = ANY_HOST; ///< Which of this machine's addresses the peer talks to.
};

/// A received datagram, or the news that one sent earlier found nobody listening.
struct cDatagram
{
    cRoute m_Route;
    size_t m_Size = 0;
    bool m_Refused = false;
};

/// An IPv4 socket that never blocks. Failures are thrown as std::system_error.
/// Send, SendTo and Close may be called from any thread, the rest from one at a time.
class cSocket
{
public:
    static constexpr int DEFAULT_BACKLOG = 5;

    virtual ~cSocket() = default;

    virtual void Bind(const cSocketAddress& address) = 0;
    /// As many connections as the backlog says may wait to be accepted; the system may allow fewer.
    virtual void Listen(int backlog = DEFAULT_BACKLOG) = 0;

    /// Only begins to connect: EnumEvents reports the success or throws the failure.
    virtual void Connect(const cSocketAddress& address) = 0;

    /// Null when nobody is waiting.
    virtual std::unique_ptr<cSocket> Accept() = 0;

    virtual cSocketEvents EnumEvents() = 0;

    /// How many bytes the stream took: none when it is full or broken.
    virtual size_t Send(std::span<const std::byte> bytes) = 0;

    /// False when the socket is full, so that a later try makes sense. Any other failure loses the datagram.
    virtual bool SendTo(std::span<const std::byte> bytes, const cRoute& route) = 0;

    /// How many bytes were waiting on the stream.
    virtual size_t Recv(std::span<std::byte> buffer) = 0;

    virtual std::optional<cDatagram> RecvFrom(std::span<std::byte> buffer) = 0;

    /// Ends a stream connection. Both ends then get a close event.
    virtual void Close() = 0;

    /// Tells the peer of a stream that nothing more will come: it reads what was sent, then a close event, while
    /// this end still reads what the peer sends.
    virtual void EndSending() = 0;

    virtual cSocketAddress GetPeerName() const = 0;
    virtual cSocketAddress GetSockName() const = 0;

    /// Needed before a datagram can go to a broadcast address.
    virtual void EnableBroadcast() = 0;

    /// Before Bind: other datagram sockets of the machine may bind the same port, and each hears its broadcasts.
    virtual void SharePort() {}
};
} // namespace Network
