#pragma once

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/InfAnalyzer/InfBinary.h"

/// Reads the binary form of a parameter file and trusts none of it: damage throws a cFileException.
class cInfBinaryReader
{
public:
    /// A value that was read as a number although its kind is neither that nor a string.
    struct cUnknownKind
    {
        size_t m_Position; ///< Of its data.
        uint8_t m_Kind;
    };

    cInfBinaryReader(std::span<const std::byte> bytes, CString fileName);

    /// Appends to whatever the root holds.
    void Read(cIASection& root);

    /// As Read, for an editor: section names keep the blanks at their ends, and the values of unknown kinds are listed.
    std::vector<cUnknownKind> ReadAsStored(cIASection& root);

private:
    void ReadStringTable(cByteReader table);
    void ReadSection(cByteReader& tree, cIASection& section, int depth);
    void ReadValues(cByteReader& tree, cIAItem& item);
    const CString& GetTableString(uint16_t index);
    [[noreturn]] void Fail(const char* fault) const;

    std::span<const std::byte> m_Bytes;
    CString m_FileName;
    std::shared_ptr<const CString> m_SourceName; ///< Of the items, which have no lines.
    std::vector<CString> m_Strings;
    size_t m_TextBytesLeft;
    bool m_AsStored = false;
    std::vector<cUnknownKind> m_UnknownKinds;
};
