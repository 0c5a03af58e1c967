#include "COMMON/Platform/Os/Links/LinkClient.h"

#include "COMMON/Platform/Os/Links/LinkServer.h"
#include "COMMON/Platform/Os/Links/RuntimeFile.h"

#include <poll.h>
#include <sys/socket.h>

namespace Os
{
std::optional<cLinkClient> cLinkClient::Connect(std::string_view name)
{
    cDescriptor socket = MakeLinkSocket();
    if (!cLinkAddress(name).Connect(socket))
        return std::nullopt;
    return cLinkClient(std::move(socket));
}

bool cLinkClient::Send(std::string_view message, std::chrono::milliseconds limit)
{
    if (message.empty())
        return true;

    char acknowledgement = 0;
    if (Write(message) && WaitReadable(m_Socket, static_cast<int>(limit.count())) &&
        recv(m_Socket.Get(), &acknowledgement, sizeof acknowledgement, 0) > 0)
        return true;

    // A late acknowledgement would be taken for that of the next message.
    m_Socket = {};
    return false;
}

bool cLinkClient::IsOpen() const
{
    // The receiver writes only in answer to a message, so between messages the end is readable only once it is closed.
    pollfd end{m_Socket.Get(), POLLIN | POLLRDHUP, 0};
    return m_Socket && poll(&end, 1, 0) == 0;
}

void cLinkClient::Post(std::string_view message)
{
    Write(message);
    m_Socket = {};
}

bool cLinkClient::Write(std::string_view message)
{
    message = message.substr(0, cLinkServer::MAX_MESSAGE_SIZE);
    return m_Socket && send(m_Socket.Get(), message.data(), message.size(), MSG_NOSIGNAL) > 0;
}
} // namespace Os
