#pragma once

#include "COMMON/Datatypes/Bytes.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/Platform/Os/OpenFile.h"

#include <optional>
#include <span>
#include <vector>

/// A binary file, either used through its handle or read whole into memory when it is opened.
///
/// Names may use either slash and any case. Open throws cFileOpenException; every other failure,
/// that of reading a file whole included, throws cFileException.
class cFile
{
public:
    enum eMode : unsigned
    {
        READ = 0x1,
        WRITE = 0x2,  ///< Creates the file, or empties it.
        APPEND = 0x8, ///< Every write goes to the end.
        NOCREATE = 0x20,
        EXCLUSIVE = 0x40, ///< Fails if the file exists.
        INMEMORY = 0x100, ///< Reads the file whole, whatever the other flags say. An empty file fails.
        NOTRUNCATE = 0x200
    };

    enum eOrigin
    {
        FROM_START,
        FROM_CURRENT,
        FROM_END
    };

    /// The bytes of a file, which must have some.
    static cByteBuffer LoadWhole(const CString& name);

    /// Creates or replaces a file in one step: after a failure the old one is still whole.
    /// This is the way to write anything that holds somebody's work.
    static void SaveWhole(const CString& name, std::span<const std::byte> bytes, bool backup = false);

    cFile() = default;
    cFile(const CString& name, unsigned mode, bool backup = false) { Open(name, mode, backup); }

    /// With `backup`, a file that is about to be overwritten first moves to its name plus ".back",
    /// unless there is such a file already.
    void Open(const CString& name, unsigned mode, bool backup = false);

    /// Unlike the destructor, reports a failure. Harmless on a closed file.
    void Close();

    bool IsOpen() const { return m_Handle || IsInMemory(); }

    /// The name as opened, with forward slashes.
    const CString& GetFileName() const { return m_FileName; }

    int64_t GetLength() const;
    int64_t Tell() const;
    bool IsEOF() const { return Tell() >= GetLength(); }

    /// In memory, a position outside the file becomes its nearest end.
    void Seek(int64_t offset, eOrigin origin = FROM_START);

    /// The number of bytes read, which is less than asked for only at the end of the file.
    /// Where none is left it is 0 in memory, and an error through a handle.
    size_t Read(void* destination, size_t count);

    /// Exactly that many bytes. If the file has fewer left, throws before it allocates anything.
    cByteBuffer ReadBytes(size_t count);

    /// The text up to the next NUL; empty if the file ends first.
    CString ReadString();

    /// The text up to the next line end, CR LF or LF; empty if the file ends first.
    CString ReadLine();

    void Write(const void* source, size_t count);
    void Write(std::span<const std::byte> bytes) { Write(bytes.data(), bytes.size()); }
    void WriteText(std::string_view text) { Write(text.data(), text.size()); }

    /// Writes at an offset and leaves the position where it was.
    void WriteAt(int64_t offset, const void* source, size_t count);

    /// Reads if the file was opened for reading, and writes otherwise. A file that ends inside the value is an error.
    void Serialize(void* buffer, size_t count);

private:
    bool IsInMemory() const { return !m_MemoryBuffer.empty(); }
    CString ReadUntil(std::string_view terminators);

    template <typename Self, typename Operation> static auto UseHandle(Self& self, Operation operation);

    std::optional<Os::cOpenFile> m_Handle;
    unsigned m_OpenMode = 0;
    CString m_FileName;
    cByteBuffer m_MemoryBuffer;
    int64_t m_MemoryPosition = 0;
};

/// True if it is a file, not a directory, and can be read.
bool FileExists(const CString& name);

/// 0 if the file cannot be opened.
int64_t GetFileSize(const CString& name);

/// Deletes a file, even a read-only one. Failures are ignored.
void DeleteFileForced(const CString& name);

/// Deletes a file that someone asked to be deleted. Throws a cFileException with the system's cause if there was none
/// to delete or it could not be removed, so that nobody is told of a deletion that did not happen.
void DeleteFileOrRefuse(const CString& name);

/// Makes the directory unless it is there. Its parent must be; otherwise throws cException.
void CreateDirectoryPath(const CString& directory);

/// Deletes the files of a directory, whose name must end in a separator. Subdirectories stay.
void DeleteFilesOfDirectory(const CString& directory);

/// Nothing if there is no such file.
std::optional<Os::cFileTimes> GetFileTimes(const CString& name);

/// -1, 0 or 1 as the first time is before, at or after the second.
constexpr int CompareFileTimes(int64_t first, int64_t second)
{
    return (first > second) - (first < second);
}
