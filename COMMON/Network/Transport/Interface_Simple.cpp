#include "COMMON/Network/Transport/Interface_Simple.h"

#include <algorithm>

namespace Network
{
cInterface_Simple::~cInterface_Simple()
{
    while (!m_PendingSends.empty())
    {
        const std::shared_ptr<cSocket> socket = m_PendingSends.front().m_Socket;
        SendPending(*socket);
        DiscardPendingSends(*socket);
    }
}

void cInterface_Simple::SendStream(const std::shared_ptr<cSocket>& socket, cBytes payload)
{
    Enqueue(socket, std::nullopt, payload);
}

void cInterface_Simple::SendDatagram(const std::shared_ptr<cSocket>& socket, const cRoute& route, cBytes payload)
{
    Enqueue(socket, route, payload);
}

void cInterface_Simple::DiscardPendingSends(const cSocket& socket)
{
    const std::scoped_lock lock(m_SendMutex);
    std::erase_if(m_PendingSends, [&](const cPendingSend& send) { return send.m_Socket.get() == &socket; });
}

bool cInterface_Simple::HasPendingSends(const cSocket& socket) const
{
    const std::scoped_lock lock(m_SendMutex);
    return HasPendingSendsLocked(socket);
}

bool cInterface_Simple::HasPendingSendsLocked(const cSocket& socket) const
{
    return std::ranges::any_of(m_PendingSends,
                               [&](const cPendingSend& send) { return send.m_Socket.get() == &socket; });
}

void cInterface_Simple::OnWrite(cSocket& socket)
{
    const std::scoped_lock lock(m_SendMutex);
    SendPending(socket);
}

void cInterface_Simple::Enqueue(const std::shared_ptr<cSocket>& socket, const std::optional<cRoute>& route,
                                cBytes payload)
{
    if (!socket || payload.size() > cPacketBuffer::MAX_PAYLOAD_LENGTH)
        return;

    const std::scoped_lock lock(m_SendMutex);
    cPendingSend send{socket, route, AllocPacket()};
    send.m_Packet.Append(payload);

    // Only what the socket does not take now is queued, behind what waits already, so records never interleave.
    if (!HasPendingSendsLocked(*socket) && send.Continue())
    {
        FreePacket(std::move(send.m_Packet));
        return;
    }
    m_PendingSends.push_back(std::move(send));
    Wake();
}

bool cInterface_Simple::SendPending(const cSocket& socket)
{
    for (auto send = m_PendingSends.begin(); send != m_PendingSends.end();)
    {
        if (send->m_Socket.get() != &socket)
        {
            ++send;
            continue;
        }
        if (!send->Continue())
            return false;
        FreePacket(std::move(send->m_Packet));
        send = m_PendingSends.erase(send);
    }
    return true;
}

cPacketBuffer cInterface_Simple::AllocPacket()
{
    if (m_PacketPool.empty())
        return {};
    cPacketBuffer packet = std::move(m_PacketPool.back());
    m_PacketPool.pop_back();
    return packet;
}

void cInterface_Simple::FreePacket(cPacketBuffer packet)
{
    packet.Clear();
    m_PacketPool.push_back(std::move(packet));
}

bool cInterface_Simple::cPendingSend::Continue()
{
    const cBytes record = m_Packet.MakeRecord();
    if (m_Route)
        return m_Socket->SendTo(record, *m_Route);
    m_BytesSent += m_Socket->Send(record.subspan(m_BytesSent));
    return m_BytesSent == record.size();
}
} // namespace Network
