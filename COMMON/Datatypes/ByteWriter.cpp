#include "COMMON/Datatypes/ByteWriter.h"

#include "COMMON/Datatypes/Exception.h"

#include <algorithm>

void cByteWriter::WriteZString(std::string_view text)
{
    WriteBytes(text.substr(0, text.find('\0')));
    Write('\0');
}

void cByteWriter::WriteBytes(std::span<const std::byte> bytes)
{
    m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
}

void cByteWriter::Overwrite(size_t position, std::span<const std::byte> bytes)
{
    if (position > GetSize() || bytes.size() > GetSize() - position)
        throw cException("Overwriting bytes that were never written");
    std::ranges::copy(bytes, m_Bytes.data() + position);
}
