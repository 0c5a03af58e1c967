#include "COMMON/Platform/Os/Sockets/RealSocketSystem.h"

#include "COMMON/Platform/Os/Errors.h"
#include "COMMON/Platform/Os/Sockets/RealSocket.h"
#include "COMMON/Platform/Os/Sockets/ThreadedSocketWorker.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace Network
{
namespace
{
cHostAddress GetHost(const sockaddr* address)
{
    return address ? ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) : ANY_HOST;
}
} // namespace

cRealSocketSystem& cRealSocketSystem::Get()
{
    // Never destroyed, as sessions may still be closing while the program ends.
    static cRealSocketSystem& system = *new cRealSocketSystem;
    return system;
}

std::unique_ptr<cSocket> cRealSocketSystem::Create(eSocketType type)
{
    return cRealSocket::Create(type);
}

std::unique_ptr<cSocketWorker> cRealSocketSystem::CreateWorker()
{
    return std::make_unique<cThreadedSocketWorker>();
}

std::vector<cNetworkAdapter> cRealSocketSystem::GetAdapters()
{
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0)
        Os::ThrowLastError("getifaddrs");
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(first, &freeifaddrs);

    std::vector<cNetworkAdapter> adapters;
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next)
    {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        adapters.push_back({.m_Host = GetHost(entry->ifa_addr),
                            .m_Netmask = GetHost(entry->ifa_netmask),
                            .m_IsUp = (entry->ifa_flags & IFF_UP) != 0,
                            .m_IsLoopback = (entry->ifa_flags & IFF_LOOPBACK) != 0,
                            .m_IsPointToPoint = (entry->ifa_flags & IFF_POINTOPOINT) != 0});
    }
    return adapters;
}
} // namespace Network
