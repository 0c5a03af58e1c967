#include "COMMON/Network/Session/SessionPacket.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Network/Messages/SystemMessages.h"

namespace Network
{
namespace
{
void ExpectEnd(cMessageReader& reader)
{
    if (!reader.IsAtEnd())
        reader.Fail("bytes are left over");
}

cSystemPacket ReadSystemPacket(cMessageReader& reader)
{
    cSystemPacket packet;
    packet.m_Sequence = reader.Read<uint8_t>();
    packet.m_Message = ReadNetworkMessage(reader);
    ExpectEnd(reader);
    return packet;
}

/// A frame acknowledgement only goes into the set, unmade, as nearly every frame packet carries one. Returns
/// any other message.
tRef<cNetworkMessage> ReadRider(cMessageReader& reader, cFrameSet& facks)
{
    if (reader.Read<uint8_t>() == MESSAGE_FACK)
    {
        cFACK fack;
        fack.Read(reader);
        facks.set(fack.m_Value);
        return {};
    }
    reader.Seek(reader.GetPosition() - sizeof(uint8_t));
    return ReadNetworkMessage(reader);
}

std::vector<cServerFramePacket::cCommand> ReadCommands(cMessageReader& reader)
{
    std::vector<cServerFramePacket::cCommand> commands;
    for (int count = reader.Read<uint16_t>(); count > 0; --count)
    {
        const auto target = reader.Read<cClientNumber>();
        const tRef<cNetworkMessage> message = ReadNetworkMessage(reader);
        if (!IsGameMessageType(message->GetType()))
            reader.Fail("a command was expected");
        commands.push_back({target, tRef<cGameMessage>(static_cast<cGameMessage*>(message.Get()))});
    }
    return commands;
}

cClientFramePacket ReadClientFrame(cMessageReader& reader)
{
    cClientFramePacket packet;
    packet.m_Frame = reader.Read<cFrameNumber>();
    const size_t trailerOffset = reader.Read<uint16_t>();
    if (trailerOffset != 0 && trailerOffset < CLIENT_FRAME_HEADER_SIZE)
        reader.Fail("the trailing messages begin in the header");
    packet.m_Contribution =
        reader.ReadBytes(trailerOffset != 0 ? trailerOffset - CLIENT_FRAME_HEADER_SIZE : reader.GetRemaining());

    // The server relays these bytes as they are, and no client could get past a frame that it cannot read.
    cMessageReader contribution(packet.m_Contribution, reader.GetCatalogue());
    contribution.Skip(sizeof(cClientNumber));
    ReadCommands(contribution);
    ExpectEnd(contribution);

    while (!reader.IsAtEnd())
        ReadRider(reader, packet.m_Facks);
    return packet;
}

void ReadFramePart(cMessageReader& reader, cServerFramePacket& packet)
{
    const auto marker = reader.Read<uint8_t>();
    if (IsMemberNumber(marker))
    {
        if (packet.m_ContributionCount == packet.m_Contributions.size())
            reader.Fail("a frame has more contributions than a session has players");
        packet.m_Contributions[packet.m_ContributionCount++] = {marker, ReadCommands(reader)};
        return;
    }
    for (int count = reader.Read<uint16_t>(); count > 0; --count)
    {
        if (tRef<cNetworkMessage> message = ReadRider(reader, packet.m_Facks))
            packet.m_SystemMessages.push_back(std::move(message));
    }
}

cServerFramePacket ReadServerFrame(cMessageReader& reader)
{
    cServerFramePacket packet;
    packet.m_Frame = reader.Read<cFrameNumber>();
    while (!reader.IsAtEnd())
        ReadFramePart(reader, packet);
    return packet;
}

template <class TFramePacket>
std::optional<tPacket<TFramePacket>> ReadPacket(cBytes payload, const cMessageCatalogue& catalogue,
                                                TFramePacket (*readFrame)(cMessageReader&))
{
    if (payload.empty())
        return cSignOfLife{};
    try
    {
        cMessageReader reader(payload, catalogue);
        switch (reader.Read<uint8_t>())
        {
        case PACKET_SYSTEM:
            return ReadSystemPacket(reader);
        case PACKET_FRAME:
            return readFrame(reader);
        default:
            return cSignOfLife{};
        }
    }
    catch (const cException&)
    {
        return std::nullopt;
    }
}
} // namespace

void WriteSystemPacket(cByteWriter& writer, uint8_t sequence, const cNetworkMessage& message)
{
    writer.Write<uint8_t>(PACKET_SYSTEM);
    writer.Write(sequence);
    WriteNetworkMessage(writer, message);
}

std::optional<tPacket<cClientFramePacket>> ReadClientPacket(cBytes payload, const cMessageCatalogue& catalogue)
{
    return ReadPacket(payload, catalogue, &ReadClientFrame);
}

std::optional<tPacket<cServerFramePacket>> ReadServerPacket(cBytes payload, const cMessageCatalogue& catalogue)
{
    return ReadPacket(payload, catalogue, &ReadServerFrame);
}
} // namespace Network
