#pragma once

#include "COMMON/Platform/Os/Sockets/SocketAddress.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <span>

namespace Network
{
class cNetworkException;

using cBytes = std::span<const std::byte>;

/// The number under which a serving interface knows one of its peers.
using cPeerNumber = uint32_t;

/// The root of the interfaces and their owners. Workers point at them, so they stay where they are.
class cNetBase
{
public:
    cNetBase() = default;
    cNetBase(const cNetBase&) = delete;
    cNetBase& operator=(const cNetBase&) = delete;
    virtual ~cNetBase() = default;
};

/// The owner of an interface, which calls it on its worker and holds no lock meanwhile.
class cSocketUser : public cNetBase
{
public:
    /// Called about every 50 ms, however busy the sockets are.
    virtual void Step() {}

    /// True when the error is dealt with; false stops the worker for good.
    virtual bool OnFatalError(const cNetworkException&, std::optional<cPeerNumber>) { return false; }
};

/// The owner of an interface that talks to one server.
class cSocketUser_Client : public cSocketUser
{
public:
    virtual void OnReceive(cBytes) {}
    virtual void OnConnected() {}
    virtual void OnDisconnected() {}
    /// The server's machine answers a datagram that nothing listens on the server's port.
    virtual void OnRefused() {}
};

/// The owner of an interface that many peers talk to.
class cSocketUser_Server : public cSocketUser
{
public:
    virtual void OnReceive(cPeerNumber, cBytes) {}

    using cReply = std::function<void(cBytes payload)>;

    /// A payload from a datagram peer that is no client yet: true makes it one now, and the payload is not delivered.
    /// The owner may answer through the reply, as in a handshake. The default takes everybody at once.
    virtual bool OnStranger(const cSocketAddress&, cBytes, const cReply&) { return true; }

    /// False turns the peer away, and its number goes to the next one.
    virtual bool OnClientConnected(cPeerNumber, const cSocketAddress&) { return true; }

    virtual void OnClientDisconnected(cPeerNumber) {}
};
} // namespace Network

/// Gives a socket user the lock under which its worker and the main thread meet.
/// The lock is recursive, since dropping a client makes the interface call back at once.
template <class TUser> class tMutexedClass : public TUser
{
protected:
    [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(m_Mutex); }

private:
    mutable std::recursive_mutex m_Mutex;
};
