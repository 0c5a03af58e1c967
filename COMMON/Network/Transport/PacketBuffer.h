#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

/// One outgoing packet under construction, with room in front for the length that makes it a record.
class cPacketBuffer
{
public:
    static constexpr size_t HEADER_SIZE = sizeof(uint16_t);
    static constexpr size_t MAX_PAYLOAD_LENGTH = UINT16_MAX;

    cPacketBuffer();

    void Append(std::span<const std::byte> bytes);

    /// Overwrites the payload from an offset on, and lengthens it if need be.
    void WriteAt(std::span<const std::byte> bytes, size_t offset);

    void Clear() { m_Bytes.resize(HEADER_SIZE); }
    bool IsEmpty() const { return GetPayloadLength() == 0; }

    std::span<const std::byte> GetPayload() const { return std::span(m_Bytes).subspan(HEADER_SIZE); }
    size_t GetPayloadLength() const { return m_Bytes.size() - HEADER_SIZE; }

    /// Fills in the length and returns it together with the payload.
    std::span<const std::byte> MakeRecord();

private:
    std::vector<std::byte> m_Bytes;
};
