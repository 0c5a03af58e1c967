#include "tests/COMMON/Network/Support/RawPeer.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Network/Messages/MessageType.h"

#include <algorithm>
#include <stdexcept>

using namespace Network;

cPayload operator+(cPayload front, const cPayload& back)
{
    std::ranges::copy(back, std::back_inserter(front));
    return front;
}

cPayload ToPayload(cBytes bytes)
{
    cPayload payload(bytes.size());
    std::ranges::transform(bytes, payload.begin(), std::to_integer<uint8_t>);
    return payload;
}

cRawPeer::cRawPeer(cSocketSystem& sockets, cSocketAddress partner, uint16_t ownPort)
    : m_Socket(sockets.Create(eSocketType::Datagram)), m_Partner(partner)
{
    m_Socket->Bind({ANY_HOST, ownPort});
}

void cRawPeer::Send(const cPayload& payload)
{
    cByteWriter record;
    record.Write(static_cast<uint16_t>(payload.size()));
    record.WriteBytes(std::as_bytes(std::span(payload)));
    SendDatagram(ToPayload(record.GetBytes()));
}

void cRawPeer::SendDatagram(const cPayload& bytes)
{
    m_Socket->SendTo(std::as_bytes(std::span(bytes)), {.m_Peer = m_Partner});
}

std::vector<cPayload> cRawPeer::Receive()
{
    std::vector<cPayload> payloads;
    std::vector<std::byte> buffer(MAX_DATAGRAM_SIZE);
    while (const std::optional<cDatagram> datagram = m_Socket->RecvFrom(buffer))
    {
        if (datagram->m_Refused)
            continue;
        if (m_Partner == cSocketAddress())
            m_Partner = datagram->m_Route.m_Peer;

        cByteReader record(cBytes(buffer).first(datagram->m_Size), "datagram");
        if (record.GetSize() < sizeof(uint16_t) || record.Read<uint16_t>() != record.GetRemaining())
            throw std::runtime_error("A datagram is not exactly one record");
        payloads.push_back(ToPayload(record.ReadBytes(record.GetRemaining())));
    }
    return payloads;
}

uint32_t cRawPeer::AnswerJoinOffer()
{
    for (const cPayload& payload : Receive())
    {
        if (payload.size() == 7 && payload[0] == 0 && payload[2] == MESSAGE_JOIN_OFFER)
        {
            Send({0, 0, MESSAGE_JOIN_REQUEST, payload[3], payload[4], payload[5], payload[6]});
            return cByteReader(std::as_bytes(std::span(payload)).subspan(3), "an offer").Read<uint32_t>();
        }
    }
    return 0;
}
