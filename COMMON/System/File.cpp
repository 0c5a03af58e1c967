#include "COMMON/System/File.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Platform/Os/PathResolver.h"
#include "COMMON/Platform/Os/SafeFile.h"
#include "COMMON/System/FileFinder.h"

#include <algorithm>
#include <cstring>

namespace fs = std::filesystem;

namespace
{
constexpr const char* BACKUP_SUFFIX = ".back";
constexpr const char* NOTHING_TO_READ = "Unexpected end of file";
constexpr size_t TEXT_CHUNK_SIZE = 1022;

/// Runs an operation of the system and rethrows its failure as that of the named file.
template <typename Exception = cFileException, typename Operation> auto OnFile(const CString& name, Operation operation)
{
    try
    {
        return operation();
    }
    catch (const std::system_error& error)
    {
        throw Exception(WithForwardSlashes(name), error.code().message().c_str());
    }
}

Os::cOpenFile OpenForReading(const CString& name)
{
    return Os::cOpenFile(Os::ResolvePath(name).c_str(), {.m_Read = true});
}

std::optional<int64_t> TryGetLength(const CString& name)
{
    try
    {
        return OpenForReading(name).GetLength();
    }
    catch (const std::system_error&)
    {
        return std::nullopt;
    }
}

Os::cOpenOptions ToOptions(unsigned mode)
{
    return {.m_Read = (mode & cFile::READ) != 0,
            .m_Write = (mode & cFile::WRITE) != 0,
            .m_Create = (mode & cFile::NOCREATE) == 0,
            .m_Truncate = (mode & cFile::NOTRUNCATE) == 0,
            .m_Exclusive = (mode & cFile::EXCLUSIVE) != 0,
            .m_Append = (mode & cFile::APPEND) != 0};
}

/// Where the backup of a file goes; nothing if there is no file, or an older backup, which stays.
std::optional<fs::path> FindBackupPlace(const fs::path& file)
{
    const fs::path backup = Os::ResolvePath(file.native() + BACKUP_SUFFIX);
    std::error_code ignored;
    return fs::is_regular_file(file, ignored) && !fs::exists(backup, ignored) ? std::optional(backup) : std::nullopt;
}

/// All or nothing: half a backup would stay for good, as the oldest.
void CopyWhole(const fs::path& from, const fs::path& to)
{
    Os::cOpenFile source(from.c_str(), {.m_Read = true});
    cByteBuffer bytes(source.GetLength());
    bytes.resize(source.Read(bytes));
    Os::ReplaceFile(to, bytes);
}
} // namespace

template <typename Self, typename Operation> auto cFile::UseHandle(Self& self, Operation operation)
{
    return OnFile(self.m_FileName, [&] {
        if (!self.m_Handle)
            throw std::system_error(std::make_error_code(std::errc::bad_file_descriptor));
        return operation(*self.m_Handle);
    });
}

cByteBuffer cFile::LoadWhole(const CString& name)
{
    Os::cOpenFile file = OnFile(name, [&] { return OpenForReading(name); });
    cByteBuffer bytes(OnFile(name, [&] { return file.GetLength(); }));
    if (bytes.empty() || OnFile(name, [&] { return file.Read(bytes); }) != bytes.size())
        throw cFileException(WithForwardSlashes(name), NOTHING_TO_READ);
    return bytes;
}

void cFile::SaveWhole(const CString& name, std::span<const std::byte> bytes, bool backup)
{
    const fs::path path = Os::ResolvePath(name);
    Os::cSafeFile file = OnFile<cFileOpenException>(name, [&] { return Os::cSafeFile(path); });
    OnFile(name, [&] { file.Write(bytes); });

    // A copy, not a move: the old file has to stay in its place until the new one takes it.
    if (const std::optional<fs::path> place = backup ? FindBackupPlace(path) : std::nullopt)
        OnFile(name, [&] { CopyWhole(path, *place); });
    OnFile(name, [&] { file.Commit(); });
}

void cFile::Open(const CString& name, unsigned mode, bool backup)
{
    if (IsOpen())
        throw cFileOpenException(m_FileName, "cFile was already open");
    m_FileName = WithForwardSlashes(name);

    if (mode & INMEMORY)
    {
        m_MemoryBuffer = LoadWhole(name);
        m_MemoryPosition = 0;
        m_OpenMode = READ | INMEMORY;
        return;
    }

    const fs::path path = Os::ResolvePath(name);
    const bool wantsBackup = backup && (mode & WRITE) && !(mode & APPEND);
    if (const std::optional<fs::path> place = wantsBackup ? FindBackupPlace(path) : std::nullopt)
        OnFile<cFileOpenException>(name, [&] { fs::rename(path, *place); });
    OnFile<cFileOpenException>(name, [&] { m_Handle.emplace(path.c_str(), ToOptions(mode)); });
    m_OpenMode = mode;
}

