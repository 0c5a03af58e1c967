#pragma once

#include "COMMON/Platform/Os/Descriptor.h"

#include <filesystem>
#include <string_view>
#include <sys/un.h>

namespace Os
{
/// The file that stands for a lock, link or shared block of that name. Any text is a valid name.
std::filesystem::path RuntimeFile(std::string_view name, std::string_view extension);

/// The address of a link's socket. It goes through an open directory, because an address has room
/// for far fewer characters than a path may have.
class cLinkAddress
{
public:
    explicit cLinkAddress(std::string_view name);

    void RemoveFile() const;

    /// These return false, with errno set, if the call fails.
    bool Bind(const cDescriptor& socket) const;
    bool Connect(const cDescriptor& socket) const;

private:
    cDescriptor m_Directory;
    sockaddr_un m_Address = {};
};

/// A non-blocking local socket that keeps messages apart.
cDescriptor MakeLinkSocket();

/// Whether the descriptor became readable, or was closed by its peer, in time. Negative: no limit.
bool WaitReadable(const cDescriptor& descriptor, int milliseconds);
} // namespace Os
