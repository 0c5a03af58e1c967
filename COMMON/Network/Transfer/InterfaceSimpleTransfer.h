#pragma once

#include "COMMON/Network/Transfer/InterfaceTransfer.h"

/// A transfer interface with a single connection. Until that is opened, nothing is sent or received.
class cInterfaceSimpleTransfer : public cInterfaceTransfer
{
public:
    void Send(Network::cBytes record)
    {
        for (const auto& connection : GetConnections())
            cInterfaceTransfer::Send(*connection, record);
    }

    size_t Receive(std::span<std::byte> buffer)
    {
        const cConnections connections = GetConnections();
        return connections.empty() ? 0 : connections.front()->Receive(buffer);
    }

protected:
    using cInterfaceTransfer::cInterfaceTransfer;
};
