#pragma once

#include "COMMON/Network/Ticks.h"
#include "COMMON/Network/Transport/SocketUser.h"
#include "COMMON/Platform/Os/Sockets/SocketSystem.h"

#include <list>
#include <map>

/// A local network, 10.0.0.0/24, in virtual time. It replaces the clock, and runs every worker on the caller's
/// thread, so a run can be repeated exactly. Streams, and datagrams within a machine, are perfect and instant.
class cSimulatedNetwork
{
public:
    struct cFlight
    {
        Network::cSocketAddress m_From;
        Network::cSocketAddress m_To;
        std::vector<std::byte> m_Bytes;
    };

    /// The delay of each copy of a datagram that arrives: none loses it, two duplicate it.
    using cLink = std::function<std::vector<Network::cTicks>(const cFlight&)>;

    /// The millisecond count wraps soon after the start, as it may in any game.
    cSimulatedNetwork();
    ~cSimulatedNetwork();

    /// The first is 10.0.0.1. It lasts as long as the network.
    Network::cSocketSystem& AddMachine();

    static constexpr Network::cHostAddress GetHost(size_t machineIndex)
    {
        return static_cast<Network::cHostAddress>(FIRST_HOST + machineIndex);
    }

    /// Decides about every datagram between two machines. With none, all arrive at once.
    void SetLink(cLink link) { m_Link = std::move(link); }

    /// Lets time pass, a millisecond at a time.
    void Run(Network::cTicks duration);

private:
    static constexpr Network::cHostAddress FIRST_HOST = 0x0A000001;

    class cMachine;
    class cSimulatedSocket;
    class cWorker;

    void Launch(const cFlight& flight, Network::cHostAddress machine);
    void Deliver(const cFlight& flight, Network::cHostAddress machine);
    cSimulatedSocket* FindSocket(Network::eSocketType type, Network::cHostAddress machine, uint16_t port) const;
    void Settle();

    cManualClock m_Clock;
    cLink m_Link;
    std::vector<std::unique_ptr<cMachine>> m_Machines;
    std::list<cSimulatedSocket*> m_BoundSockets;
    std::list<cWorker*> m_Workers;
    std::multimap<std::chrono::nanoseconds, cFlight> m_Flights; ///< By the time of arrival.
    uint16_t m_NextFreePort = 40000;
};
