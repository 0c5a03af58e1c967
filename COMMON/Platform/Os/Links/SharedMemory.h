#pragma once

#include "COMMON/Platform/Os/Descriptor.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

namespace Os
{
/// A named block of bytes that several of the user's programs see at once. It does no locking:
/// its users take turns by the messages of a link.
class cSharedMemory
{
public:
    /// Maps the block of that name, making it first if there is none. It may hold an earlier user's bytes.
    static std::unique_ptr<cSharedMemory> Create(std::string_view name, size_t size);

    /// Null if nobody has created a block of that name and at least that size.
    static std::unique_ptr<cSharedMemory> Open(std::string_view name, size_t size);

    cSharedMemory(const cDescriptor& file, size_t size);
    ~cSharedMemory();

    cSharedMemory(const cSharedMemory&) = delete;
    cSharedMemory& operator=(const cSharedMemory&) = delete;

    std::span<std::byte> GetBytes() const { return m_Bytes; }

private:
    std::span<std::byte> m_Bytes;
};
} // namespace Os
