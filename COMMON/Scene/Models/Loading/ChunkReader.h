#pragma once

#include "COMMON/Datatypes/ByteReader.h"

/// The four letters of a chunk's tag as they are read from the file.
constexpr uint32_t ChunkTag(const char (&letters)[5])
{
    return letters[0] | letters[1] << 8 | letters[2] << 16 | letters[3] << 24;
}

/// The cursor over a model file, which is chunks within chunks; see docs/formats/models.md. Whatever does not fit the
/// file is refused with the chunk error, a cException that names the file.
class cChunkReader
{
public:
    static constexpr uint32_t OLDEST_VERSION = 0x1000A;
    static constexpr uint32_t VERSION_WITH_VISIBILITY = 0x1000B;
    static constexpr uint32_t VERSION_WITH_STAMPS = 0x1000C;
    static constexpr uint32_t VERSION_WITH_VERTEX_EXTRAS = 0x1000D;
    static constexpr uint32_t NEWEST_VERSION = VERSION_WITH_VERTEX_EXTRAS;

    struct cChunk
    {
        uint32_t m_Tag;
        size_t m_End;
    };

    /// It borrows the bytes.
    cChunkReader(std::span<const std::byte> bytes, CString fileName) : m_Bytes(bytes, std::move(fileName)) {}

    /// Reads the outermost header and the version, and returns the position at which the model ends.
    size_t ReadFileHeader();
    bool HasVersion(uint32_t version) const { return m_Version >= version; }

    /// Hands each chunk before `end` to `read`, which returns false for a tag that it does not know: that chunk is
    /// skipped. After any other, the walk goes on where `read` stopped, so chunks that follow a record of fixed layout
    /// within its size count as its siblings. The last must stop exactly at `end`.
    template <class Read> void WalkChunks(size_t end, Read read)
    {
        while (m_Bytes.GetPosition() < end)
        {
            const cChunk chunk = ReadHeader(end);
            if (!read(chunk))
                m_Bytes.Seek(chunk.m_End);
        }
        Require(m_Bytes.GetPosition() == end);
    }

    template <PlainValue T> T Read()
    {
        Require(sizeof(T) <= m_Bytes.GetRemaining());
        return m_Bytes.Read<T>();
    }

    uint32_t ReadDword() { return Read<uint32_t>(); }
    uint16_t ReadWord() { return Read<uint16_t>(); }
    uint8_t ReadByte() { return Read<uint8_t>(); }
    float ReadFloat() { return Read<float>(); }
    std::span<const std::byte> ReadBytes(size_t count);

    /// A length and that many characters; ReadName gives them in upper case.
    CString ReadString();
    CString ReadName() { return ReadString().MakeUpper(); }

    /// Refuses a count that the rest of the file could not hold, before anyone allocates for it.
    uint32_t ReadCount(size_t bytesPerElement);

    void SkipDwords(size_t count) { ReadBytes(count * sizeof(uint32_t)); }

    /// A count and that many elements.
    void SkipList(size_t bytesPerElement) { ReadBytes(ReadCount(bytesPerElement) * bytesPerElement); }

    /// The two words that later versions have after the name of a node or a light.
    void SkipStamps();

    /// Throws the chunk error unless the condition holds.
    void Require(bool condition) const;

    const CString& GetFileName() const { return m_Bytes.GetSourceName(); }
    size_t GetFileSize() const { return m_Bytes.GetSize(); }

private:
    cChunk ReadHeader(size_t outerEnd);

    cByteReader m_Bytes;
    uint32_t m_Version = 0;
};