void cFile::Close()
{
    m_OpenMode = 0;
    m_MemoryBuffer = cByteBuffer();
    if (std::optional<Os::cOpenFile> handle = std::exchange(m_Handle, std::nullopt))
        OnFile(m_FileName, [&] { handle->Close(); });
}

int64_t cFile::GetLength() const
{
    return IsInMemory() ? std::ssize(m_MemoryBuffer) : UseHandle(*this, [](auto& file) { return file.GetLength(); });
}

int64_t cFile::Tell() const
{
    return IsInMemory() ? m_MemoryPosition : UseHandle(*this, [](auto& file) { return file.GetPosition(); });
}

void cFile::Seek(int64_t offset, eOrigin origin)
{
    if (origin != FROM_START)
        offset += origin == FROM_END ? GetLength() : Tell();

    if (IsInMemory())
        m_MemoryPosition = std::clamp<int64_t>(offset, 0, GetLength());
    else
        UseHandle(*this, [&](auto& file) { file.SetPosition(offset); });
}

size_t cFile::Read(void* destination, size_t count)
{
    if (count == 0)
        return 0;

    if (IsInMemory())
    {
        count = std::min<size_t>(count, GetLength() - m_MemoryPosition);
        std::memcpy(destination, m_MemoryBuffer.data() + m_MemoryPosition, count);
        m_MemoryPosition += static_cast<int64_t>(count);
        return count;
    }

    count = UseHandle(*this, [&](auto& file) { return file.Read({static_cast<std::byte*>(destination), count}); });
    if (count == 0)
        throw cFileException(m_FileName, NOTHING_TO_READ);
    return count;
}

cByteBuffer cFile::ReadBytes(size_t count)
{
    if (std::cmp_greater(count, GetLength() - Tell()))
        throw cFileException(m_FileName, NOTHING_TO_READ);

    cByteBuffer bytes(count);
    if (Read(bytes.data(), count) != count)
        throw cFileException(m_FileName, NOTHING_TO_READ);
    return bytes;
}

CString cFile::ReadString()
{
    return ReadUntil(std::string_view("\0", 1));
}

CString cFile::ReadLine()
{
    return ReadUntil("\r\n");
}

CString cFile::ReadUntil(std::string_view terminators)
{
    const int64_t start = Tell();
    std::string text;
    do
    {
        char buffer[TEXT_CHUNK_SIZE];
        const std::string_view chunk(buffer, Read(buffer, sizeof(buffer)));
        const size_t end = chunk.find_first_of(terminators);
        text += chunk.substr(0, end);
        if (end != std::string_view::npos)
        {
            // Whatever follows a carriage return is taken to be its line feed.
            Seek(start + std::ssize(text) + (chunk[end] == '\r' ? 2 : 1));
            return text;
        }
    } while (!IsEOF());
    return {};
}

void cFile::Write(const void* source, size_t count)
{
    if (count > 0)
        UseHandle(*this, [&](auto& file) { file.Write({static_cast<const std::byte*>(source), count}); });
}

void cFile::WriteAt(int64_t offset, const void* source, size_t count)
{
    const int64_t position = Tell();
    Seek(offset);
    Write(source, count);
    Seek(position);
}

void cFile::Serialize(void* buffer, size_t count)
{
    if (!(m_OpenMode & READ))
        return Write(buffer, count);

    // The caller is told no count, so it would take part of a value for the whole.
    if (const size_t read = Read(buffer, count); read > 0 && read < count)
        throw cFileException(m_FileName, NOTHING_TO_READ);
}

bool FileExists(const CString& name)
{
    return TryGetLength(name).has_value();
}

int64_t GetFileSize(const CString& name)
{
    return TryGetLength(name).value_or(0);
}

void DeleteFileForced(const CString& name)
{
    const fs::path path = Os::ResolvePath(name);
    std::error_code ignored;
    if (!fs::is_directory(path, ignored))
        fs::remove(path, ignored);
}

void DeleteFileOrRefuse(const CString& name)
{
    const fs::path path = Os::ResolvePath(name);
    OnFile(name, [&] {
        if (fs::is_directory(path))
            throw std::system_error(std::make_error_code(std::errc::is_a_directory));
        if (!fs::remove(path))
            throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory));
    });
}

void CreateDirectoryPath(const CString& directory)
{
    const fs::path path = Os::ResolvePath(directory);
    std::error_code ignored;
    fs::create_directory(path, ignored);
    if (!fs::is_directory(path, ignored))
        throw cException("Can't create " + directory + " directory!");
}

void DeleteFilesOfDirectory(const CString& directory)
{
    for (const cFileFinder::cEntry& entry : cFileFinder(directory, "*.*"))
        DeleteFileForced(directory + entry.m_Name);
}

std::optional<Os::cFileTimes> GetFileTimes(const CString& name)
{
    return Os::GetFileTimes(Os::ResolvePath(name).c_str());
}
