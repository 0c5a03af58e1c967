#include "COMMON/Network/Transport/RecordParser.h"

#include "COMMON/Datatypes/ByteReader.h"

namespace Network
{
cRecordParser::cRecordParser(size_t lengthSize, size_t maxLength) : m_LengthSize(lengthSize), m_MaxLength(maxLength) {}

bool cRecordParser::ParseRecords(cBytes bytes, const std::function<void(cBytes)>& onRecord)
{
    const bool continuesRecord = !m_Unfinished.empty();
    if (continuesRecord)
    {
        m_Unfinished.insert(m_Unfinished.end(), bytes.begin(), bytes.end());
        bytes = m_Unfinished;
    }

    while (bytes.size() >= m_LengthSize)
    {
        const size_t length = ReadLength(bytes);
        if (length > m_MaxLength || bytes.size() - m_LengthSize < length)
            break;
        onRecord(bytes.subspan(m_LengthSize, length));
        bytes = bytes.subspan(m_LengthSize + length);
    }

    if (continuesRecord)
        m_Unfinished.erase(m_Unfinished.begin(), m_Unfinished.end() - std::ssize(bytes));
    else
        m_Unfinished.assign(bytes.begin(), bytes.end());
    return m_Unfinished.size() < m_LengthSize || ReadLength(m_Unfinished) <= m_MaxLength;
}

size_t cRecordParser::ReadLength(cBytes bytes) const
{
    cByteReader reader(bytes, "a record");
    return m_LengthSize == sizeof(uint16_t) ? reader.Read<uint16_t>() : reader.Read<uint32_t>();
}
} // namespace Network
