#include "COMMON/Network/Transport/PacketBuffer.h"

#include <algorithm>
#include <climits>

namespace
{
constexpr size_t INITIAL_CAPACITY = 1024;
} // namespace

cPacketBuffer::cPacketBuffer()
{
    m_Bytes.reserve(INITIAL_CAPACITY);
    Clear();
}

void cPacketBuffer::Append(std::span<const std::byte> bytes)
{
    WriteAt(bytes, GetPayloadLength());
}

void cPacketBuffer::WriteAt(std::span<const std::byte> bytes, size_t offset)
{
    m_Bytes.resize(std::max(m_Bytes.size(), HEADER_SIZE + offset + bytes.size()));
    std::ranges::copy(bytes, m_Bytes.data() + HEADER_SIZE + offset);
}

std::span<const std::byte> cPacketBuffer::MakeRecord()
{
    m_Bytes[0] = static_cast<std::byte>(GetPayloadLength());
    m_Bytes[1] = static_cast<std::byte>(GetPayloadLength() >> CHAR_BIT);
    return m_Bytes;
}
