#pragma once

#include "COMMON/Platform/Os/Descriptor.h"

#include <chrono>
#include <optional>
#include <string_view>

namespace Os
{
/// The sending end of a named link between the user's programs; cLinkServer is the other.
class cLinkClient
{
public:
    static constexpr std::chrono::milliseconds NO_TIME_LIMIT{-1};

    /// Nothing if no running program serves the name.
    static std::optional<cLinkClient> Connect(std::string_view name);

    /// Returns once the receiver has handled the message. False if the receiver has gone or did not
    /// answer in time; the link is then closed. An empty message is not sent.
    bool Send(std::string_view message, std::chrono::milliseconds limit = NO_TIME_LIMIT);

    /// False once the receiver has closed its end; nothing is sent or waited for.
    bool IsOpen() const;

    /// Leaves a last message for the receiver and closes the link without waiting.
    void Post(std::string_view message);

private:
    explicit cLinkClient(cDescriptor socket) : m_Socket(std::move(socket)) {}

    bool Write(std::string_view message);

    cDescriptor m_Socket;
};
} // namespace Os
