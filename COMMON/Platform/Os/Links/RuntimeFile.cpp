#include "COMMON/Platform/Os/Links/RuntimeFile.h"

#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/Platform/Os/Errors.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Os
{
std::filesystem::path RuntimeFile(std::string_view name, std::string_view extension)
{
    std::string fileName;
    for (const char c : name)
    {
        if (c == '/' || c == '%' || c == '\0')
            fileName += '%' + std::to_string(c) + '%';
        else
            fileName += c;
    }
    return RuntimeDirectory() / fileName.append(extension);
}

cLinkAddress::cLinkAddress(std::string_view name)
{
    const std::filesystem::path file = RuntimeFile(name, ".socket");
    m_Directory = cDescriptor(open(file.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!m_Directory)
        ThrowLastError(file.native());

    const std::string path = "/proc/self/fd/" + std::to_string(m_Directory.Get()) + '/' + file.filename().string();
    if (path.size() >= sizeof m_Address.sun_path)
        throw std::system_error(std::make_error_code(std::errc::filename_too_long), file.string());
    m_Address.sun_family = AF_UNIX;
    path.copy(m_Address.sun_path, path.size());
}

void cLinkAddress::RemoveFile() const
{
    unlink(m_Address.sun_path);
}

bool cLinkAddress::Bind(const cDescriptor& socket) const
{
    return bind(socket.Get(), reinterpret_cast<const sockaddr*>(&m_Address), sizeof m_Address) == 0;
}

bool cLinkAddress::Connect(const cDescriptor& socket) const
{
    return connect(socket.Get(), reinterpret_cast<const sockaddr*>(&m_Address), sizeof m_Address) == 0;
}

cDescriptor MakeLinkSocket()
{
    cDescriptor made(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!made)
        ThrowLastError("socket");
    return made;
}

bool WaitReadable(const cDescriptor& descriptor, int milliseconds)
{
    pollfd watched = {descriptor.Get(), POLLIN, 0};
    return RetryIfInterrupted([&] { return poll(&watched, 1, milliseconds); }) > 0;
}
} // namespace Os
