#include "COMMON/Scene/Models/Loading/ChunkReader.h"

#include "COMMON/Datatypes/Exception.h"

namespace
{
constexpr size_t HEADER_SIZE = 2 * sizeof(uint32_t);
}

size_t cChunkReader::ReadFileHeader()
{
    if (m_Bytes.GetRemaining() < sizeof(uint32_t) || ReadDword() != ChunkTag("OMOD"))
        throw cException("This is not a BMOD file: " + GetFileName());
    m_Bytes.Seek(0);
    const size_t end = ReadHeader(GetFileSize()).m_End;

    m_Version = ReadDword();
    if (m_Version < OLDEST_VERSION || m_Version > NEWEST_VERSION)
        throw cException("cBMODLoader: Incompatible file version! " + GetFileName());
    return end;
}

std::span<const std::byte> cChunkReader::ReadBytes(size_t count)
{
    Require(count <= m_Bytes.GetRemaining());
    return m_Bytes.ReadBytes(count);
}

CString cChunkReader::ReadString()
{
    return AsText(ReadBytes(ReadDword()));
}

uint32_t cChunkReader::ReadCount(size_t bytesPerElement)
{
    const uint32_t count = ReadDword();
    Require(count * bytesPerElement <= m_Bytes.GetRemaining());
    return count;
}

void cChunkReader::SkipStamps()
{
    if (HasVersion(VERSION_WITH_STAMPS))
        SkipDwords(2);
}

void cChunkReader::Require(bool condition) const
{
    if (!condition)
        throw cException("Error in reading Chunk file! " + GetFileName());
}

cChunkReader::cChunk cChunkReader::ReadHeader(size_t outerEnd)
{
    const size_t start = m_Bytes.GetPosition();
    const uint32_t tag = ReadDword();
    const size_t size = ReadDword();
    Require(size >= HEADER_SIZE && start + size <= outerEnd);
    return {tag, start + size};
}
