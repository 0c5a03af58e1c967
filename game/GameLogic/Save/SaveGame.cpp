#include "game/GameLogic/Save/SaveGame.h"

#include "game/AI/AIManager.h"

#include "COMMON/Factory/Products.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/NameRegistry.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/System/File.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "COMMON/System/Version.h"
#include "game/Entities/Core/Entity.h"
#include "game/EntityAssistantClasses/HeroSkill.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/Save/DesyncState.h"
#include "game/GameLogic/Save/ImageReader.h"
#include "game/GameLogic/Save/SaveImage.h"
#include "game/GameLogic/StoredGroupSets.h"
#include "game/GameLogic/World.h"
#include "game/Script/Script.h"
#include "game/Script/ScriptArchive.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <unordered_set>

using namespace SaveImage;

namespace
{
/// Classes that the revival names, by identifier: the holder's tree answers for their families.
constexpr int HERO_SKILL_CLASS = 101;
constexpr int POD_CLASS = 110;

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

constexpr cSaveGame::eSection CAMPAIGN_LAYOUT[] = {cSaveGame::SECTION_VERSION, cSaveGame::SECTION_NAMES,
                                                   cSaveGame::SECTION_CAMPAIGN};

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
        WriteRandomStates(writer);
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
        cScriptArchive::SaveState(*level->GetMainScript(), writer);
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

void cSaveGame::WarnOfVersion() const
{
    if (m_LoadedVersion != cVersion::SAVE_VERSION)
    {
        LogWarning("Version of the loaded file differs from the program version.\nUsing this file and program "
                   "together can case unpredictable events!");
    }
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
    WarnOfVersion();

    const cNamesInUse names(parsed.m_Names);
    try
    {
        if (full)
            ReadFull(parsed, *world, sourceName, nullptr);
        else
            LoadOwned(parsed, SECTION_CAMPAIGN, nullptr, sourceName);
    }
    catch (...)
    {
        m_LoadedVersion = previousVersion;
        throw;
    }
}

/// A full save whose products are revived beside the running game: set aside from the holder, with the identifier
/// index that holds them, until that game has ended.
struct cSaveGame::cRevival
{
    std::unique_ptr<cImageReader> m_Parsed;
    CString m_SourceName;
    std::vector<tProductPtr<>> m_Products;
    std::vector<cProduct*> m_SetAside;
    std::unique_ptr<cProductIndex> m_Index;
};

namespace
{
std::vector<int32_t> RandomStates()
{
    std::vector<int32_t> states;
    for (int channel = 0; channel < cRandom::CHANNEL_COUNT; ++channel)
        states.push_back(RandomGetState(channel));
    return states;
}

void RestoreRandomStates(const std::vector<int32_t>& states)
{
    for (int channel = 0; channel < cRandom::CHANNEL_COUNT; ++channel)
        RandomSetState(channel, states[static_cast<size_t>(channel)]);
}

/// What of the running game a revival beside it takes aside, and puts back as it was when it goes.
class cRunningGameKept
{
public:
    cRunningGameKept(int& loadedVersion, int revivedVersion)
        : m_Index(cProductHolder::Get().TakeIDIndex()),
          m_Counters(cProductHolder::Get().GetSequenceCounters()),
          m_Random(RandomStates()),
          m_LoadedVersion(loadedVersion),
          m_RunningVersion(std::exchange(loadedVersion, revivedVersion))
    {
    }
    ~cRunningGameKept()
    {
        RestoreRandomStates(m_Random);
        cProductHolder::Get().PutIDIndex(std::move(m_Index));
        cProductHolder::Get().GetSequenceCounters() = m_Counters;
        m_LoadedVersion = m_RunningVersion;
    }
    cRunningGameKept(const cRunningGameKept&) = delete;
    cRunningGameKept& operator=(const cRunningGameKept&) = delete;

private:
    std::unique_ptr<cProductIndex> m_Index;
    std::array<uint32_t, PRODUCT_CLASS_COUNT> m_Counters;
    std::vector<int32_t> m_Random;
    int& m_LoadedVersion;
    int m_RunningVersion;
};

/// Of a load that failed: its products go as unfinished ones, those that its products filed but the world was to own
/// (a solar system's camera) too. The world that it read into stays its owner's.
void AbandonRevived(std::vector<tProductPtr<>>& revived, const cProduct* world = nullptr)
{
    cProductHolder& holder = cProductHolder::Get();
    std::vector<int> entities;
    for (const cProduct* product : holder.AbandonIndexedProducts())
        if (product != world && KindCast<cEntity>(product))
            entities.push_back(product->GetID());
    revived.clear();
    // Other products that came meanwhile are the rules', made as they were first asked for, such as hero skills:
    // those that the revived ones did not take with them.
    for (const int id : entities)
        if (cEntity* entity = KindCast<cEntity>(holder.SearchIDIndex(id)))
            entity->DeleteSelf();
}
} // namespace

cSaveGame::~cSaveGame()
{
    if (cProductHolder::GetIfExists())
        DiscardRevived();
}

void cSaveGame::CheckAndRevive(const cGameSection& image, const CString& sourceName)
{
    DiscardRevived();
    if (image.GetType() != MODE_FULL)
        throw cException("Only a full save is revived beside the running game");
    auto revival = std::make_unique<cRevival>();
    revival->m_SourceName = sourceName;
    {
        std::vector<std::byte> uncompressed;
        revival->m_Parsed =
            std::make_unique<cImageReader>(SequenceOf(image, uncompressed, sourceName), sourceName, true);
    }
    const cImageReader& parsed = *revival->m_Parsed;
    CheckParsed(parsed, true, sourceName);

    // The running game keeps its index, its counters, its random channels, from which products draw as they are
    // made, and its loaded version, whatever comes of the revival; the revived products are filed in an index of
    // their own.
    const cRunningGameKept kept(m_LoadedVersion, parsed.m_Version);
    // The hero skills are products that their server makes when first asked for, and would otherwise be taken for
    // the load's.
    cHeroSkillServer::Get().Load();
    cProductHolder& holder = cProductHolder::Get();
    holder.CreateIDIndex();
    try
    {
        const cNamesInUse names(parsed.m_Names);
        ReviveProducts(parsed, nullptr, sourceName, revival->m_Products);
        CheckRevived(parsed);
    }
    catch (...)
    {
        AbandonRevived(revival->m_Products);
        throw;
    }
    revival->m_SetAside = holder.SetAsideIndexed();
    revival->m_Index = holder.TakeIDIndex();
    m_Revival = std::move(revival);
}

void cSaveGame::ReadRevived(cProduct* world)
{
    if (!m_Revival || !world)
        throw cException("There is no revived game to read, or no world to read it into");
    const std::unique_ptr<cRevival> revival = std::move(m_Revival);
    const cImageReader& parsed = *revival->m_Parsed;
    const int previousVersion = std::exchange(m_LoadedVersion, parsed.m_Version);
    WarnOfVersion();
    const cNamesInUse names(parsed.m_Names);
    try
    {
        ReadFull(parsed, *world, revival->m_SourceName, revival.get());
    }
    catch (...)
    {
        m_LoadedVersion = previousVersion;
        throw;
    }
}

void cSaveGame::DiscardRevived()
{
    if (!m_Revival)
        return;
    const std::unique_ptr<cRevival> revival = std::move(m_Revival);
    // Filed again, so that each leaves the holder as it goes, as an unfinished one.
    cProductHolder& holder = cProductHolder::Get();
    std::unique_ptr<cProductIndex> runningIndex = holder.TakeIDIndex();
    holder.FileAgain(revival->m_SetAside);
    holder.PutIDIndex(std::move(revival->m_Index));
    AbandonRevived(revival->m_Products);
    holder.PutIDIndex(std::move(runningIndex));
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

void cSaveGame::ReviveProducts(const cImageReader& parsed, cProduct* world, const CString& sourceName,
                               std::vector<tProductPtr<>>& revived) const
{
    if (!parsed.Has(SECTION_PRODUCTS))
        return;

    cByteReader reader = parsed.Section(SECTION_PRODUCTS);
    try
    {
        // The world's block holds its members and its identifier alone.
        if (world)
            world->LoadMembers(reader);
        else
        {
            SkipMemberBlock(reader, parsed.m_Names.GetCount());
            reader.Read<int32_t>();
        }
        int shownShare = -1;
        // Links name their products by identifier: of two records with one, every link would reach the first, and
        // what frees the products of the level would free that one twice and leave the other.
        std::unordered_set<int> identifiers; // only asked, never walked
        while (!reader.IsAtEnd())
        {
            const uint32_t classID = reader.Read<uint32_t>();
            const uint32_t nameNumber = reader.Read<uint32_t>();
            if (nameNumber >= static_cast<uint32_t>(parsed.m_Names.GetCount()))
                parsed.Fail(CStringFormat("a product names the type number %u", nameNumber));
            const CString& savedType = parsed.m_Names[static_cast<int>(nameNumber)];
            if (const CString unknown = FindUnknownProductType(classID, savedType, sourceName); !unknown.IsEmpty())
                parsed.Fail(unknown);
            const CString typeName = FindSavedType(savedType);
            tProductPtr<> product = cFactory::Get().ReviveProducts(static_cast<int>(classID), typeName, reader);
            if (!product)
                parsed.Fail(CStringFormat("a product of class %u cannot be made", classID));
            const int identifier = product->GetID();
            revived.push_back(std::move(product));
            if (identifier != NO_ENTITY_ID && !identifiers.insert(identifier).second)
                parsed.Fail(CStringFormat("two products have the identifier %d", identifier));

            const int share = static_cast<int>(reader.GetPosition() * 25 / reader.GetSize());
            if (share != shownShare)
                GameUI().DrawLoadingScreen(45 + (shownShare = share));
        }
    }
    catch (const cFileException& fault)
    {
        ThrowAsTheSaves(fault, sourceName);
    }
    catch (const cException& error)
    {
        throw cFileException(sourceName, "The saved game is damaged: " + error.GetText());
    }
}

void cSaveGame::LoadWorldBlock(const cImageReader& parsed, cProduct& world, const CString& sourceName)
{
    if (!parsed.Has(SECTION_PRODUCTS))
        return;
    cByteReader reader = parsed.Section(SECTION_PRODUCTS);
    try
    {
        world.LoadMembers(reader);
    }
    catch (const cFileException& fault)
    {
        ThrowAsTheSaves(fault, sourceName);
    }
    catch (const cException& error)
    {
        throw cFileException(sourceName, "The saved game is damaged: " + error.GetText());
    }
}

void cSaveGame::ReadFull(const cImageReader& parsed, cProduct& world, const CString& sourceName, cRevival* revival)
{
    m_LoadedTimerOrder.clear();
    cProductHolder& holder = cProductHolder::Get();
    const auto formerCounters = holder.GetSequenceCounters();
    std::vector<tProductPtr<>> revived;
    try
    {
        if (revival)
        {
            // They join the game only now that the one that ran beside them has ended.
            holder.DeleteIDIndex();
            holder.FileAgain(revival->m_SetAside);
            holder.PutIDIndex(std::move(revival->m_Index));
            revived = std::move(revival->m_Products);
            LoadWorldBlock(parsed, world, sourceName);
        }
        else
        {
            holder.CreateIDIndex();
            ReviveProducts(parsed, &world, sourceName, revived);
        }
        for (size_t index = 0; index < parsed.m_CounterCount; ++index)
            holder.GetSequenceCounters()[index] = parsed.m_Counters[index];
        LoadOwned(parsed, SECTION_CAMPAIGN, &world, sourceName);
        LoadOwned(parsed, SECTION_SCRIPT, &world, sourceName);
    }
    catch (...)
    {
        // Those that their owners revived (a group's controller, a ship's pods) are in the index too.
        AbandonRevived(revived, &world);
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
    for (cProduct* product : loaded)
    {
        if (cEntity* entity = KindCast<cEntity>(product))
            entity->ConfirmLoadedSubscriptions();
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

cGameSection cSaveGame::ReadImageFile(const CString& fileName, eMode mode)
{
    cFile file(fileName, cFile::READ);
    const int64_t length = file.GetLength();
    if (length <= 0 || static_cast<uint64_t>(length) > MAX_IMAGE_SIZE)
        throw cFileException(fileName, "the file is empty, or larger than any saved game");
    const cByteBuffer bytes = file.ReadBytes(static_cast<size_t>(length));
    return {mode, std::span<const std::byte>(bytes)};
}

bool cSaveGame::HoldsSavedGame(const CString& fileName)
{
    try
    {
        const cGameSection image = ReadImageFile(fileName, MODE_FULL);
        std::vector<std::byte> uncompressed;
        const cImageReader parsed(SequenceOf(image, uncompressed, fileName), fileName, true);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

void cSaveGame::LoadFromFile(const CString& fileName, cProduct* world)
{
    Read(ReadImageFile(fileName, MODE_FULL), world, fileName);
}

void cSaveGame::LoadCampaignFile(const CString& fileName)
{
    Read(ReadImageFile(fileName, MODE_CAMPAIGN), nullptr, fileName);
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
