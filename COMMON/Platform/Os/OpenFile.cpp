#include "COMMON/Platform/Os/OpenFile.h"

#include "COMMON/Platform/Os/Errors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Os
{
namespace
{
constexpr mode_t NEW_FILE_MODE = 0666;

int ToFlags(const cOpenOptions& options)
{
    // Opening a named pipe would otherwise wait for its writer.
    if (!options.m_Write)
        return O_RDONLY | O_NONBLOCK;

    return (options.m_Read ? O_RDWR : O_WRONLY) | (options.m_Create ? O_CREAT : 0) |
           (options.m_Truncate ? O_TRUNC : 0) | (options.m_Exclusive ? O_EXCL : 0) | (options.m_Append ? O_APPEND : 0);
}

template <typename Result> Result Checked(Result result, const char* subject)
{
    if (result < 0)
        ThrowLastError(subject);
    return result;
}

struct stat GetStatus(const cDescriptor& file)
{
    struct stat status = {};
    Checked(fstat(file.Get(), &status), "fstat");
    return status;
}

int64_t ToNanoseconds(const statx_timestamp& time)
{
    constexpr int64_t PER_SECOND = 1'000'000'000;
    return time.tv_sec * PER_SECOND + time.tv_nsec;
}
} // namespace

cOpenFile::cOpenFile(const char* path, const cOpenOptions& options)
    : m_File(Checked(RetryIfInterrupted([&] { return open(path, ToFlags(options) | O_CLOEXEC, NEW_FILE_MODE); }), path))
{
    const mode_t mode = GetStatus(m_File).st_mode;
    if (!options.m_Write && !S_ISREG(mode))
        throw std::system_error(S_ISDIR(mode) ? EISDIR : ENOTSUP, std::generic_category(), path);
}

size_t cOpenFile::Read(std::span<std::byte> buffer)
{
    std::span<std::byte> rest = buffer;
    while (!rest.empty())
    {
        const ssize_t count =
            Checked(RetryIfInterrupted([&] { return read(m_File.Get(), rest.data(), rest.size()); }), "read");
        if (count == 0)
            break;
        rest = rest.subspan(count);
    }
    return buffer.size() - rest.size();
}

void cOpenFile::Write(std::span<const std::byte> bytes)
{
    while (!bytes.empty())
        bytes = bytes.subspan(
            Checked(RetryIfInterrupted([&] { return write(m_File.Get(), bytes.data(), bytes.size()); }), "write"));
}

void cOpenFile::SetPosition(int64_t position)
{
    Checked(lseek(m_File.Get(), position, SEEK_SET), "lseek");
}

int64_t cOpenFile::GetPosition() const
{
    return Checked(lseek(m_File.Get(), 0, SEEK_CUR), "lseek");
}

int64_t cOpenFile::GetLength() const
{
    return GetStatus(m_File).st_size;
}

void cOpenFile::Close()
{
    Checked(close(m_File.Release()), "close");
}

std::optional<cFileTimes> GetFileTimes(const char* path)
{
    struct statx status = {};
    if (statx(AT_FDCWD, path, 0, STATX_ATIME | STATX_MTIME | STATX_BTIME, &status) != 0)
        return std::nullopt;

    const statx_timestamp& creation = status.stx_mask & STATX_BTIME ? status.stx_btime : status.stx_mtime;
    return cFileTimes{ToNanoseconds(status.stx_mtime), ToNanoseconds(creation), ToNanoseconds(status.stx_atime)};
}
} // namespace Os
