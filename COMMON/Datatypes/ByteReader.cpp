#include "COMMON/Datatypes/ByteReader.h"

#include "COMMON/Datatypes/Exception.h"

#include <algorithm>

cByteReader::cByteReader(std::span<const std::byte> bytes, CString sourceName)
    : m_Bytes(bytes), m_SourceName(std::move(sourceName))
{
}

CString cByteReader::ReadZString()
{
    const std::string_view rest = AsText(m_Bytes.subspan(m_Position));
    const std::string_view text = rest.substr(0, rest.find('\0'));
    Skip(text.size() + 1);
    return text;
}

uint32_t cByteReader::ReadCount(size_t bytesPerElement)
{
    const auto count = Read<uint32_t>();
    RequireElements(count, bytesPerElement);
    return count;
}

void cByteReader::Seek(size_t position)
{
    if (position > GetSize())
        Fail(CStringFormat("Offset %u lies outside the data", position));
    m_Position = position;
}

void cByteReader::RequireElements(size_t count, size_t bytesPerElement) const
{
    if (count > GetRemaining() / std::max<size_t>(bytesPerElement, 1))
        Fail(CStringFormat("A count of %u does not fit the %u bytes that are left", count, GetRemaining()));
}

void cByteReader::Fail(const CString& detail) const
{
    throw cFileException(m_SourceName, detail);
}

void cByteReader::FailAtEnd() const
{
    Fail("Unexpected end of data");
}
