#pragma once

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/InfAnalyzer/InfBinary.h"

/// Reads the binary form of a parameter file and trusts none of it: damage throws a cFileException.
class cInfBinaryReader
{
public:
    cInfBinaryReader(std::span<const std::byte> bytes, CString fileName);

    /// Appends to whatever the root holds.
    void Read(cIASection& root);

private:
    void ReadStringTable(cByteReader table);
    void ReadSection(cByteReader& tree, cIASection& section, int depth);
    void ReadValues(cByteReader& tree, cIAItem& item);
    const CString& GetTableString(uint16_t index);
    [[noreturn]] void Fail(const char* fault) const;

    std::span<const std::byte> m_Bytes;
    CString m_FileName;
    std::vector<CString> m_Strings;
    size_t m_TextBytesLeft;
};
