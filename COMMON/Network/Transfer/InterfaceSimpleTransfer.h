#pragma once

#include "COMMON/Network/Transfer/InterfaceTransfer.h"

/// A transfer interface with a single connection. Until that is opened, nothing is sent or received.
class cInterfaceSimpleTransfer : public cInterfaceTransfer
{
public:
    void Send(Network::cBytes record)
    {
        const auto shared = std::make_shared<const std::vector<std::byte>>(record.begin(), record.end());
        for (const auto& connection : GetConnections())
            cInterfaceTransfer::Send(*connection, shared);
    }

    size_t Receive(std::span<std::byte> buffer)
    {
        const cConnections connections = GetConnections();
        return connections.empty() ? 0 : connections.front()->Receive(buffer);
    }

protected:
    using cInterfaceTransfer::cInterfaceTransfer;
};
