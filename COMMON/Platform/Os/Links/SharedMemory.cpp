#include "COMMON/Platform/Os/Links/SharedMemory.h"

#include "COMMON/Platform/Os/Errors.h"
#include "COMMON/Platform/Os/Links/RuntimeFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Os
{
namespace
{
constexpr std::string_view EXTENSION = ".block";

void CheckRange(std::span<const std::byte> bytes, size_t size)
{
    if (bytes.size() > size)
        throw std::system_error(std::make_error_code(std::errc::invalid_argument), "beyond the shared block");
}
} // namespace

std::unique_ptr<cSharedMemory> cSharedMemory::Create(std::string_view name, size_t size)
{
    // The file is never removed or shortened here, so that another program's handle on it stays good.
    const std::filesystem::path path = RuntimeFile(name, EXTENSION);
    cDescriptor file(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!file)
        ThrowLastError(path.native());
    if (const int error = posix_fallocate(file.Get(), 0, static_cast<off_t>(size)))
        throw std::system_error(error, std::generic_category(), path.string());
    return std::make_unique<cSharedMemory>(std::move(file), size);
}

std::unique_ptr<cSharedMemory> cSharedMemory::Open(std::string_view name, size_t size)
{
    cDescriptor file(open(RuntimeFile(name, EXTENSION).c_str(), O_RDWR | O_CLOEXEC));
    struct stat status = {};
    if (!file || fstat(file.Get(), &status) != 0 || static_cast<size_t>(status.st_size) < size)
        return nullptr;
    return std::make_unique<cSharedMemory>(std::move(file), size);
}

bool cSharedMemory::Read(std::span<std::byte> into) const
{
    CheckRange(into, m_Size);
    // Read into a copy first: a block that turns out short must leave the caller's bytes alone.
    std::vector<std::byte> bytes(into.size());
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t count = pread(m_File.Get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += static_cast<size_t>(count);
    }
    std::ranges::copy(bytes, into.begin());
    return true;
}

void cSharedMemory::Write(std::span<const std::byte> bytes)
{
    CheckRange(bytes, m_Size);
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t count = pwrite(m_File.Get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            ThrowLastError("shared block");
        done += static_cast<size_t>(count);
    }
}
} // namespace Os
