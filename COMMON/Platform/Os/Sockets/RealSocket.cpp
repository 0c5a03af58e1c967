#include "COMMON/Platform/Os/Sockets/RealSocket.h"

#include "COMMON/Platform/Os/Errors.h"
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include <linux/errqueue.h>

namespace Network
{
namespace
{
constexpr int DATAGRAM_BUFFER_SIZE = 128 * 1024;
constexpr int SOCKET_FLAGS = SOCK_NONBLOCK | SOCK_CLOEXEC;

/// A send can fail merely to deliver the error of an earlier datagram, which may have gone to somebody else.
constexpr int DATAGRAM_SEND_TRIES = 3;

/// A socket address as the system takes it.
struct cNativeAddress
{
    cNativeAddress() = default;

    explicit cNativeAddress(const cSocketAddress& address)
    {
        m_Address.sin_family = AF_INET;
        m_Address.sin_port = htons(address.m_Port);
        m_Address.sin_addr.s_addr = htonl(address.m_Host);
    }

    sockaddr* Get() { return reinterpret_cast<sockaddr*>(&m_Address); }
    cSocketAddress ToAddress() const { return {ntohl(m_Address.sin_addr.s_addr), ntohs(m_Address.sin_port)}; }

    sockaddr_in m_Address{};
    socklen_t m_Size = sizeof(sockaddr_in);
};

/// A datagram with its peer and the extras that the system passes beside it.
class cNativeMessage
{
public:
    cNativeMessage(std::byte* data, size_t size, const cSocketAddress& peer = {}) : m_Peer(peer), m_Data{data, size}
    {
        m_Header.msg_name = m_Peer.Get();
        m_Header.msg_namelen = m_Peer.m_Size;
        m_Header.msg_iov = &m_Data;
        m_Header.msg_iovlen = 1;
        m_Header.msg_control = m_Extras.data();
        m_Header.msg_controllen = m_Extras.size();
    }

    cNativeMessage(const cNativeMessage&) = delete;
    cNativeMessage& operator=(const cNativeMessage&) = delete;

    msghdr* Get() { return &m_Header; }
    cSocketAddress GetPeer() const { return m_Peer.ToAddress(); }

    /// All zero when the message came without it.
    template <class T> T GetExtra(int type)
    {
        T value{};
        for (cmsghdr* extra = CMSG_FIRSTHDR(&m_Header); extra; extra = CMSG_NXTHDR(&m_Header, extra))
        {
            if (extra->cmsg_level == IPPROTO_IP && extra->cmsg_type == type)
                std::memcpy(&value, CMSG_DATA(extra), sizeof(value));
        }
        return value;
    }

    void SetSource(cHostAddress host)
    {
        in_pktinfo info{};
        info.ipi_spec_dst.s_addr = htonl(host);

        m_Header.msg_controllen = CMSG_SPACE(sizeof(info));
        cmsghdr* extra = CMSG_FIRSTHDR(&m_Header);
        extra->cmsg_level = IPPROTO_IP;
        extra->cmsg_type = IP_PKTINFO;
        extra->cmsg_len = CMSG_LEN(sizeof(info));
        std::memcpy(CMSG_DATA(extra), &info, sizeof(info));
    }

private:
    static constexpr size_t EXTRAS_SIZE = 256;

