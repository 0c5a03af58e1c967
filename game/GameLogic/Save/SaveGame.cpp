#include "game/GameLogic/Save/SaveGame.h"

#include "game/AI/AIManager.h"

#include "COMMON/Factory/Products.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/NameRegistry.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/BaseServer.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/System/File.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "COMMON/System/Version.h"
#include "game/Entities/Core/Entity.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/Save/DesyncState.h"
#include "game/GameLogic/ScriptCommands/GameScriptCommands.h"
#include "game/GameLogic/StoredGroupSets.h"
#include "game/GameLogic/World.h"
#include "game/Script/Script.h"
#include "game/Script/ScriptArchive.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <unordered_set>
#include <zlib.h>

namespace
{
/// Classes that the revival names, by identifier: the holder's tree answers for their families.
constexpr int BULLET_CLASS = 80;
constexpr int HERO_SKILL_CLASS = 101;
constexpr int POD_CLASS = 110;

constexpr int ZLIB_LEVEL = 9;
constexpr const char* BULLETS_PREFIX = "Bullets\\";
constexpr const char* SEPARATOR_LINE =
    "**********************************************************************************\n";

/// The order in which the sections of each image lie.
constexpr cSaveGame::eSection FULL_LAYOUT[] = {
    cSaveGame::SECTION_VERSION,       cSaveGame::SECTION_NAMES,           cSaveGame::SECTION_COUNTERS,
    cSaveGame::SECTION_CAMPAIGN,      cSaveGame::SECTION_SCRIPT,          cSaveGame::SECTION_PRODUCTS,
    cSaveGame::SECTION_MESSAGES,      cSaveGame::SECTION_GROUP_SETS,      cSaveGame::SECTION_TIMER_ORDER,
    cSaveGame::SECTION_COMPUTER_VIEW, cSaveGame::SECTION_RANDOM_CHANNELS, cSaveGame::SECTION_PRODUCT_TYPES,
    cSaveGame::SECTION_GAME_CLOCK};
/// The share of a full save that is done once a section is written, for the loading screen.
constexpr int WRITE_PROGRESS[cSaveGame::SECTION_COUNT] = {10, 20, 30, 40, 50, 55, 65, 75, 80, 82, 84, 84, 84};

/// The simulation's channels; channel 0 is for looks alone and stays this machine's.
constexpr int FIRST_SIMULATION_CHANNEL = 1;
constexpr int LAST_SIMULATION_CHANNEL = cRandom::CHANNEL_COUNT - 1;

constexpr cSaveGame::eSection CAMPAIGN_LAYOUT[] = {cSaveGame::SECTION_VERSION, cSaveGame::SECTION_NAMES,
                                                   cSaveGame::SECTION_CAMPAIGN};

/// In the timer order, the level's main script, whose tick must keep its place among those of the objects.
constexpr int32_t LEVEL_SCRIPT_TIMER_ID = NO_ENTITY_ID - 1;

const cRoot* LevelScript()
{
    const cWorld* world = cWorld::GetIfExists();
    return world ? world->GetMainScript() : nullptr;
}

bool IsWithin(const cProduct& product, int family)
{
    return cProductHolder::Get().IsWithinClass(product.GetClassID(), family);
}

/// A bullet's type is saved in the folder of bullets. One that a game made by its bare name is found by that name.
CString FindSavedType(const CString& saved)
{
    const std::string_view text = saved.View();
    const std::string_view prefix = BULLETS_PREFIX;
    if (text.size() <= prefix.size() || !StringEqualsNoCase(text.substr(0, prefix.size()), prefix) ||
        cBaseServer::Get().Find(saved) || FileExists(cFactory::GetBaseFileName(saved)))
        return saved;
    return CString(text.substr(prefix.size()));
}

/// Whether the type's definition can be had; a type that a save names may be of another game's data.
bool IsKnownType(const CString& typeName)
{
    try
    {
        cFactory::Get().GetBaseByName(typeName);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

/// Whether the products that a save names its class and type for can be had: a product without a type is made by its
/// class, one with a type by its definition. Empty when they can, otherwise what is wrong.
CString FindUnknownProductType(uint32_t classID, const CString& savedType)
{
    const CString typeName = FindSavedType(savedType);
    if (typeName.IsEmpty())
    {
        if (classID >= PRODUCT_CLASS_COUNT || !cFactory::Get().HasCreators(static_cast<int>(classID)))
            return CStringFormat("a product is of the unknown class %u", classID);
        return {};
    }
    if (!IsKnownType(typeName))
        return CStringFormat("a product is of the unknown type '%s'", typeName);
    return {};
}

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

/// Sets the member names for as long as it lives.
class cNamesInUse
{
public:
    explicit cNamesInUse(cNameRegistry& registry) { MemberNameRegistry = &registry; }
    explicit cNamesInUse(const tArray<CString>& list) { MemberNameList = &list; }
    ~cNamesInUse()
    {
        MemberNameRegistry = nullptr;
        MemberNameList = nullptr;
    }

    cNamesInUse(const cNamesInUse&) = delete;
    cNamesInUse& operator=(const cNamesInUse&) = delete;
};

CString TypeNameOf(const cProduct& product)
{
    const cEntity* entity = KindCast<cEntity>(&product);
    if (!entity || !entity->GetBase())
        return {};
    CString name = cFileName(entity->GetBase()->GetName()).GetName();
    return IsWithin(product, BULLET_CLASS) ? BULLETS_PREFIX + name : name;
}

std::vector<std::byte> Compress(std::span<const std::byte> layout)
{
    uLongf size = compressBound(static_cast<uLong>(layout.size()));
    std::vector<std::byte> compressed(size);
    const int status =
        compress2(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(layout.data()),
                  static_cast<uLong>(layout.size()), ZLIB_LEVEL);
    if (status != Z_OK)
        throw cException(CStringFormat("The saved game could not be compressed (zlib status %d)", status));
    compressed.resize(size);
    return compressed;
}

/// Whether the bytes begin as a zlib stream does: a plain sequence of sections begins with the type 0.
bool LooksCompressed(std::span<const std::byte> bytes)
{
    if (bytes.size() < 2)
        return false;
    const auto method = static_cast<unsigned>(bytes[0]);
    const auto flags = static_cast<unsigned>(bytes[1]);
    return (method & 0x0F) == Z_DEFLATED && (method >> 4) <= 7 && (method * 256 + flags) % 31 == 0;
}

/// Inflates at most MAX_IMAGE_SIZE bytes, without trusting any size that the stream claims.
std::vector<std::byte> Uncompress(std::span<const std::byte> bytes, const CString& sourceName)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw cFileException(sourceName, "the saved game cannot be uncompressed");
    stream.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());

    std::vector<std::byte> out;
    int status = Z_OK;
    constexpr size_t CHUNK = 1 << 20;
    while (status == Z_OK)
    {
        if (out.size() >= cSaveGame::MAX_IMAGE_SIZE)
            break;
        const size_t used = out.size();
        out.resize(std::min(used + CHUNK, cSaveGame::MAX_IMAGE_SIZE));
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        stream.avail_out = static_cast<uInt>(out.size() - used);
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(out.size() - stream.avail_out);
    }
    const bool ended = status == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!ended)
    {
        // A stream that has used up its input without its end was cut short; one that filled the limit is too long.
        const bool cutShort = status == Z_BUF_ERROR && stream.avail_in == 0 && out.size() < cSaveGame::MAX_IMAGE_SIZE;
        throw cFileException(sourceName, cutShort ? "the saved game is cut short"
                                         : status == Z_OK || status == Z_BUF_ERROR
                                             ? "the saved game is larger than any that the game writes"
                                             : "the compressed data of the saved game is damaged");
    }
    return out;
}

