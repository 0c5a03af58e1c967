#include "COMMON/Platform/Os/Links/LinkServer.h"

#include "COMMON/Platform/Os/Errors.h"
#include "COMMON/Platform/Os/Links/RuntimeFile.h"

#include <sys/epoll.h>
#include <sys/socket.h>

namespace Os
{
namespace
{
constexpr int BACKLOG = 16;

/// Keeps a sender that never pauses from holding the receiver for ever.
constexpr int MAX_EVENTS_PER_POLL = 1024;
} // namespace

std::unique_ptr<cLinkServer> cLinkServer::Listen(std::string_view name)
{
    std::optional<cProgramLock> lock = cProgramLock::TryAcquire(std::string(name) + ".socket");
    return lock ? std::make_unique<cLinkServer>(name, std::move(*lock)) : nullptr;
}

cLinkServer::cLinkServer(std::string_view name, cProgramLock lock)
    : m_Lock(std::move(lock)),
      m_Address(std::make_unique<cLinkAddress>(name)),
      m_Listener(MakeLinkSocket()),
      m_Events(epoll_create1(EPOLL_CLOEXEC))
{
    m_Address->RemoveFile();
    if (!m_Events || !m_Address->Bind(m_Listener) || listen(m_Listener.Get(), BACKLOG) != 0)
        ThrowLastError(name);
    Watch(m_Listener);
}

cLinkServer::~cLinkServer()
{
    m_Address->RemoveFile();
}

void cLinkServer::Poll(const cHandler& handler, std::chrono::milliseconds linger)
{
    const auto deadline = std::chrono::steady_clock::now() + linger;
    bool received = false;
    for (int count = 0; count < MAX_EVENTS_PER_POLL; ++count)
    {
        const auto rest = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const int timeout = received && !m_Senders.empty() ? std::max(0, static_cast<int>(rest.count())) : 0;

        epoll_event event = {};
        if (RetryIfInterrupted([&] { return epoll_wait(m_Events.Get(), &event, 1, timeout); }) <= 0)
            return;
        if (event.data.fd == m_Listener.Get())
            Accept();
        else
            received |= Receive(event.data.fd, handler);
    }
}

void cLinkServer::Watch(const cDescriptor& socket)
{
    epoll_event event = {.events = EPOLLIN, .data = {.fd = socket.Get()}};
    if (epoll_ctl(m_Events.Get(), EPOLL_CTL_ADD, socket.Get(), &event) != 0)
        ThrowLastError("epoll_ctl");
}

void cLinkServer::Accept()
{
    cDescriptor sender(accept4(m_Listener.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!sender)
        return;
    Watch(sender);
    const int number = sender.Get();
    m_Senders.emplace(number, std::move(sender));
}

bool cLinkServer::Receive(int socket, const cHandler& handler)
{
    char message[MAX_MESSAGE_SIZE];
    const ssize_t size = RetryIfInterrupted([&] { return recv(socket, message, sizeof message, 0); });
    if (size > 0)
    {
        handler({message, static_cast<size_t>(size)});
        const char acknowledgement = 0;
        send(socket, &acknowledgement, sizeof acknowledgement, MSG_NOSIGNAL);
    }
    else if (size == 0 || errno != EAGAIN)
    {
        epoll_ctl(m_Events.Get(), EPOLL_CTL_DEL, socket, nullptr);
        m_Senders.erase(socket);
    }
    return size > 0;
}
} // namespace Os
