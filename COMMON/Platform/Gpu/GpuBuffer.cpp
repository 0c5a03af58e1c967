#include "COMMON/Platform/Gpu/GpuBuffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
template <class T> T ReadAs(std::span<const std::byte> indices, size_t position)
{
    T index;
    std::memcpy(&index, indices.data() + position * sizeof(T), sizeof(T));
    return index;
}

template <class T> T FindHighest(std::span<const std::byte> indices)
{
    T highest = 0;
    for (size_t i = 0; i < indices.size() / sizeof(T); ++i)
        highest = std::max(highest, ReadAs<T>(indices, i));
    return highest;
}
} // namespace

namespace
{
/// Stands in for a keeper that has gone with the bytes.
class cLostBytes final : public cGpuBuffer::cByteKeeper
{
public:
    void GiveBack(std::span<std::byte> /*bytes*/) override {}
};

constinit cLostBytes lostBytes;
} // namespace

std::span<const std::byte> cGpuBuffer::Bytes() const
{
    TakeBytesBack();
    return m_Bytes;
}

std::span<std::byte> cGpuBuffer::Lock()
{
    TakeBytesBack();
    return m_Bytes;
}

void cGpuBuffer::LeaveBytesWith(cByteKeeper& keeper)
{
    TakeBytesBack();
    m_Keeper = &keeper;
    m_Bytes = std::vector<std::byte>();
}

void cGpuBuffer::TakeBytesBack() const
{
    cByteKeeper* keeper = std::exchange(m_Keeper, nullptr);
    if (!keeper)
        return;
    m_Bytes.resize(m_Size);
    keeper->GiveBack(m_Bytes);
}

void cGpuBuffer::ForgetKeptBytes()
{
    if (m_Keeper)
        m_Keeper = &lostBytes;
}

uint32_t cGpuIndexBuffer::HighestIndex()
{
    if (std::exchange(m_HighestIndexRevision, Revision()) != Revision())
        m_HighestIndex = FindHighestIndex(Bytes(), m_Format);
    return m_HighestIndex;
}

uint32_t cGpuIndexBuffer::HighestIndex(size_t first, size_t count) const
{
    const size_t indexSize = GetIndexSize(m_Format);
    return FindHighestIndex(Bytes().subspan(first * indexSize, count * indexSize), m_Format);
}

uint32_t ReadIndex(std::span<const std::byte> indices, eIndexFormat format, size_t position)
{
    return format == eIndexFormat::Index16 ? ReadAs<uint16_t>(indices, position) : ReadAs<uint32_t>(indices, position);
}

uint32_t FindHighestIndex(std::span<const std::byte> indices, eIndexFormat format)
{
    return format == eIndexFormat::Index16 ? FindHighest<uint16_t>(indices) : FindHighest<uint32_t>(indices);
}
