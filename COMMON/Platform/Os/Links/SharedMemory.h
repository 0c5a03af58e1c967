#pragma once

#include "COMMON/Platform/Os/Descriptor.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>

namespace Os
{
/// A named block of bytes that several of the user's programs see at once. It does no locking:
/// its users take turns by the messages of a link.
///
/// The block lives in a file of the user's, which another program may shorten at any time. So it is copied in and out
/// rather than mapped, where touching the lost part would end the program.
class cSharedMemory
{
public:
    /// Opens the block of that name, making it first if there is none. It may hold an earlier user's bytes.
    static std::unique_ptr<cSharedMemory> Create(std::string_view name, size_t size);

    /// Null if nobody has created a block of that name and at least that size.
    static std::unique_ptr<cSharedMemory> Open(std::string_view name, size_t size);

    cSharedMemory(cDescriptor file, size_t size) : m_File(std::move(file)), m_Size(size) {}

    size_t GetSize() const { return m_Size; }

    /// The block's first bytes. False, with `into` left as it was, if the block's file has been shortened below them.
    bool Read(std::span<std::byte> into) const;

    /// To the block's start. A file that has been shortened grows again.
    void Write(std::span<const std::byte> bytes);

    template <typename T>
        requires std::is_trivially_copyable_v<T>
    bool Read(T& value) const
    {
        return Read(std::as_writable_bytes(std::span(&value, 1)));
    }

    template <typename T>
        requires std::is_trivially_copyable_v<T>
    void Write(const T& value)
    {
        Write(std::as_bytes(std::span(&value, 1)));
    }

private:
    cDescriptor m_File;
    size_t m_Size;
};
} // namespace Os
