#pragma once

#include "COMMON/Platform/Os/Descriptor.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace Os
{
struct cOpenOptions
{
    bool m_Read = false;
    bool m_Write = false;
    bool m_Create = false;
    bool m_Truncate = false;
    bool m_Exclusive = false;
    bool m_Append = false;
};

/// An open file without a buffer, so that every failure shows at the call that caused it.
class cOpenFile
{
public:
    /// Only a regular file can be opened for reading alone.
    cOpenFile(const char* path, const cOpenOptions& options);

    /// Fills the buffer, or as much of it as the file has left.
    size_t Read(std::span<std::byte> buffer);
    void Write(std::span<const std::byte> bytes);

    void SetPosition(int64_t position);
    int64_t GetPosition() const;
    int64_t GetLength() const;

    /// Unlike the destructor, reports a failure.
    void Close();

private:
    cDescriptor m_File;
};

/// Nanoseconds since 1970.
struct cFileTimes
{
    int64_t m_LastWrite = 0;
    int64_t m_Creation = 0; ///< The last write, on a file system that does not record it.
    int64_t m_LastAccess = 0;
};

std::optional<cFileTimes> GetFileTimes(const char* path);
} // namespace Os
