#pragma once

#include "COMMON/Network/Messages/GameMessage.h"
#include "COMMON/Network/Session/FrameNumber.h"

#include <algorithm>
#include <vector>

namespace Network
{
using cNetworkMessageList = std::vector<tRef<cGameMessage>>;

/// The commands that one player gave for one frame.
struct cGamePacket
{
    cClientNumber m_Player = 0;
    cNetworkMessageList m_Messages;
};
} // namespace Network

/// What a machine is to execute in one frame.
struct cFrame
{
    /// Keeps the packets in descending order of their players, which is the same on every machine.
    void Insert(Network::cGamePacket packet)
    {
        const auto place =
            std::ranges::upper_bound(m_Packets, packet.m_Player, std::greater(), &Network::cGamePacket::m_Player);
        m_Packets.insert(place, std::move(packet));
    }

    Network::cFrameNumber m_Number = 0;
    std::vector<Network::cGamePacket> m_Packets;
};
