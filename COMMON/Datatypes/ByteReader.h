#pragma once

#include "COMMON/Datatypes/Bytes.h"
#include "COMMON/Nomfc/CString.h"

#include <climits>
#include <concepts>
#include <cstring>
#include <vector>

/// Reads little-endian values (big-endian where the name says so) from a block of bytes, which it borrows, and never
/// past its end. Every failure is a cFileException that names the source.
class cByteReader
{
public:
    cByteReader(std::span<const std::byte> bytes, CString sourceName);
    cByteReader(std::string_view bytes, CString sourceName) : cByteReader(AsBytes(bytes), std::move(sourceName)) {}

    /// A number, an enumeration, a vector or another record without padding. A bool is one byte, true unless 0.
    template <PlainValue T> T Read()
    {
        if constexpr (std::is_same_v<T, bool>)
            return Read<uint8_t>() != 0;
        T value;
        std::memcpy(static_cast<void*>(&value), ReadBytes(sizeof(T)).data(), sizeof(T));
        return value;
    }

    template <PlainValue T> void Read(T& value) { value = Read<T>(); }

    /// A number stored with its most significant byte first, as in some formats of other origin.
    template <std::unsigned_integral T> T ReadBigEndian()
    {
        T value = 0;
        for (const std::byte byte : ReadBytes(sizeof(T)))
            value = static_cast<T>(value << CHAR_BIT | std::to_integer<T>(byte));
        return value;
    }

    template <PlainValue T> std::vector<T> ReadArray(size_t count)
    {
        RequireElements(count, sizeof(T));
        std::vector<T> values(count);
        for (auto&& value : values)
            value = Read<T>();
        return values;
    }

    /// A text and the NUL that ends it.
    CString ReadZString();

    /// A 32-bit count. Refuses one that the remaining bytes could not hold, before anyone allocates for it.
    uint32_t ReadCount(size_t bytesPerElement);

    std::span<const std::byte> ReadBytes(size_t count)
    {
        if (count > GetRemaining())
            FailAtEnd();
        m_Position += count;
        return m_Bytes.subspan(m_Position - count, count);
    }

    /// Steps over the next bytes, and returns a reader of just those.
    cByteReader ReadBlock(size_t size) { return {ReadBytes(size), m_SourceName}; }

    void Skip(size_t count) { ReadBytes(count); }
    void Seek(size_t position);

    size_t GetPosition() const { return m_Position; }
    size_t GetSize() const { return m_Bytes.size(); }
    size_t GetRemaining() const { return GetSize() - m_Position; }
    bool IsAtEnd() const { return GetRemaining() == 0; }
    const CString& GetSourceName() const { return m_SourceName; }

    /// Throws unless that many elements are left; for counts that ReadCount did not read.
    void RequireElements(size_t count, size_t bytesPerElement) const;

    /// Reports a fault that the caller found in the data.
    [[noreturn]] void Fail(const CString& detail) const;

private:
    [[noreturn]] void FailAtEnd() const;

    std::span<const std::byte> m_Bytes;
    size_t m_Position = 0;
    CString m_SourceName;
};
