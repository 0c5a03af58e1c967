#pragma once

#include "COMMON/Network/Transport/SocketUser.h"

#include <functional>
#include <vector>

namespace Network
{
/// Splits bytes that arrive in any pieces into records: each a little-endian length and that many bytes.
class cRecordParser
{
public:
    /// A length is of two bytes or of four. The default reads session packets.
    explicit cRecordParser(size_t lengthSize = sizeof(uint16_t), size_t maxLength = UINT16_MAX);

    /// Passes on every record that the bytes complete, and keeps the rest for the next call.
    /// False once a record has announced more than the maximum: the stream is then of no more use.
    bool ParseRecords(cBytes bytes, const std::function<void(cBytes)>& onRecord);

private:
    size_t ReadLength(cBytes bytes) const;

    size_t m_LengthSize;
    size_t m_MaxLength;
    std::vector<std::byte> m_Unfinished;
};
} // namespace Network
