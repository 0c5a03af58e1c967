#pragma once

#include "COMMON/Platform/Os/Descriptor.h"
#include "COMMON/Platform/Os/Sockets/Socket.h"

#include <atomic>

namespace Network
{
/// A socket of the operating system.
class cRealSocket final : public cSocket
{
public:
    static std::unique_ptr<cRealSocket> Create(eSocketType type);

    /// Takes over a non-blocking socket and sets its options.
    cRealSocket(Os::cDescriptor descriptor, eSocketType type);

    void Bind(const cSocketAddress& address) override;
    void Listen(int backlog) override;
    void Connect(const cSocketAddress& address) override;
    std::unique_ptr<cSocket> Accept() override;
    cSocketEvents EnumEvents() override;
    size_t Send(std::span<const std::byte> bytes) override;
    bool SendTo(std::span<const std::byte> bytes, const cRoute& route) override;
    size_t Recv(std::span<std::byte> buffer) override;
    std::optional<cDatagram> RecvFrom(std::span<std::byte> buffer) override;
    void Close() override;
    void EndSending() override;
    cSocketAddress GetPeerName() const override;
    cSocketAddress GetSockName() const override;
    void EnableBroadcast() override;
    void SharePort() override;

    int GetDescriptor() const { return m_Descriptor.Get(); }
    bool IsConnecting() const { return m_IsConnecting; }

private:
    void SetOption(int level, int option, int value);
    void FinishConnecting();
    void LookAhead(cSocketEvents& events);
    std::optional<cDatagram> TakeRefusal();

    Os::cDescriptor m_Descriptor;
    eSocketType m_Type;
    bool m_IsListening = false;
    std::atomic<bool> m_IsConnecting = false;
    std::atomic<bool> m_IsClosed = false;
};
} // namespace Network
