#include "game/GameLogic/Save/SaveGame.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/Exception.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/Save/ImageReader.h"
#include "game/GameLogic/Save/SaveImage.h"
#include "game/GameLogic/ScriptCommands/GameScriptCommands.h"
#include "game/GameLogic/StoredGroupSets.h"
#include "game/GameLogic/World.h"
#include "game/Script/Script.h"
#include "game/Script/ScriptArchive.h"

#include <optional>

using namespace SaveImage;

namespace
{
/// A host for a script that is read only to see whether it can be: it knows no game objects and shows nothing, and its
/// script is its main script, as the level's is the world's.
class cCheckingScriptHost final : public cScriptHost
{
public:
    cCheckingScriptHost() : cScriptHost(GameScriptCommands()) {}

    CScript* MainScript() override { return &m_Script; }
    bool GroupExists(const CString& /*name*/) override { return false; }
    std::unique_ptr<cSelectCursor> Select(eSelectKind /*kind*/) override { return std::make_unique<cNoCandidates>(); }
    bool IsKeyDown(uint8_t /*code*/) override { return false; }
    void ClearKeyStates() override {}
    void ShowSystemMessage(const CString& /*text*/) override {}

    CScript m_Script{*this};

private:
    struct cNoCandidates final : cSelectCursor
    {
        std::optional<cSelectCandidate> Next() override { return std::nullopt; }
    };
};

/// Walks a member block as LoadMembers reads it, into no product: its size, and each record's length and name number.
/// The class data that follows it is the class's own, and only its class can read it.
void CheckMemberBlock(cByteReader& reader, int nameCount)
{
    const auto blockSize = reader.Read<uint32_t>();
    if (blockSize < sizeof(blockSize))
        reader.Fail("A member block is shorter than its own size field");
    for (cByteReader records = reader.ReadBlock(blockSize - sizeof(blockSize)); !records.IsAtEnd();)
    {
        const auto length = records.Read<uint16_t>();
        if (records.Read<uint16_t>() >= nameCount)
            reader.Fail("A member names a number that the names section lacks");
        records.Skip(length);
    }
}
} // namespace

void cSaveGame::Check(const cGameSection& image, const CString& sourceName) const
{
    const bool full = image.GetType() == MODE_FULL;
    if (!full && image.GetType() != MODE_CAMPAIGN)
        return;
    std::vector<std::byte> uncompressed;
    const cImageReader parsed(SequenceOf(image, uncompressed, sourceName), sourceName, full);
    parsed.RequireKnownVersion();
    // Campaign data and other images of a few sections parse as a full one: a saved game holds its products.
    if (full && !parsed.Has(SECTION_PRODUCTS))
        throw cFileException(sourceName, "it holds no game: it is no saved game");
    // A save of a game whose data had other types of ship, planet or pod cannot come back in this one.
    for (const auto& [classID, savedType] : parsed.m_ProductTypes)
        if (const CString unknown = FindUnknownProductType(classID, savedType); !unknown.IsEmpty())
            parsed.Fail(unknown);
    const cNamesInUse names(parsed.m_Names);
    // Each of the sections that the game cannot do without is read into nothing of the running game. The timer
    // order, the computer player's view, the random channels and the clock need no check: a load that finds one of
    // them damaged plays on without it.
    for (const eSection section :
         {SECTION_CAMPAIGN, SECTION_SCRIPT, SECTION_PRODUCTS, SECTION_MESSAGES, SECTION_GROUP_SETS})
        CheckSection(parsed, section, sourceName);
}

void cSaveGame::CheckSection(const cImageReader& parsed, eSection section, const CString& sourceName) const
{
    if (!parsed.Has(section))
        return;
    const cSectionOwner& owner = m_Owners[section];
    // An owner that gives no check leaves it to its load.
    if (owner.m_Load && !owner.m_Check)
        return;
    cByteReader reader = parsed.Section(section);
    try
    {
        if (owner.m_Check)
            owner.m_Check(reader, parsed.m_Version);
        else if (section == SECTION_SCRIPT)
        {
            cCheckingScriptHost throwaway;
            cScriptArchive::LoadState(throwaway.m_Script, reader, parsed.m_Version);
        }
        else if (section == SECTION_PRODUCTS)
            CheckWorldBlock(reader, parsed);
        else if (section == SECTION_MESSAGES)
            cMessages::Get().Check(reader, parsed.m_Version);
        else if (section == SECTION_GROUP_SETS)
            cStoredGroupSets::Check(reader, parsed.m_Version);
    }
    catch (const cFileException&)
    {
        throw;
    }
    catch (const cException& error)
    {
        throw cFileException(sourceName, CStringFormat("section %d is damaged: %s", section, error.GetText()));
    }
}

void cSaveGame::CheckWorldBlock(cByteReader& reader, const cImageReader& parsed)
{
    // The world's block, whose class data is its identifier alone, and the head of the first product's record.
    // A product's own class data does not say where it ends, so what lies beyond is read only as the products are.
    const int nameCount = parsed.m_Names.GetCount();
    CheckMemberBlock(reader, nameCount);
    if (const int32_t id = reader.Read<int32_t>(); ClassOfEntityID(id) != cWorld::StaticClassID())
        parsed.Fail(CStringFormat("the world has the identifier %x", static_cast<unsigned>(id)));
    if (reader.IsAtEnd())
        return;
    const uint32_t classID = reader.Read<uint32_t>();
    const uint32_t nameNumber = reader.Read<uint32_t>();
    if (nameNumber >= static_cast<uint32_t>(nameCount))
        parsed.Fail(CStringFormat("a product names the type number %u", nameNumber));
    if (const CString unknown = FindUnknownProductType(classID, parsed.m_Names[static_cast<int>(nameNumber)]);
        !unknown.IsEmpty())
        parsed.Fail(unknown);
    CheckMemberBlock(reader, nameCount);
}
