#include "COMMON/Platform/Os/SafeFile.h"

#include "COMMON/Platform/Os/Errors.h"

#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Os
{
namespace
{
constexpr mode_t NEW_FILE_MODE = 0666;
constexpr mode_t PERMISSION_BITS = 0777;
constexpr mode_t WRITE_BITS = 0222;

/// The permissions of the file that is to be replaced, if there is one.
std::optional<mode_t> CheckReplaceable(const fs::path& target)
{
    struct stat status = {};
    if (stat(target.c_str(), &status) != 0)
        return std::nullopt;

    if (!S_ISREG(status.st_mode))
    {
        const auto code = S_ISDIR(status.st_mode) ? std::errc::is_a_directory : std::errc::operation_not_supported;
        throw std::system_error(std::make_error_code(code), target.string());
    }
    // Renaming needs no right to the file itself, so it would pass over the mark that protects it.
    if ((status.st_mode & WRITE_BITS) == 0 || access(target.c_str(), W_OK) != 0)
        throw std::system_error(std::make_error_code(std::errc::permission_denied), target.string());
    return status.st_mode & PERMISSION_BITS;
}

/// Makes the rename last. Not every file system can, and the new file is in place either way.
void SyncDirectory(const fs::path& directory)
{
    const cDescriptor handle(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle)
        fsync(handle.Get());
}
} // namespace

cSafeFile::cSafeFile(const fs::path& target) : m_Target(fs::weakly_canonical(fs::absolute(target)))
{
    const std::optional<mode_t> mode = CheckReplaceable(m_Target);
    CreateTemporary();
    if (mode)
        fchmod(m_File.Get(), *mode);
}

cSafeFile::~cSafeFile()
{
    if (!m_Temporary.empty())
        unlink(m_Temporary.c_str());
}

void cSafeFile::CreateTemporary()
{
    for (int attempt = 0; !m_File; ++attempt)
    {
        m_Temporary =
            m_Target.parent_path() / ("." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp");
        m_File = cDescriptor(open(m_Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NEW_FILE_MODE));
        if (!m_File && errno != EEXIST)
            ThrowLastError(m_Target.native());
    }
}

void cSafeFile::Write(std::span<const std::byte> bytes)
{
    while (!bytes.empty())
    {
        const ssize_t written = RetryIfInterrupted([&] { return write(m_File.Get(), bytes.data(), bytes.size()); });
        if (written < 0)
        {
            // The contents now have a gap, so a later Commit must fail too.
            const cDescriptor abandoned = std::move(m_File);
            ThrowLastError(m_Target.native());
        }
        bytes = bytes.subspan(written);
    }
}

void cSafeFile::Commit()
{
    if (fsync(m_File.Get()) != 0 || rename(m_Temporary.c_str(), m_Target.c_str()) != 0)
        ThrowLastError(m_Target.native());
    m_Temporary.clear();
    m_File = {};
    SyncDirectory(m_Target.parent_path());
}

void ReplaceFile(const fs::path& target, std::span<const std::byte> contents)
{
    cSafeFile file(target);
    file.Write(contents);
    file.Commit();
}

void ReplaceFile(const fs::path& target, std::string_view contents)
{
    ReplaceFile(target, std::as_bytes(std::span(contents)));
}
} // namespace Os
