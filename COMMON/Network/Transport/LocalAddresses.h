#pragma once

#include "COMMON/Platform/Os/Sockets/RealSocketSystem.h"

#include <vector>

/// The addresses under which this machine is on a network.
struct cLocalAddresses
{
    /// Leaves out the loopback adapter and those that are down. All is empty when the system cannot tell.
    static cLocalAddresses Collect(Network::cSocketSystem& sockets);

    std::vector<Network::cHostAddress> m_Own;
    std::vector<Network::cHostAddress> m_Broadcast; ///< One for each own address.
    std::vector<Network::cHostAddress> m_PointToPoint;
};

namespace Network
{
/// Counts every IPv4 adapter. With none, there can be no network game.
int GetNumberOfInterfaces(cSocketSystem& sockets = cRealSocketSystem::Get());
} // namespace Network
