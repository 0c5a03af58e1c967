#pragma once

#include "COMMON/Datatypes/Array.h"
#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Factory/EntityID.h"
#include "game/GameLogic/Save/SaveGame.h"

#include <array>
#include <span>
#include <utility>
#include <vector>

/// One image, split into its sections and checked before anything is applied: its sections are whole, and its
/// version, names, counters and product types read. Throws cFileException naming the source.
class cSaveGame::cImageReader
{
public:
    cImageReader(std::span<const std::byte> sequence, const CString& sourceName, bool full);

    [[noreturn]] void Fail(const CString& detail) const;

    /// A newer program may have changed what the fields mean: its saves are refused rather than misread.
    void RequireKnownVersion() const;

    cByteReader Section(eSection type) const { return {m_Sections[type], m_SourceName}; }
    bool Has(eSection type) const { return m_Present[type]; }
    const CString& GetSourceName() const { return m_SourceName; }

    int m_Version = 0;
    tArray<CString> m_Names;
    /// The class and the type name of every kind of product in the products section; empty for a save without them.
    std::vector<std::pair<uint32_t, CString>> m_ProductTypes;
    std::array<uint32_t, PRODUCT_CLASS_COUNT> m_Counters{};
    size_t m_CounterCount = 0;

private:
    void ReadVersion();
    void ReadNames();
    void ReadCounters();
    void ReadProductTypes();
    void RequireEnd(const cByteReader& reader) const;

    CString m_SourceName;
    std::array<std::vector<std::byte>, SECTION_COUNT> m_Sections;
    std::array<bool, SECTION_COUNT> m_Present{};
};
