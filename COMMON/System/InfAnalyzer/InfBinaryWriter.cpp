#include "COMMON/System/InfAnalyzer/InfBinaryWriter.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/InfAnalyzer/InfBinary.h"

std::vector<std::byte> cInfBinaryWriter::Write(const cIASection& root) &&
{
    m_Out.Write(InfBinary::MAGIC);
    const size_t offsetField = m_Out.GetSize();
    m_Out.Write<uint32_t>(0);
    WriteSection(root, 0);

    m_Out.WriteAt<uint32_t>(offsetField, m_Out.GetSize());
    m_Out.Write<uint32_t>(m_Strings.size());
    for (const std::string_view text : m_Strings)
        m_Out.WriteZString(text);
    return m_Out.TakeBytes();
}

void cInfBinaryWriter::WriteSection(const cIASection& section, int depth)
{
    if (depth > cIASection::MAX_DEPTH)
        throw cFileException(m_FileName, "Sections are nested too deeply");

    m_Out.Write<uint32_t>(section.GetItemCount());
    m_Out.Write<uint32_t>(section.GetSectionCount());
    for (const cIAItem& item : section.GetItems())
        WriteItem(item);
    for (const cIASection& child : section.GetSections())
    {
        m_Out.Write(GetStringIndex(child.GetName()));
        WriteSection(child, depth + 1);
    }
}

void cInfBinaryWriter::WriteItem(const cIAItem& item)
{
    if (item.GetValueCount() > InfBinary::MAX_VALUES_PER_ITEM)
        throw cFileException(m_FileName, CStringFormat("Item '%s' has more than %d values", item.GetName(),
                                                       InfBinary::MAX_VALUES_PER_ITEM));

    m_Out.Write(GetStringIndex(item.GetName()));
    m_Out.Write<uint8_t>(item.GetValueCount());
    for (const cIAValue& value : item)
    {
        m_Out.Write(value.IsNumber() ? InfBinary::KIND_NUMBER : InfBinary::KIND_STRING);
        if (value.IsNumber())
            m_Out.Write(value.GetFloat());
        else
            m_Out.Write(GetStringIndex(value.GetString()));
    }
    if (m_OnItemWritten)
        m_OnItemWritten();
}

uint16_t cInfBinaryWriter::GetStringIndex(std::string_view text)
{
    const auto [entry, isNew] = m_Indices.try_emplace(text, m_Strings.size());
    if (!isNew)
        return entry->second;

    if (m_Strings.size() == InfBinary::MAX_STRINGS)
        throw cFileException(m_FileName, CStringFormat("More than %d different strings", InfBinary::MAX_STRINGS));
    if (text.find('\0') != std::string_view::npos)
        throw cFileException(m_FileName, "A string holds a NUL byte");
    m_Strings.push_back(text);
    return entry->second;
}