    cNativeAddress m_Peer;
    iovec m_Data;
    alignas(cmsghdr) std::array<std::byte, EXTRAS_SIZE> m_Extras{};
    msghdr m_Header{};
};

bool MustTryLater()
{
    return errno == EAGAIN || errno == EINTR;
}
} // namespace

std::unique_ptr<cRealSocket> cRealSocket::Create(eSocketType type)
{
    const int descriptor = socket(AF_INET, (type == eSocketType::Stream ? SOCK_STREAM : SOCK_DGRAM) | SOCKET_FLAGS, 0);
    if (descriptor < 0)
        Os::ThrowLastError("socket");
    return std::make_unique<cRealSocket>(Os::cDescriptor(descriptor), type);
}

cRealSocket::cRealSocket(Os::cDescriptor descriptor, eSocketType type)
    : m_Descriptor(std::move(descriptor)), m_Type(type)
{
    if (type == eSocketType::Stream)
    {
        SetOption(IPPROTO_TCP, TCP_NODELAY, 1);
        return;
    }
    SetOption(SOL_SOCKET, SO_RCVBUF, DATAGRAM_BUFFER_SIZE);
    SetOption(SOL_SOCKET, SO_SNDBUF, DATAGRAM_BUFFER_SIZE);
    SetOption(IPPROTO_IP, IP_PKTINFO, 1);
    SetOption(IPPROTO_IP, IP_RECVERR, 1);
}

void cRealSocket::Bind(const cSocketAddress& address)
{
    // Connections that linger after an earlier listener must not keep its port from the next.
    if (m_Type == eSocketType::Stream)
        SetOption(SOL_SOCKET, SO_REUSEADDR, 1);

    cNativeAddress native(address);
    if (bind(GetDescriptor(), native.Get(), native.m_Size) != 0)
        Os::ThrowLastError("bind");
}

void cRealSocket::Listen(int backlog)
{
    if (listen(GetDescriptor(), backlog) != 0)
        Os::ThrowLastError("listen");
    m_IsListening = true;
}

void cRealSocket::Connect(const cSocketAddress& address)
{
    cNativeAddress native(address);
    if (connect(GetDescriptor(), native.Get(), native.m_Size) != 0 && errno != EINPROGRESS)
        Os::ThrowLastError("connect");
    m_IsConnecting = true;
}

std::unique_ptr<cSocket> cRealSocket::Accept()
{
    const int descriptor = accept4(GetDescriptor(), nullptr, nullptr, SOCKET_FLAGS);
    if (descriptor >= 0)
        return std::make_unique<cRealSocket>(Os::cDescriptor(descriptor), eSocketType::Stream);
    if (!MustTryLater() && errno != ECONNABORTED)
        Os::ThrowLastError("accept");
    return nullptr;
}

cSocketEvents cRealSocket::EnumEvents()
{
    if (m_IsClosed)
        return {.m_Close = true};

    pollfd state{GetDescriptor(), POLLIN | POLLOUT, 0};
    if (poll(&state, 1, 0) < 0 && !MustTryLater())
        Os::ThrowLastError("poll");
    const bool hasInput = (state.revents & (POLLIN | POLLERR | POLLHUP)) != 0;

    if (m_IsListening)
        return {.m_Accept = hasInput};

    cSocketEvents events{.m_Write = (state.revents & POLLOUT) != 0};
    if (m_Type == eSocketType::Datagram)
    {
        events.m_Read = hasInput;
    }
    else if (m_IsConnecting && state.revents != 0)
    {
        FinishConnecting();
        events.m_Connect = true;
    }
    else if (hasInput)
    {
        LookAhead(events);
    }
    return events;
}

size_t cRealSocket::Send(std::span<const std::byte> bytes)
{
    // A send would swallow the error of a failed connect.
    if (m_IsConnecting)
        return 0;
    const ssize_t sent = send(GetDescriptor(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    return sent > 0 ? static_cast<size_t>(sent) : 0;
}

bool cRealSocket::SendTo(std::span<const std::byte> bytes, const cRoute& route)
{
    cNativeMessage message(const_cast<std::byte*>(bytes.data()), bytes.size(), route.m_Peer);
    message.SetSource(route.m_LocalHost);

    for (int tries = 0; tries < DATAGRAM_SEND_TRIES; ++tries)
    {
        if (sendmsg(GetDescriptor(), message.Get(), MSG_NOSIGNAL) >= 0)
            break;
        if (MustTryLater())
            return false;
    }
    return true;
}

size_t cRealSocket::Recv(std::span<std::byte> buffer)
{
    const ssize_t received = recv(GetDescriptor(), buffer.data(), buffer.size(), 0);
    if (received >= 0)
        return static_cast<size_t>(received);
    if (!MustTryLater())
        Os::ThrowLastError("recv");
    return 0;
}

std::optional<cDatagram> cRealSocket::RecvFrom(std::span<std::byte> buffer)
{
    if (const std::optional<cDatagram> refusal = TakeRefusal())
        return refusal;

    cNativeMessage message(buffer.data(), buffer.size());
    const ssize_t received = recvmsg(GetDescriptor(), message.Get(), 0);
    if (received < 0)
        return std::nullopt;

    const cHostAddress localHost = ntohl(message.GetExtra<in_pktinfo>(IP_PKTINFO).ipi_spec_dst.s_addr);
    return cDatagram{.m_Route = {message.GetPeer(), localHost}, .m_Size = static_cast<size_t>(received)};
}

void cRealSocket::Close()
{
    // The descriptor stays ours until the destructor, as a worker may be waiting on it.
    m_IsClosed = true;
    shutdown(GetDescriptor(), SHUT_RDWR);
}

void cRealSocket::EndSending()
{
    if (shutdown(GetDescriptor(), SHUT_WR) != 0 && errno != ENOTCONN)
        Os::ThrowLastError("shutdown");
}

cSocketAddress cRealSocket::GetPeerName() const
{
    cNativeAddress native;
    getpeername(GetDescriptor(), native.Get(), &native.m_Size);
    return native.ToAddress();
}

cSocketAddress cRealSocket::GetSockName() const
{
    cNativeAddress native;
    getsockname(GetDescriptor(), native.Get(), &native.m_Size);
    return native.ToAddress();
}

void cRealSocket::EnableBroadcast()
{
    SetOption(SOL_SOCKET, SO_BROADCAST, 1);
}

void cRealSocket::SharePort()
{
    SetOption(SOL_SOCKET, SO_REUSEADDR, 1);
}

void cRealSocket::SetOption(int level, int option, int value)
{
    setsockopt(GetDescriptor(), level, option, &value, sizeof(value));
}

void cRealSocket::FinishConnecting()
{
    int error = 0;
    socklen_t size = sizeof(error);
    getsockopt(GetDescriptor(), SOL_SOCKET, SO_ERROR, &error, &size);
    m_IsConnecting = false;
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "connect");
}

/// A stream signals data and its end alike; only a look at the next byte tells them apart.
void cRealSocket::LookAhead(cSocketEvents& events)
{
    std::byte next{};
    const ssize_t received = recv(GetDescriptor(), &next, sizeof(next), MSG_PEEK);
    events.m_Read = received > 0;
    events.m_Close = received == 0 || (received < 0 && !MustTryLater());
}

/// Only a closed port says that the peer is gone. Any other complaint is just a lost datagram.
std::optional<cDatagram> cRealSocket::TakeRefusal()
{
    for (;;)
    {
        cNativeMessage message(nullptr, 0);
        if (recvmsg(GetDescriptor(), message.Get(), MSG_ERRQUEUE) < 0)
            return std::nullopt;
        if (message.GetExtra<sock_extended_err>(IP_RECVERR).ee_errno == ECONNREFUSED)
            return cDatagram{.m_Route = {.m_Peer = message.GetPeer()}, .m_Refused = true};
    }
}
} // namespace Network
