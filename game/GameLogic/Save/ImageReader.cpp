#include "game/GameLogic/Save/ImageReader.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/Version.h"
#include "game/GameLogic/Save/SaveImage.h"

using namespace SaveImage;

cSaveGame::cImageReader::cImageReader(std::span<const std::byte> sequence, const CString& sourceName, bool full)
    : m_SourceName(sourceName)
{
    cByteReader reader(sequence, sourceName);
    while (!reader.IsAtEnd())
    {
        const uint32_t type = reader.Read<uint32_t>();
        const uint32_t size = reader.Read<uint32_t>();
        const bool allowed =
            full ? type < SECTION_COUNT : type == SECTION_VERSION || type == SECTION_NAMES || type == SECTION_CAMPAIGN;
        if (!allowed)
            Fail(CStringFormat("Undefined Game Section! (type %u)", type));
        if (m_Present[type])
            Fail(CStringFormat("it holds section %u twice", type));
        const std::span<const std::byte> content = reader.ReadBytes(size);
        m_Sections[type].assign(content.begin(), content.end());
        m_Present[type] = true;
    }
    if (!m_Present[SECTION_VERSION])
        Fail("it has no version");
    ReadVersion();
    ReadNames();
    if (full)
    {
        ReadCounters();
        ReadProductTypes();
    }
}

void cSaveGame::cImageReader::Fail(const CString& detail) const
{
    throw cFileException(m_SourceName, "The saved game is damaged: " + detail);
}

void cSaveGame::cImageReader::RequireKnownVersion() const
{
    if (m_Version > cVersion::SAVE_VERSION)
        throw cFileException(m_SourceName, CStringFormat("the saved game is of version %d, newer than this "
                                                         "program's %d",
                                                         m_Version, cVersion::SAVE_VERSION));
}

void cSaveGame::cImageReader::ReadVersion()
{
    cByteReader reader = Section(SECTION_VERSION);
    m_Version = reader.Read<int32_t>();
    RequireEnd(reader);
}

void cSaveGame::cImageReader::ReadNames()
{
    if (!Has(SECTION_NAMES))
        return;
    cByteReader reader = Section(SECTION_NAMES);
    // Each record takes at least its NUL and its number.
    const uint32_t count = reader.ReadCount(1 + sizeof(uint32_t));
    m_Names.SetSize(static_cast<int>(count));
    std::vector<bool> given(count);
    for (uint32_t record = 0; record < count; ++record)
    {
        CString name = reader.ReadZString();
        const uint32_t number = reader.Read<uint32_t>();
        if (number >= count || given[number])
            Fail(CStringFormat("the name '%s' has the number %u", name, number));
        given[number] = true;
        m_Names[static_cast<int>(number)] = std::move(name);
    }
    RequireEnd(reader);
}

void cSaveGame::cImageReader::ReadCounters()
{
    if (!Has(SECTION_COUNTERS))
        return;
    cByteReader reader = Section(SECTION_COUNTERS);
    m_CounterCount = reader.Read<uint32_t>();
    if (m_CounterCount > PRODUCT_CLASS_COUNT)
        Fail(CStringFormat("it counts identifiers of %u classes", static_cast<unsigned>(m_CounterCount)));
    for (size_t index = 0; index < m_CounterCount; ++index)
        m_Counters[index] = reader.Read<uint32_t>();
    RequireEnd(reader);
}

void cSaveGame::cImageReader::ReadProductTypes()
{
    if (!Has(SECTION_PRODUCT_TYPES))
        return;
    cByteReader reader = Section(SECTION_PRODUCT_TYPES);
    const uint32_t count = reader.ReadCount(2 * sizeof(uint32_t));
    for (uint32_t entry = 0; entry < count; ++entry)
    {
        const uint32_t classID = reader.Read<uint32_t>();
        const uint32_t nameNumber = reader.Read<uint32_t>();
        if (nameNumber >= static_cast<uint32_t>(m_Names.GetCount()))
            Fail(CStringFormat("a product names the type number %u", nameNumber));
        m_ProductTypes.emplace_back(classID, m_Names[static_cast<int>(nameNumber)]);
    }
    RequireEnd(reader);
}

void cSaveGame::cImageReader::RequireEnd(const cByteReader& reader) const
{
    if (!reader.IsAtEnd())
        Fail("a section is longer than its content");
}

std::span<const std::byte> cSaveGame::SequenceOf(const cGameSection& image, std::vector<std::byte>& uncompressed,
                                                 const CString& sourceName)
{
    const std::span<const std::byte> data = image.GetData();
    if (image.GetType() == MODE_FULL && LooksCompressed(data))
    {
        uncompressed = Uncompress(data, sourceName);
        return uncompressed;
    }
    if (data.size() > MAX_IMAGE_SIZE)
        throw cFileException(sourceName, "the saved game is larger than any that the game writes");
    return data;
}
