#pragma once

#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

#include <functional>
#include <unordered_map>

/// Makes the binary form of one tree. A tree that would not read back the same throws a cFileException.
class cInfBinaryWriter
{
public:
    /// The name is for errors.
    explicit cInfBinaryWriter(CString fileName, std::function<void()> onItemWritten = {})
        : m_FileName(std::move(fileName)), m_OnItemWritten(std::move(onItemWritten))
    {
    }

    std::vector<std::byte> Write(const cIASection& root) &&;

private:
    void WriteSection(const cIASection& section, int depth);
    void WriteItem(const cIAItem& item);

    /// Enters the string in the table on its first use.
    uint16_t GetStringIndex(std::string_view text);

    CString m_FileName;
    std::function<void()> m_OnItemWritten;
    cByteWriter m_Out;
    std::vector<std::string_view> m_Strings; ///< Views of the tree's own.
    std::unordered_map<std::string_view, uint16_t> m_Indices;
};
