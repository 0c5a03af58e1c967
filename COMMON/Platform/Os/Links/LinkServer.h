#pragma once

#include "COMMON/Platform/Os/Descriptor.h"
#include "COMMON/Platform/Os/Links/ProgramLock.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Os
{
class cLinkAddress;

/// The receiving end of a named link between the user's programs; cLinkClient is the other.
class cLinkServer
{
public:
    /// Longer messages are cut.
    static constexpr size_t MAX_MESSAGE_SIZE = 4096;

    using cHandler = std::function<void(std::string_view message)>;

    /// Null if a running program already serves the name. What a crashed one left is cleared away.
    static std::unique_ptr<cLinkServer> Listen(std::string_view name);

    cLinkServer(std::string_view name, cProgramLock lock);
    ~cLinkServer();

    /// Hands each waiting message to the handler and then acknowledges it. After a message it goes on
    /// for up to `linger` while a sender is connected, so that a burst arrives in one call.
    void Poll(const cHandler& handler, std::chrono::milliseconds linger = {});

    /// Readable whenever Poll has something to do; for an event loop to watch.
    int GetDescriptor() const { return m_Events.Get(); }

private:
    void Watch(const cDescriptor& socket);
    void Accept();
    bool Receive(int socket, const cHandler& handler);

    cProgramLock m_Lock;
    std::unique_ptr<cLinkAddress> m_Address;
    cDescriptor m_Listener;
    cDescriptor m_Events;
    std::map<int, cDescriptor> m_Senders;
};
} // namespace Os
