#include "COMMON/Network/Transport/LocalAddresses.h"

#include "COMMON/System/Logs.h"

#include <system_error>

namespace
{
std::optional<std::vector<Network::cNetworkAdapter>> ListAdapters(Network::cSocketSystem& sockets)
{
    try
    {
        return sockets.GetAdapters();
    }
    catch (const std::system_error&)
    {
        return std::nullopt;
    }
}

bool CanCreateSocket(Network::cSocketSystem& sockets)
{
    try
    {
        sockets.Create(Network::eSocketType::Datagram);
        return true;
    }
    catch (const std::system_error&)
    {
        return false;
    }
}
} // namespace

cLocalAddresses cLocalAddresses::Collect(Network::cSocketSystem& sockets)
{
    cLocalAddresses addresses;
    const auto adapters = ListAdapters(sockets);
    if (!adapters)
        return addresses;

    for (const Network::cNetworkAdapter& adapter : *adapters)
    {
        if (adapter.m_Host == Network::ANY_HOST || !adapter.m_IsUp)
            continue;
        if (adapter.m_IsPointToPoint)
        {
            addresses.m_PointToPoint.push_back(adapter.m_Host);
        }
        else if (!adapter.m_IsLoopback)
        {
            addresses.m_Own.push_back(adapter.m_Host);
            addresses.m_Broadcast.push_back(adapter.m_Host | ~adapter.m_Netmask);
        }
    }
    return addresses;
}

int Network::GetNumberOfInterfaces(cSocketSystem& sockets)
{
    if (!CanCreateSocket(sockets))
    {
        ProgLog.Write("Network::GetNumberOfInterfaces() ---- 1");
        return 0;
    }
    const auto adapters = ListAdapters(sockets);
    if (!adapters)
    {
        ProgLog.Write("Network::GetNumberOfInterfaces() ---- 2");
        return 0;
    }
    ProgLog.Write("Network::GetNumberOfInterfaces() ---- 3");
    return static_cast<int>(adapters->size());
}
