#pragma once

#include "COMMON/Network/Transport/Interface.h"
#include "COMMON/Network/Transport/PacketBuffer.h"

#include <list>

namespace Network
{
/// An interface that sends packets as records, and holds back what a full socket does not take.
class cInterface_Simple : public cInterface
{
public:
    /// Gives what is still held back one last try.
    ~cInterface_Simple() override;

protected:
    using cInterface::cInterface;

    /// Both drop a payload that is too long for a record.
    void SendStream(const std::shared_ptr<cSocket>& socket, cBytes payload);
    void SendDatagram(const std::shared_ptr<cSocket>& socket, const cRoute& route, cBytes payload);

    /// For a connection that has ended.
    void DiscardPendingSends(const cSocket& socket);

    bool HasPendingSends(const cSocket& socket) const override;
    void OnWrite(cSocket& socket) override;

private:
    struct cPendingSend
    {
        /// True when nothing is left to send.
        bool Continue();

        std::shared_ptr<cSocket> m_Socket;
        std::optional<cRoute> m_Route; ///< None on a stream.
        cPacketBuffer m_Packet;
        size_t m_BytesSent = 0;
    };

    void Enqueue(const std::shared_ptr<cSocket>& socket, const std::optional<cRoute>& route, cBytes payload);

    /// These need the lock.
    bool HasPendingSendsLocked(const cSocket& socket) const;
    bool SendPending(const cSocket& socket);
    cPacketBuffer AllocPacket();
    void FreePacket(cPacketBuffer packet);

    mutable std::mutex m_SendMutex;
    std::list<cPendingSend> m_PendingSends;
    std::vector<cPacketBuffer> m_PacketPool;
};
} // namespace Network
