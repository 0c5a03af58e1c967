#pragma once

#include "COMMON/Network/Transfer/MultiTransfer_Server.h"
#include "COMMON/Platform/Os/Sockets/RealSocketSystem.h"

/// The host's end of the level transfer: gives one block to every client that connects, and counts their answers.
class cTransferSender
{
public:
    /// The receivers are those of cMPApi::GetClientAddresses; no other host gets the block.
    cTransferSender(uint16_t port, Network::cBytes block, std::vector<Network::cSocketAddress> receivers,
                    Network::cSocketSystem& sockets = Network::cRealSocketSystem::Get());

    /// Serves new clients, and takes leave of those that have answered. Call it on every update.
    void Step();

    int GetAckCount() const { return m_AckCount; }
    uint16_t GetPort() const { return m_Server.GetPort(); }

private:
    void CollectAcknowledgements();
    void ServeNewClients();

    std::vector<std::byte> m_Block;
    cMultiTransfer_Server m_Server;
    cInterfaceTransfer::cConnections m_Unacknowledged; ///< Those that were sent the block.
    int m_AckCount = 0;
};
