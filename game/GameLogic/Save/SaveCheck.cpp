#include "game/GameLogic/Save/SaveGame.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/Logs.h"
#include "game/AI/AIEmpire.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/PlayNeeds.h"
#include "game/GameLogic/Save/ImageReader.h"
#include "game/GameLogic/Save/SaveImage.h"
#include "game/GameLogic/ScriptCommands/GameScriptCommands.h"
#include "game/GameLogic/StoredGroupSets.h"
#include "game/GameLogic/World.h"
#include "game/Script/Script.h"
#include "game/Script/ScriptArchive.h"
#include "game/Script/ScriptContext.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

using namespace SaveImage;

namespace
{
/// Keeps the script logs off while a script is read only to be checked: what is wrong in it is told by the load that
/// runs it, of the file that it then runs, once.
class cQuietScriptLogs
{
public:
    cQuietScriptLogs()
    {
        ScriptLog.SetEnabled(false);
        ScriptRunLog.SetEnabled(false);
    }
    ~cQuietScriptLogs()
    {
        ScriptLog.SetEnabled(m_ScriptLogWasOn);
        ScriptRunLog.SetEnabled(m_RunLogWasOn);
    }

    cQuietScriptLogs(const cQuietScriptLogs&) = delete;
    cQuietScriptLogs& operator=(const cQuietScriptLogs&) = delete;

private:
    bool m_ScriptLogWasOn = ScriptLog.IsEnabled();
    bool m_RunLogWasOn = ScriptRunLog.IsEnabled();
};

/// A host for a script that is read only to see whether it can be: it knows no game objects and shows nothing, and its
/// script is its main script, as the level's is the world's.
class cCheckingScriptHost final : public cScriptHost
{
public:
    cCheckingScriptHost() : cScriptHost(GameScriptCommands()) { GetContext()->m_Debugger.SwitchOff(); }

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

/// What the world's block gives of what the game reads by index: the identifiers of the world's lists, of each name the
/// last, as the load keeps it, the index of the solar system shown and the level file that it plays.
struct cWorldIndices
{
    std::map<std::string, std::vector<int32_t>> m_Lists;
    std::optional<int32_t> m_ShownSolarSystem;
    CString m_LevelFile;
};

cWorldIndices WorldIndices(cByteReader reader, const tArray<CString>& names)
{
    static const std::set<std::string> LISTS = {"SolarSystems", "Empires", "Races", "PlanetTypes"};
    cWorldIndices indices;
    const auto blockSize = reader.Read<uint32_t>();
    for (cByteReader records = reader.ReadBlock(blockSize - sizeof(blockSize)); !records.IsAtEnd();)
    {
        const auto length = records.Read<uint16_t>();
        const auto number = records.Read<uint16_t>();
        cByteReader value = records.ReadBlock(length);
        if (const std::string name = names[number].Str(); LISTS.contains(name))
            indices.m_Lists[name] = value.ReadArray<int32_t>(value.ReadCount(sizeof(int32_t)));
        else if (name == "ActSolarSystemID")
            indices.m_ShownSolarSystem = value.Read<int32_t>();
        else if (name == "ScenarioFileName")
            indices.m_LevelFile = value.ReadZString();
    }
    return indices;
}

template <class T> void CheckList(const std::vector<int32_t>& ids, int T::*place, const char* what)
{
    for (size_t at = 0; at < ids.size(); ++at)
    {
        const T* entry = KindCast<T>(cProductHolder::Get().SearchIDIndex(ids[at]));
        if (!entry || entry->*place != static_cast<int>(at))
            throw cException(CStringFormat("the world's list of %s has no fitting entry at place %zu", what, at));
    }
}

/// Whether the index names one of the world's solar systems, or none (-1).
bool IsSolarSystemOrNone(int32_t index, size_t systems)
{
    return index == -1 || (index >= 0 && static_cast<size_t>(index) < systems);
}

/// The solar system that the product stands in, if it is of a kind that stands in one.
std::optional<int32_t> SolarSystemOf(const cProduct& product)
{
    if (const auto* entity = KindCast<cSpaceEntity>(&product))
        return entity->GetSolarSystemID();
    if (const auto* shot = KindCast<cBulletEntity>(&product))
        return shot->m_SolarSystemID;
    if (const auto* system = KindCast<cSolarSystem>(&product))
        return system->GetSolarSystemID();
    return std::nullopt;
}

/// The number of the world's solar systems, after the index of the one shown is checked against it.
size_t CheckShownSolarSystem(const cWorldIndices& indices)
{
    const auto found = indices.m_Lists.find("SolarSystems");
    const size_t systems = found == indices.m_Lists.end() ? 0 : found->second.size();
    if (indices.m_ShownSolarSystem && !IsSolarSystemOrNone(*indices.m_ShownSolarSystem, systems))
        throw cException(
            CStringFormat("the world shows the solar system %d, and has %zu", *indices.m_ShownSolarSystem, systems));
    return systems;
}

/// A terraforming turns its planet into a type that it finds by name when it ends: one of the revived planet types.
void CheckTerraformings(const std::vector<cProduct*>& products)
{
    std::vector<CString> types;
    for (const cProduct* product : products)
        if (const auto* type = KindCast<cPlanetType>(product))
            types.push_back(type->GetStringID());
    for (const cProduct* product : products)
        if (const auto* planet = KindCast<cPlanet>(product);
            planet && !planet->m_TerraformNewPlanetType.IsEmpty() &&
            std::ranges::none_of(types, [&](const CString& type) {
                return StringEqualsNoCase(type.View(), planet->m_TerraformNewPlanetType.View());
            }))
            throw cException(
                CStringFormat("the planet '%s' is terraformed into the planet type '%s', which the game lacks",
                              planet->GetStringID().Str(), planet->m_TerraformNewPlanetType.Str()));
}

/// The level that the world plays, which a restart opens and a planet type may take its looks from again: a save is a
/// file that players send each other, so it is held to the game's folder like any other path from outside, and no
/// file that it names elsewhere is opened, nor any of it shown.
void CheckLevelFile(const CString& levelFile)
{
    if (levelFile.IsEmpty())
        throw cException("it names no level that it plays");
    if (!IsPathBelowFolder(levelFile.View()))
        throw cException("the level that it plays lies outside the game's folder");
}

/// The types that an invention names in a save are the game's: one that the game's data has no definition of is a file
/// that the save names and the game lacks, gone from the game's data or of another game's. What the game's own
/// definitions lack is asked of the data afterwards.
void CheckNamedTypes(const cInvention& invention)
{
    if (invention.MakesShips() && invention.m_BaseProductName.IsEmpty())
        throw cException(CStringFormat("the invention '%s' makes ships of no type", invention.GetStringID()));
    for (const CString* name : {&invention.m_BaseProductName, &invention.m_wWeaponBullet})
        if (!name->IsEmpty() && !HasDefinition(*name))
        {
            // A name that could lead out of the folder of definitions is no type of any game's.
            cFactory::RequireBareTypeName(*name);
            throw cFileException(cFactory::GetBaseFileName(*name),
                                 CStringFormat("No such file, of the type '%s' that the invention '%s' names",
                                               name->Str(), invention.GetStringID()));
        }
}

/// What each revived product needs of the world and the game to start. The tables of each solar system (its groups,
/// its obstacles, the computer player's lists) are indexed by the solar system that a product stands in: one that
/// names none of the world's systems would have them made up to it, or read past them. A planet type takes its looks
/// again when it starts, by its identifier, from its level or the planet types file: both within the game's folder.
void CheckProducts(size_t systems)
{
    const std::vector<cProduct*> products = cProductHolder::Get().CollectIndexed();
    CheckTerraformings(products);
    for (const cProduct* product : products)
    {
        if (const std::optional<int32_t> system = SolarSystemOf(*product);
            system && !IsSolarSystemOrNone(*system, systems))
            throw cException(CStringFormat("the product %d stands in the solar system %d, and the world has %zu",
                                           product->GetID(), *system, systems));
        if (const auto* invention = KindCast<cInvention>(product))
            CheckNamedTypes(*invention);
        if (const auto* type = KindCast<cPlanetType>(product))
        {
            if (const CString& looks = type->m_LooksFile; !looks.IsEmpty() && !IsPathBelowFolder(looks.View()))
                throw cException(
                    CStringFormat("the planet type '%s' takes its looks from '%s', outside the game's folder",
                                  type->GetStringID().Str(), looks.Str()));
            if (!type->HasLooksInFile())
                throw cException(
                    CStringFormat("the planet type '%s' is none of the game's", type->GetStringID().Str()));
        }
    }
}

/// A revived empire's race, which the world binds by its index only once the load reads the world.
const cRace* RevivedRaceOf(const cEmpire& empire, const std::vector<cProduct*>& revived)
{
    for (const cProduct* product : revived)
        if (const auto* race = KindCast<cRace>(product); race && race->m_RaceID == empire.m_RaceID)
            return race;
    return nullptr;
}
} // namespace

void cSaveGame::CheckRevived(const cImageReader& parsed)
{
    try
    {
        // The check made before the load has walked the block.
        cWorldIndices indices = WorldIndices(parsed.Section(SECTION_PRODUCTS), parsed.m_Names);
        CheckList(indices.m_Lists["SolarSystems"], &cSolarSystem::m_SolarSystemID, "solar systems");
        CheckList(indices.m_Lists["Empires"], &cEmpire::m_EmpireID, "empires");
        CheckList(indices.m_Lists["Races"], &cRace::m_RaceID, "races");
        CheckList(indices.m_Lists["PlanetTypes"], &cPlanetType::m_PlanetTypeID, "planet types");
        CheckProducts(CheckShownSolarSystem(indices));
    }
    catch (const cFileException& fault)
    {
        // A planet type's look in the planet types file that names a file the game lacks.
        ThrowAsTheSaves(fault, parsed.GetSourceName());
    }
    catch (const cException& error)
    {
        parsed.Fail(error.GetText());
    }
    // What play makes of the revived products is asked of the game's data as a level's start asks it: a fault there
    // is the data's, named by its file, not the save's.
    const std::vector<cProduct*> revived = cProductHolder::Get().CollectIndexed();
    PlayNeeds::Require(revived);
    for (const cProduct* product : revived)
        if (const auto* empire = KindCast<cEmpire>(product))
            cAIEmpire::RequireResearchLists(*empire, RevivedRaceOf(*empire, revived), nullptr);
}

void cSaveGame::Check(const cGameSection& image, const CString& sourceName) const
{
    const bool full = image.GetType() == MODE_FULL;
    if (!full && image.GetType() != MODE_CAMPAIGN)
        return;
    std::vector<std::byte> uncompressed;
    const cImageReader parsed(SequenceOf(image, uncompressed, sourceName), sourceName, full);
    CheckParsed(parsed, full, sourceName);
}

void cSaveGame::CheckParsed(const cImageReader& parsed, bool full, const CString& sourceName) const
{
    parsed.RequireKnownVersion();
    // Campaign data and other images of a few sections parse as a full one: a saved game holds its products.
    if (full && !parsed.Has(SECTION_PRODUCTS))
        throw cFileException(sourceName, "it holds no game: it is no saved game");
    // A save of a game whose data had other types of ship, planet or pod cannot come back in this one.
    for (const auto& [classID, savedType] : parsed.m_ProductTypes)
        if (const CString unknown = FindUnknownProductType(classID, savedType, sourceName); !unknown.IsEmpty())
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
            const cQuietScriptLogs quiet;
            cCheckingScriptHost throwaway;
            // The load runs the file beside the save in place of the main script's saved nodes.
            cScriptArchive::CheckCompanion(reader, m_ScriptCompanion, *throwaway.GetContext());
            cScriptArchive::LoadState(throwaway.m_Script, reader, parsed.m_Version, m_ScriptCompanion);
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
    // The world's block, whose class data is its identifier alone, each value read as its load reads it, and the head
    // of the first product's record. A product's own class data does not say where it ends, so what lies beyond is
    // read only as the products are.
    const int nameCount = parsed.m_Names.GetCount();
    cMemberTable worldMembers;
    cWorld::AddSavedMembers(worldMembers);
    const cByteReader worldBlock = reader;
    cProduct::CheckMembers(worldMembers, reader);
    try
    {
        CheckLevelFile(WorldIndices(worldBlock, parsed.m_Names).m_LevelFile);
    }
    catch (const cException& error)
    {
        parsed.Fail(error.GetText());
    }
    if (const int32_t id = reader.Read<int32_t>(); ClassOfEntityID(id) != cWorld::StaticClassID())
        parsed.Fail(CStringFormat("the world has the identifier %x", static_cast<unsigned>(id)));
    if (reader.IsAtEnd())
        return;
    const uint32_t classID = reader.Read<uint32_t>();
    const uint32_t nameNumber = reader.Read<uint32_t>();
    if (nameNumber >= static_cast<uint32_t>(nameCount))
        parsed.Fail(CStringFormat("a product names the type number %u", nameNumber));
    if (const CString unknown =
            FindUnknownProductType(classID, parsed.m_Names[static_cast<int>(nameNumber)], parsed.GetSourceName());
        !unknown.IsEmpty())
        parsed.Fail(unknown);
    SkipMemberBlock(reader, nameCount);
}
