#pragma once

#include "COMMON/Network/Messages/MessageCatalogue.h"
#include "COMMON/Network/Session/FrameNumber.h"
#include "COMMON/Network/Transport/PacketBuffer.h"
#include "COMMON/Network/Transport/SocketUser.h"
#include "COMMON/Platform/Os/Sockets/Socket.h"

#include <array>
#include <bitset>
#include <variant>
#include <vector>

// What travels between a client and the server; docs/formats/network.md shows the bytes.
// A packet is read whole before anybody acts on it, so a damaged one changes nothing.

namespace Network
{
enum ePacketKind : uint8_t
{
    PACKET_SYSTEM = 0,
    PACKET_FRAME = 1,
};

/// Stands before the server's own messages in a frame packet, where a player's number would stand.
constexpr uint8_t SYSTEM_PART_MARKER = 0xFF;

/// The most that a packet can hold and still be one datagram.
constexpr size_t MAX_PACKET_SIZE = MAX_DATAGRAM_SIZE - cPacketBuffer::HEADER_SIZE;

/// No frame has more, as no session has more clients.
constexpr size_t MAX_CONTRIBUTIONS = 24;

/// A player's number and the count of its commands.
constexpr size_t CONTRIBUTION_HEADER_SIZE = sizeof(cClientNumber) + sizeof(uint16_t);

/// The kind, the frame and the offset of the trailing messages.
constexpr size_t CLIENT_FRAME_HEADER_SIZE = sizeof(ePacketKind) + sizeof(cFrameNumber) + sizeof(uint16_t);

/// Frames by their numbers, such as those that a packet acknowledges.
using cFrameSet = std::bitset<UINT8_MAX + 1>;

/// An empty packet, or one of an unknown kind. It only shows that the peer is there.
struct cSignOfLife
{
};

struct cSystemPacket
{
    uint8_t m_Sequence = 0;
    tRef<cNetworkMessage> m_Message;
};

/// One client's commands for a frame.
struct cClientFramePacket
{
    cFrameNumber m_Frame = 0;
    cBytes m_Contribution; ///< Checked, and still part of the payload.
    cFrameSet m_Facks;     ///< What the trailing messages acknowledge. The server has no use for the others.
};

/// The other players' commands for a frame.
struct cServerFramePacket
{
    struct cCommand
    {
        cClientNumber m_Target = EVERYBODY;
        tRef<cGameMessage> m_Message;
    };

    struct cContribution
    {
        cClientNumber m_Player = 0;
        std::vector<cCommand> m_Commands;
    };

    std::span<const cContribution> GetContributions() const
    {
        return std::span(m_Contributions).first(m_ContributionCount);
    }

    cFrameNumber m_Frame = 0;
    std::array<cContribution, MAX_CONTRIBUTIONS> m_Contributions; ///< Held in place, as every frame has some.
    size_t m_ContributionCount = 0;
    cFrameSet m_Facks;
    std::vector<tRef<cNetworkMessage>> m_SystemMessages; ///< The others of the server's own messages.
};

template <class TFramePacket> using tPacket = std::variant<cSignOfLife, cSystemPacket, TFramePacket>;

/// A system message packet: its kind, the sequence number and the message.
void WriteSystemPacket(cByteWriter& writer, uint8_t sequence, const cNetworkMessage& message);

/// Nothing for a damaged packet.
std::optional<tPacket<cClientFramePacket>> ReadClientPacket(cBytes payload, const cMessageCatalogue& catalogue);
std::optional<tPacket<cServerFramePacket>> ReadServerPacket(cBytes payload, const cMessageCatalogue& catalogue);
} // namespace Network
