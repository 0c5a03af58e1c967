#pragma once

#include "COMMON/Platform/Os/Sockets/SocketWorker.h"

namespace Network
{
/// One IPv4 address of this machine.
struct cNetworkAdapter
{
    cHostAddress m_Host = ANY_HOST;
    cHostAddress m_Netmask = 0;
    bool m_IsUp = false;
    bool m_IsLoopback = false;
    bool m_IsPointToPoint = false;
};

/// A machine's way into the network. Failures are thrown as std::system_error.
/// Tests replace it with a simulated machine, whose workers need no threads.
class cSocketSystem
{
public:
    virtual ~cSocketSystem() = default;

    virtual std::unique_ptr<cSocket> Create(eSocketType type) = 0;

    /// A worker can wait only on sockets of the system that made it.
    virtual std::unique_ptr<cSocketWorker> CreateWorker() = 0;

    virtual std::vector<cNetworkAdapter> GetAdapters() = 0;
};
} // namespace Network
