#pragma once

#include "COMMON/Datatypes/Bytes.h"

#include <utility>
#include <vector>

/// Builds a block of bytes from little-endian values; the counterpart of cByteReader.
class cByteWriter
{
public:
    /// A number, an enumeration, a vector or another record without padding. Name the type where the width matters:
    /// `Write<uint16_t>(count)`.
    template <PlainValue T> void Write(const T& value) { WriteBytes(std::as_bytes(std::span(&value, 1))); }

    /// Overwrites what was written at that position, such as a size that was not known yet.
    template <PlainValue T> void WriteAt(size_t position, const T& value)
    {
        Overwrite(position, std::as_bytes(std::span(&value, 1)));
    }

    /// Every element, without a count.
    void WriteArray(const auto& values)
    {
        for (const auto& value : values)
            Write(value);
    }

    /// The text up to any NUL in it, and a NUL.
    void WriteZString(std::string_view text);

    void WriteBytes(std::span<const std::byte> bytes);
    void WriteBytes(std::string_view bytes) { WriteBytes(AsBytes(bytes)); }

    /// Also the position of the next value.
    size_t GetSize() const { return m_Bytes.size(); }
    std::span<const std::byte> GetBytes() const { return m_Bytes; }

    /// Leaves the writer empty.
    std::vector<std::byte> TakeBytes() { return std::exchange(m_Bytes, {}); }

    /// Empties the writer and keeps its storage, so that writing the like again allocates nothing.
    void Clear() { m_Bytes.clear(); }

private:
    void Overwrite(size_t position, std::span<const std::byte> bytes);

    std::vector<std::byte> m_Bytes;
};