void AppendToLog(const CString& logName, const CString& text)
{
    std::error_code error;
    const std::filesystem::path directory = Os::LogDirectory();
    std::filesystem::create_directories(directory, error);
    std::ofstream log(directory / logName.Str(), std::ios::app | std::ios::binary);
    log << text.Str();
    if (!log)
        DebugLog.Write("The desync log '%s' could not be written", logName);
}
} // namespace

/// One image, split into its sections and checked before anything is applied.
class cSaveGame::cImageReader
{
public:
    cImageReader(std::span<const std::byte> sequence, const CString& sourceName, bool full) : m_SourceName(sourceName)
    {
        cByteReader reader(sequence, sourceName);
        while (!reader.IsAtEnd())
        {
            const uint32_t type = reader.Read<uint32_t>();
            const uint32_t size = reader.Read<uint32_t>();
            const bool allowed = full ? type < SECTION_COUNT
                                      : type == SECTION_VERSION || type == SECTION_NAMES || type == SECTION_CAMPAIGN;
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

    [[noreturn]] void Fail(const CString& detail) const
    {
        throw cFileException(m_SourceName, "The saved game is damaged: " + detail);
    }

    /// A newer program may have changed what the fields mean: its saves are refused rather than misread.
    void RequireKnownVersion() const
    {
        if (m_Version > cVersion::SAVE_VERSION)
            throw cFileException(m_SourceName, CStringFormat("the saved game is of version %d, newer than this "
                                                             "program's %d",
                                                             m_Version, cVersion::SAVE_VERSION));
    }

    cByteReader Section(eSection type) const { return {m_Sections[type], m_SourceName}; }
    bool Has(eSection type) const { return m_Present[type]; }

    int m_Version = 0;
    tArray<CString> m_Names;
    /// The class and the type name of every kind of product in the products section; empty for a save without them.
    std::vector<std::pair<uint32_t, CString>> m_ProductTypes;
    std::array<uint32_t, PRODUCT_CLASS_COUNT> m_Counters{};
    size_t m_CounterCount = 0;

private:
    void ReadVersion()
    {
        cByteReader reader = Section(SECTION_VERSION);
        m_Version = reader.Read<int32_t>();
        RequireEnd(reader);
    }

    void ReadNames()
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

    void ReadCounters()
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

    void ReadProductTypes()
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

    void RequireEnd(const cByteReader& reader) const
    {
        if (!reader.IsAtEnd())
            Fail("a section is longer than its content");
    }

    CString m_SourceName;
    std::array<std::vector<std::byte>, SECTION_COUNT> m_Sections;
    std::array<bool, SECTION_COUNT> m_Present{};
};

cSaveGame::cSaveGame()
{
    std::error_code ignored;
    std::filesystem::remove(Os::LogDirectory() / "ent.log", ignored);
}

void cSaveGame::SetSectionOwner(eSection section, cSectionOwner owner)
{
    m_Owners.at(section) = std::move(owner);
}

std::vector<std::byte> cSaveGame::WriteSection(eSection section, cProduct* world) const
{
    cByteWriter writer;
    switch (section)
    {
    case SECTION_VERSION:
        writer.Write<int32_t>(cVersion::SAVE_VERSION);
        break;
    case SECTION_COUNTERS:
        writer.Write<uint32_t>(PRODUCT_CLASS_COUNT);
        for (const uint32_t counter : cProductHolder::Get().GetSequenceCounters())
            writer.Write(counter);
        break;
    case SECTION_PRODUCTS:
        WriteProducts(writer, *world);
        break;
    case SECTION_PRODUCT_TYPES:
        WriteProductTypes(writer, *world);
        break;
    case SECTION_TIMER_ORDER:
        WriteTimerOrder(writer);
        break;
    case SECTION_COMPUTER_VIEW:
        cAIManager::Get().SaveView(writer);
        break;
    case SECTION_RANDOM_CHANNELS:
        writer.Write<uint32_t>(LAST_SIMULATION_CHANNEL - FIRST_SIMULATION_CHANNEL + 1);
        for (int channel = FIRST_SIMULATION_CHANNEL; channel <= LAST_SIMULATION_CHANNEL; ++channel)
            writer.Write<int32_t>(RandomGetState(channel));
        break;
    case SECTION_GAME_CLOCK:
        WriteGameClock(writer);
        break;
    case SECTION_NAMES:
        writer.Write<uint32_t>(static_cast<uint32_t>(MemberNameRegistry->GetCount()));
        for (const auto& [name, number] : *MemberNameRegistry)
        {
            writer.WriteZString(name.Str());
            writer.Write<uint32_t>(static_cast<uint32_t>(number));
        }
        break;
    default:
        if (m_Owners[section].m_Save)
            m_Owners[section].m_Save(writer, world);
        else if (section == SECTION_SCRIPT)
            WriteScript(writer, world);
        else if (section == SECTION_GROUP_SETS)
            cStoredGroupSets::Get().Save(writer);
        else if (section == SECTION_MESSAGES)
            cMessages::Get().Save(writer);
        break;
    }
    return writer.TakeBytes();
}

void cSaveGame::WriteScript(cByteWriter& writer, cProduct* world) const
{
    const cWorld* level = KindCast<cWorld>(world);
    if (level && level->GetMainScript())
        cScriptArchive::SaveState(*level->GetMainScript(), writer, m_ScriptCompanion);
}

void cSaveGame::WriteProducts(cByteWriter& writer, cProduct& world) const
{
    world.SaveMembers(writer);
    for (auto walk = cProductHolder::iterator::Begin(ROOT_CLASS_ID); const cProduct* product = walk.Current();
         walk.Next())
    {
        if (product == &world || !product->IsSavedIndependently())
            continue;
        writer.Write<uint32_t>(static_cast<uint32_t>(product->GetClassID()));
        writer.Write<uint32_t>(static_cast<uint32_t>(MemberNameRegistry->GetNumber(TypeNameOf(*product).Str())));
        product->SaveMembers(writer);
    }
}

void cSaveGame::WriteProductTypes(cByteWriter& writer, const cProduct& world)
{
    // The products have registered their type names already; sorted, the list does not depend on the holder's order.
    std::set<std::pair<uint32_t, uint32_t>> kinds;
    for (auto walk = cProductHolder::iterator::Begin(ROOT_CLASS_ID); const cProduct* product = walk.Current();
         walk.Next())
    {
        if (product != &world && product->IsSavedIndependently())
            kinds.emplace(static_cast<uint32_t>(product->GetClassID()),
                          static_cast<uint32_t>(MemberNameRegistry->GetNumber(TypeNameOf(*product).Str())));
    }
    writer.Write<uint32_t>(static_cast<uint32_t>(kinds.size()));
    for (const auto& [classID, nameNumber] : kinds)
    {
        writer.Write(classID);
        writer.Write(nameNumber);
    }
}

std::unique_ptr<cGameSection> cSaveGame::Write(int mode, cProduct* world)
{
    PROFILE_SCOPE("SaveGame", "Write");
    if (mode == MODE_DESYNC_STATE)
        return std::make_unique<cGameSection>(MODE_DESYNC_STATE, cDesyncState::Build());
    if (mode != MODE_FULL && mode != MODE_CAMPAIGN)
        return nullptr;
    if (mode == MODE_FULL && !world)
        throw cException("A full save needs the world");

    cNameRegistry registry;
    const cNamesInUse names(registry);
    // The names section is written last, once every name is registered; it still lies second.
    std::array<std::vector<std::byte>, SECTION_COUNT> contents;
    const std::span<const eSection> layout =
        mode == MODE_FULL ? std::span<const eSection>(FULL_LAYOUT) : std::span<const eSection>(CAMPAIGN_LAYOUT);
    const auto write = [&](eSection section) {
        contents[section] = WriteSection(section, world);
        if (mode == MODE_FULL)
            GameUI().DrawLoadingScreen(WRITE_PROGRESS[section]);
    };
    for (const eSection section : layout)
    {
        if (section != SECTION_NAMES)
            write(section);
    }
    write(SECTION_NAMES);

    cByteWriter sequence;
    for (const eSection section : layout)
    {
        if (contents[section].size() > MAX_IMAGE_SIZE)
            throw cException(CStringFormat("Section %d of the saved game is too large to be written", section));
        sequence.Write<uint32_t>(section);
        sequence.Write<uint32_t>(static_cast<uint32_t>(contents[section].size()));
        sequence.WriteBytes(contents[section]);
    }
    if (sequence.GetSize() > MAX_IMAGE_SIZE)
        throw cException("The game is too large to be saved");

    if (mode == MODE_CAMPAIGN)
        return std::make_unique<cGameSection>(MODE_CAMPAIGN, sequence.TakeBytes());
    GameUI().DrawLoadingScreen(85);
    auto image = std::make_unique<cGameSection>(MODE_FULL, Compress(sequence.GetBytes()));
    cProductHolder::Get().DeleteIDIndex();
    return image;
}

void cSaveGame::Read(const cGameSection& image, cProduct* world, const CString& sourceName)
{
    PROFILE_SCOPE("LS_Full", "Full");
    const bool full = image.GetType() == MODE_FULL;
    if (!full && image.GetType() != MODE_CAMPAIGN)
        return;
    if (full && !world)
        throw cException("A saved game is loaded into a world");

    std::vector<std::byte> uncompressed;
    const cImageReader parsed(SequenceOf(image, uncompressed, sourceName), sourceName, full);
    parsed.RequireKnownVersion();
    const int previousVersion = std::exchange(m_LoadedVersion, parsed.m_Version);
    if (m_LoadedVersion != cVersion::SAVE_VERSION)
    {
        LogWarning("Version of the loaded file differs from the program version.\nUsing this file and program "
                   "together can case unpredictable events!");
    }

    const cNamesInUse names(parsed.m_Names);
    try
    {
        if (full)
            ReadFull(parsed, *world, sourceName);
        else
            LoadOwned(parsed, SECTION_CAMPAIGN, nullptr, sourceName);
    }
    catch (...)
    {
        m_LoadedVersion = previousVersion;
        throw;
    }
}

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

void cSaveGame::LoadOwned(const cImageReader& parsed, eSection section, cProduct* world,
                          const CString& sourceName) const
{
    const cWorld* level = KindCast<cWorld>(world);
    CScript* script = level ? level->GetMainScript() : nullptr;
    const bool owned = static_cast<bool>(m_Owners[section].m_Load);
    const bool isScript = section == SECTION_SCRIPT && !owned;
    const bool isGroupSets = section == SECTION_GROUP_SETS && !owned;
    const bool isMessages = section == SECTION_MESSAGES && !owned;
    if (!parsed.Has(section) || (!owned && !(isScript && script) && !isGroupSets && !isMessages))
        return;
    cByteReader reader = parsed.Section(section);
    try
    {
        if (isScript)
            cScriptArchive::LoadState(*script, reader, m_LoadedVersion, m_ScriptCompanion);
        else if (isGroupSets)
            cStoredGroupSets::Get().Load(reader, m_LoadedVersion);
        else if (isMessages)
            cMessages::Get().Load(reader, m_LoadedVersion);
        else
            m_Owners[section].m_Load(reader, world);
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

std::vector<tProductPtr<>> cSaveGame::ReviveProducts(const cImageReader& parsed, cProduct& world,
                                                     const CString& sourceName) const
{
    std::vector<tProductPtr<>> revived;
    if (!parsed.Has(SECTION_PRODUCTS))
        return revived;

    cByteReader reader = parsed.Section(SECTION_PRODUCTS);
    try
    {
        world.LoadMembers(reader);
        int shownShare = -1;
        while (!reader.IsAtEnd())
        {
            const uint32_t classID = reader.Read<uint32_t>();
            const uint32_t nameNumber = reader.Read<uint32_t>();
            if (nameNumber >= static_cast<uint32_t>(parsed.m_Names.GetCount()))
                parsed.Fail(CStringFormat("a product names the type number %u", nameNumber));
            const CString& savedType = parsed.m_Names[static_cast<int>(nameNumber)];
            if (const CString unknown = FindUnknownProductType(classID, savedType); !unknown.IsEmpty())
                parsed.Fail(unknown);
            const CString typeName = FindSavedType(savedType);
            tProductPtr<> product = cFactory::Get().ReviveProducts(static_cast<int>(classID), typeName, reader);
            if (!product)
                parsed.Fail(CStringFormat("a product of class %u cannot be made", classID));
            revived.push_back(std::move(product));

            const int share = static_cast<int>(reader.GetPosition() * 25 / reader.GetSize());
            if (share != shownShare)
                GameUI().DrawLoadingScreen(45 + (shownShare = share));
        }
    }
    catch (const cFileException&)
    {
        throw;
    }
    catch (const cException& error)
    {
        throw cFileException(sourceName, "The saved game is damaged: " + error.GetText());
    }
    return revived;
}

void cSaveGame::ReadFull(const cImageReader& parsed, cProduct& world, const CString& sourceName)
{
    m_LoadedTimerOrder.clear();
    cProductHolder& holder = cProductHolder::Get();
    holder.CreateIDIndex();
    const auto formerCounters = holder.GetSequenceCounters();
    std::vector<tProductPtr<>> revived;
    try
    {
        revived = ReviveProducts(parsed, world, sourceName);
        for (size_t index = 0; index < parsed.m_CounterCount; ++index)
            holder.GetSequenceCounters()[index] = parsed.m_Counters[index];
        LoadOwned(parsed, SECTION_CAMPAIGN, &world, sourceName);
        LoadOwned(parsed, SECTION_SCRIPT, &world, sourceName);
    }
    catch (...)
    {
        // Those that their owners revived (a group's controller, a ship's pods) are in the index too.
        holder.AbandonIndexedProducts();
        revived.clear();
        holder.GetSequenceCounters() = formerCounters;
        throw;
    }

    // The products start on the clock of the saved game, so that its channels fall due for them as they would have
    // in the unbroken game. An image without it plays on from the clock as it stands.
    if (const std::optional<cTimerServer::cClock> clock = ReadGameClock(parsed, sourceName))
        GameTimerServer().SetClock(*clock);

    // From here on the products are the game's: they leave only through DeleteSelf. Those that their owners revived
    // (pods, the computer player's fleets) were filed in the owners' order; the unbroken game walks them, starts them
    // and hashes them in the order in which it made them.
    holder.SortBySequence();
    std::vector<cProduct*> loaded = InHolderOrder(world, revived);
    for (tProductPtr<>& product : revived)
        product.release();
    StartLoadedProducts(loaded, parsed, sourceName);

    LoadOwned(parsed, SECTION_MESSAGES, &world, sourceName);
    LoadOwned(parsed, SECTION_GROUP_SETS, &world, sourceName);
    if (parsed.Has(SECTION_TIMER_ORDER))
    {
        // The game is whole without it: a damaged order only leaves the callbacks in the order of starting.
        cByteReader reader = parsed.Section(SECTION_TIMER_ORDER);
        try
        {
            ReadTimerOrder(reader);
        }
        catch (const cException& error)
        {
            DebugLog.Write("The timer order of '%s' is damaged: %s", sourceName, error.GetText());
        }
    }
    ReadRandomStates(parsed, sourceName);
}

void cSaveGame::ReadRandomStates(const cImageReader& parsed, const CString& sourceName)
{
    m_LoadedRandomStates.clear();
    if (!parsed.Has(SECTION_RANDOM_CHANNELS))
        return;
    cByteReader reader = parsed.Section(SECTION_RANDOM_CHANNELS);
    try
    {
        const uint32_t count = reader.ReadCount(sizeof(int32_t));
        std::vector<int32_t> states = reader.ReadArray<int32_t>(count);
        if (count != LAST_SIMULATION_CHANNEL - FIRST_SIMULATION_CHANNEL + 1 || !reader.IsAtEnd())
            throw cException(CStringFormat("it holds %u channels", static_cast<unsigned>(count)));
        m_LoadedRandomStates = std::move(states);
    }
    catch (const cException& error)
    {
        // The game is whole without them; its channels then go on from where this machine's stood.
        DebugLog.Write("The random channels of '%s' are damaged: %s", sourceName, error.GetText());
    }
    RestoreLoadedRandomStates();
}

bool cSaveGame::RestoreLoadedRandomStates() const
{
    if (m_LoadedRandomStates.empty())
        return false;
    for (int channel = FIRST_SIMULATION_CHANNEL; channel <= LAST_SIMULATION_CHANNEL; ++channel)
        RandomSetState(channel, m_LoadedRandomStates[static_cast<size_t>(channel - FIRST_SIMULATION_CHANNEL)]);
    return true;
}

void cSaveGame::WriteGameClock(cByteWriter& writer)
{
    const cTimerServer::cClock clock = GameTimerServer().GetClock();
    writer.Write<int32_t>(clock.m_Time);
    writer.Write<uint32_t>(static_cast<uint32_t>(clock.m_Channels.size()));
    for (const cTimerServer::cClock::cChannelDue& channel : clock.m_Channels)
    {
        writer.Write<int32_t>(channel.m_Channel);
        writer.Write<int32_t>(channel.m_Due);
        writer.Write<int32_t>(channel.m_PreviousDue);
    }
}

std::optional<cTimerServer::cClock> cSaveGame::ReadGameClock(const cImageReader& parsed, const CString& sourceName)
{
    constexpr size_t CHANNEL_BYTES = 3 * sizeof(int32_t);
    if (!parsed.Has(SECTION_GAME_CLOCK))
        return std::nullopt;
    cByteReader reader = parsed.Section(SECTION_GAME_CLOCK);
    try
    {
        cTimerServer::cClock clock;
        clock.m_Time = reader.Read<int32_t>();
        clock.m_Channels.resize(reader.ReadCount(CHANNEL_BYTES));
        for (cTimerServer::cClock::cChannelDue& channel : clock.m_Channels)
        {
            channel.m_Channel = reader.Read<int32_t>();
            channel.m_Due = reader.Read<int32_t>();
            channel.m_PreviousDue = reader.Read<int32_t>();
        }
        if (!reader.IsAtEnd())
            throw cException("it is longer than its content");
        cTimerServer::CheckClock(clock);
        return clock;
    }
    catch (const cException& error)
    {
        // The game is whole without it; it then plays on from the clock as it stands.
        DebugLog.Write("The game clock of '%s' is damaged: %s", sourceName, error.GetText());
        return std::nullopt;
    }
}

void cSaveGame::WriteTimerOrder(cByteWriter& writer)
{
    const cGame* game = cGame::GetIfExists();
    const cRoot* script = LevelScript();
    std::vector<std::pair<int, std::vector<int32_t>>> channels;
    for (int channel = 0; channel < TIMER_CHANNEL_COUNT; ++channel)
    {
        std::vector<int32_t> ids;
        for (const cRoot* target : GameTimerServer().GetChannelOrder(channel))
        {
            if (const cProduct* product = KindCast<cProduct>(target))
                ids.push_back(product->GetID());
            else if (target && target == game)
                ids.push_back(NO_ENTITY_ID);
            else if (target && target == script)
                ids.push_back(LEVEL_SCRIPT_TIMER_ID);
        }
        if (!ids.empty())
            channels.emplace_back(channel, std::move(ids));
    }
    writer.Write<uint32_t>(static_cast<uint32_t>(channels.size()));
    for (const auto& [channel, ids] : channels)
    {
        writer.Write<uint32_t>(static_cast<uint32_t>(channel));
        writer.Write<uint32_t>(static_cast<uint32_t>(ids.size()));
        for (const int32_t id : ids)
            writer.Write(id);
    }
}

void cSaveGame::ReadTimerOrder(cByteReader& reader)
{
    constexpr size_t CHANNEL_HEAD_BYTES = 2 * sizeof(uint32_t);
    std::vector<std::pair<int, std::vector<int32_t>>> channels;
    const uint32_t count = reader.ReadCount(CHANNEL_HEAD_BYTES);
    for (uint32_t k = 0; k < count; ++k)
    {
        const uint32_t channel = reader.Read<uint32_t>();
        if (channel >= static_cast<uint32_t>(TIMER_CHANNEL_COUNT))
            throw cException(CStringFormat("it orders the unknown timer channel %u", static_cast<unsigned>(channel)));
        const uint32_t entries = reader.ReadCount(sizeof(int32_t));
        channels.emplace_back(static_cast<int>(channel), reader.ReadArray<int32_t>(entries));
    }
    if (!reader.IsAtEnd())
        throw cException("it is longer than its content");
    // Only a whole order is applied.
    m_LoadedTimerOrder = std::move(channels);
    ApplyTimerOrder();
}

void cSaveGame::ApplyTimerOrder() const
{
    const cGame* game = cGame::GetIfExists();
    const cRoot* script = LevelScript();
    for (const auto& [channel, ids] : m_LoadedTimerOrder)
    {
        std::vector<const cRoot*> order;
        order.reserve(ids.size());
        for (const int32_t id : ids)
        {
            // A product that is gone leaves no place; the others keep their order.
            if (id == NO_ENTITY_ID)
            {
                if (game)
                    order.push_back(game);
            }
            else if (id == LEVEL_SCRIPT_TIMER_ID)
            {
                if (script)
                    order.push_back(script);
            }
            else if (const cProduct* product = FindProductByID<cProduct>(id))
                order.push_back(product);
        }
        GameTimerServer().SetChannelOrder(channel, order);
    }
}

std::vector<cProduct*> cSaveGame::InHolderOrder(cProduct& world, const std::vector<tProductPtr<>>& revived)
{
    std::unordered_set<const cProduct*> members{&world}; // only asked, never walked
    for (const tProductPtr<>& product : revived)
        members.insert(product.get());
    std::vector<cProduct*> ordered;
    for (auto walk = cProductHolder::iterator::Begin(ROOT_CLASS_ID); cProduct* product = walk.Current(); walk.Next())
    {
        if (members.contains(product))
            ordered.push_back(product);
    }
    return ordered;
}

void cSaveGame::StartLoadedProducts(const std::vector<cProduct*>& loaded, const cImageReader& parsed,
                                    const CString& sourceName) const
{
    for (cProduct* product : loaded)
    {
        if (!IsWithin(*product, HERO_SKILL_CLASS))
            product->ResolvePointerMembers();
    }
    GameUI().DrawLoadingScreen(75);

    for (cProduct* product : loaded)
    {
        if (cEntity* entity = KindCast<cEntity>(product))
            entity->ResolveReferences();
    }
    // The computer player's lists hold pointers, which are built again from the loaded products before any starts.
    cAIManager::Get().Rebuild();
    if (parsed.Has(SECTION_COMPUTER_VIEW))
    {
        // The game is whole without it: damaged, it only leaves the lists as the rebuild made them.
        cByteReader reader = parsed.Section(SECTION_COMPUTER_VIEW);
        try
        {
            cAIManager::Get().LoadView(reader);
        }
        catch (const cException& error)
        {
            DebugLog.Write("The computer player's view of '%s' is damaged: %s", sourceName, error.GetText());
        }
    }
    GameUI().DrawLoadingScreen(85);

    // Pods start after every other product, so that what carries them is ready. A start may end other loaded
    // products (a weapon that takes its numbers again clears its shots in flight), so each is looked up again.
    std::vector<int> ids;
    ids.reserve(loaded.size());
    for (const cProduct* product : loaded)
        ids.push_back(product->GetID());
    for (const bool pods : {false, true})
        for (const int id : ids)
            if (cProduct* product = FindProductByID<cProduct>(id); product && IsWithin(*product, POD_CLASS) == pods)
                product->Startup();
    GameUI().DrawLoadingScreen(100);
    for (const int id : ids)
        if (cProduct* product = FindProductByID<cProduct>(id))
            product->FinishCreation();
}

void cSaveGame::SaveToFile(const CString& fileName, cProduct* world)
{
    const std::unique_ptr<cGameSection> image = Write(MODE_FULL, world);
    cFile::SaveWhole(fileName, image->GetData());
}

void cSaveGame::SaveCampaignFile(const CString& fileName)
{
    const std::unique_ptr<cGameSection> image = Write(MODE_CAMPAIGN, nullptr);
    cFile::SaveWhole(fileName, image->GetData());
}

namespace
{
cGameSection LoadBounded(const CString& fileName, cSaveGame::eMode mode)
{
    cFile file(fileName, cFile::READ);
    const int64_t length = file.GetLength();
    if (length <= 0 || static_cast<uint64_t>(length) > cSaveGame::MAX_IMAGE_SIZE)
        throw cFileException(fileName, "the file is empty, or larger than any saved game");
    const cByteBuffer bytes = file.ReadBytes(static_cast<size_t>(length));
    return {mode, std::span<const std::byte>(bytes)};
}
} // namespace

void cSaveGame::LoadFromFile(const CString& fileName, cProduct* world)
{
    Read(LoadBounded(fileName, MODE_FULL), world, fileName);
}

void cSaveGame::LoadCampaignFile(const CString& fileName)
{
    Read(LoadBounded(fileName, MODE_CAMPAIGN), nullptr, fileName);
}

bool cSaveGame::CompareDesyncStates(const cGameSection* mine, const cGameSection* other, const CString& logName)
{
    if (!mine || !other || !cDesyncState::IsWellFormed(mine->GetData()) ||
        !cDesyncState::IsWellFormed(other->GetData()))
    {
        DebugLog.Write("Desync checker error");
        return true;
    }
    CString report = CString(SEPARATOR_LINE) + SEPARATOR_LINE;
    const bool agree = cDesyncState::Compare(mine->GetData(), other->GetData(), report);
    // States that agree would only add separators, which buried the differences in a long game.
    if (!agree)
        AppendToLog(logName, report);
    return agree;
}
