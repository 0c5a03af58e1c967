#include "tests/COMMON/Network/Support/RawPeer.h"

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
    SendDatagram(cPayload{static_cast<uint8_t>(payload.size()), static_cast<uint8_t>(payload.size() >> 8)} + payload);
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

        const cPayload record = ToPayload(cBytes(buffer).first(datagram->m_Size));
        if (record.size() < 2 || record.size() != 2u + record[0] + record[1] * 256u)
            throw std::runtime_error("A datagram is not exactly one record");
        payloads.emplace_back(record.begin() + 2, record.end());
    }
    return payloads;
}
