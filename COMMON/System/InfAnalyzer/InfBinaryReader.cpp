#include "COMMON/System/InfAnalyzer/InfBinaryReader.h"

#include "COMMON/Datatypes/Exception.h"

namespace
{
constexpr size_t SMALLEST_ITEM = 3;
constexpr size_t SMALLEST_CHILD = 10;

// Two bytes of a file copy a whole string, so a small file could ask for any amount of memory.
constexpr size_t BASE_TEXT_BYTES = 64 << 20;
constexpr size_t TEXT_BYTES_PER_FILE_BYTE = 64;
} // namespace

cInfBinaryReader::cInfBinaryReader(std::span<const std::byte> bytes, CString fileName)
    : m_Bytes(bytes),
      m_FileName(std::move(fileName)),
      m_SourceName(std::make_shared<const CString>(m_FileName)),
      m_TextBytesLeft(BASE_TEXT_BYTES + TEXT_BYTES_PER_FILE_BYTE * bytes.size())
{
}

void cInfBinaryReader::Read(cIASection& root)
{
    cByteReader tree(m_Bytes, m_FileName);
    if (tree.Read<uint32_t>() != InfBinary::MAGIC)
        Fail("Not a binary parameter file");

    const uint32_t tableOffset = tree.Read<uint32_t>();
    if (tableOffset < InfBinary::HEADER_SIZE || tableOffset > m_Bytes.size())
        Fail("The string table lies outside the file");

    ReadStringTable(cByteReader(m_Bytes.subspan(tableOffset), m_FileName));
    ReadSection(tree, root, 0);
}

std::vector<cInfBinaryReader::cUnknownKind> cInfBinaryReader::ReadAsStored(cIASection& root)
{
    m_AsStored = true;
    Read(root);
    return std::move(m_UnknownKinds);
}

void cInfBinaryReader::ReadStringTable(cByteReader table)
{
    const uint32_t count = table.ReadCount(1);
    if (count > InfBinary::MAX_STRINGS)
        Fail("Too many strings");

    m_Strings.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        m_Strings.push_back(table.ReadZString());
}

void cInfBinaryReader::ReadSection(cByteReader& tree, cIASection& section, int depth)
{
    if (depth > cIASection::MAX_DEPTH)
        Fail("Sections are nested too deeply");

    const uint32_t itemCount = tree.ReadCount(SMALLEST_ITEM);
    const uint32_t childCount = tree.ReadCount(SMALLEST_CHILD);

    section.GetItems().Reserve(itemCount);
    for (uint32_t i = 0; i < itemCount; ++i)
    {
        cIAItem& item = section.AddItem(GetTableString(tree.Read<uint16_t>()));
        item.SetPlace(m_SourceName, 0);
        ReadValues(tree, item);
    }
    for (uint32_t i = 0; i < childCount; ++i)
    {
        const CString& name = GetTableString(tree.Read<uint16_t>());
        ReadSection(tree, m_AsStored ? section.AddUntrimmedSection(name) : section.AddSection(name), depth + 1);
    }
}

void cInfBinaryReader::ReadValues(cByteReader& tree, cIAItem& item)
{
    const int count = tree.Read<uint8_t>();
    item.GetValues().reserve(count);
    for (int i = 0; i < count; ++i)
    {
        const auto kind = tree.Read<uint8_t>();
        if (m_AsStored && kind > InfBinary::KIND_NUMBER)
            m_UnknownKinds.push_back({tree.GetPosition(), kind});

        if (kind == InfBinary::KIND_STRING)
            item.AddValue(GetTableString(tree.Read<uint16_t>()));
        else
            item.AddValue(tree.Read<float>());
    }
}

const CString& cInfBinaryReader::GetTableString(uint16_t index)
{
    if (index >= m_Strings.size())
        Fail("A string index lies outside the table");

    const size_t length = m_Strings[index].GetLength();
    if (length > m_TextBytesLeft)
        Fail("The strings add up to too much text");
    m_TextBytesLeft -= length;
    return m_Strings[index];
}

void cInfBinaryReader::Fail(const char* fault) const
{
    throw cFileException(m_FileName, fault);
}
