#include "game/GameLogic/LevelDescription.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Expression/ScriptBudget.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/Graphics/Textures/TextureCache.h"
#include "COMMON/Scene/Grids/ColorGrid.h"
#include "COMMON/Scene/Models/PlanetModel.h"
#include "COMMON/System/File.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"
#include "COMMON/System/RefusingDataFaults.h"
#include "game/Entities/Core/BaseSpaceEntity.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Core/TypeModel.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/LevelValues.h"
#include "game/GameLogic/World.h"
#include "game/Script/ScriptFile.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace
{
/// The type that the object's "Base" names is one that the game's data holds, of the class that its place asks for.
void RequireType(const cIASection& section, int family)
{
    const cIAItem& baseItem = section.RequireItem("Base");
    const CString typeName = baseItem.GetString();
    const cBaseProduct* type = nullptr;
    try
    {
        type = &cFactory::Get().GetBaseByName(typeName);
    }
    catch (const cException& error)
    {
        throw cFactory::SectionTypeError(section, error);
    }
    if (!cProductHolder::Get().IsWithinClass(type->GetClassID(), family))
        throw cFileException(ItemFileName(baseItem, section),
                             CStringFormat("%sthe type '%s' of [%s] is of the wrong class for its place",
                                           ItemLinePrefix(baseItem), typeName, section.GetName()));
    if (const auto* spaceType = dynamic_cast<const cBaseSpaceEntity*>(type))
        try
        {
            ReadLevelTypeModel(*spaceType);
        }
        catch (const cException& error)
        {
            throw cFactory::SectionTypeError(section, error);
        }
}

/// Whether a planet of the level is of the planet type: it takes one of the type's looks at the level's start.
bool IsTypeOfAPlanet(const cIASection& root, const cIASection& planetType)
{
    for (const cIASection& system : root.GetSection("Solar systems")->GetSections())
        for (const cIASection& entity : system.GetSection("Entities")->GetSections())
            if (const cIAItem* type = entity.GetItem("Type");
                type && type->HasValue(0) && type->GetValue(0).IsString() &&
                StringEqualsNoCase(type->GetString().View(), planetType.GetName().View()))
                return true;
    return false;
}

/// Every look of a planet type that a planet of the level is of, each drawn as a planet that takes it draws it: the
/// planet takes any of them.
void RequireLooks(const cIASection& root, const cIASection& planetType)
{
    cPlanetType::RequireLookFiles(planetType);
    const cIASection* looks = planetType.GetSection("PlanetModelInfo");
    if (!looks || !IsTypeOfAPlanet(root, planetType))
        return;
    for (const cIASection& look : looks->GetSections())
        try
        {
            // The mission's planets are not shown yet: the look's model is let go again once it is drawn.
            const cPlanetModelInfo info(look);
            const cModelLetGo letGo(info.ModelFile());
            const cTextureCache::cRefusingMissing refusing;
            cPlanet::LoadLookModel(info);
        }
        catch (const cException& error)
        {
            const cIAItem* model = look.GetItem("Modelname");
            throw cFileException(model ? ItemFileName(*model, look) : look.GetFileName(),
                                 CStringFormat("%sthe look [%s] of the planet type '%s' cannot be read: %s",
                                               model ? ItemLinePrefix(*model) : CString(), look.GetName(),
                                               planetType.GetName(), CauseOf(error)));
        }
}

/// The ambient grids that earlier starts of the level left beside it, read as the start that shows their solar
/// system reads them.
void RequireGrids(const cIASection& root, const CString& levelFile)
{
    for (const cIASection& system : root.GetSection("Solar systems")->GetSections())
    {
        // Named by the solar system's identifier, which an entity keeps in lower case.
        CString identifier = system.GetName();
        identifier.MakeLower();
        if (const CString grid = cWorld::GetGridFileName(levelFile, identifier); !grid.IsEmpty() && FileExists(grid))
            cColorGrid().Load(grid);
    }
}

void RequireTypes(const cIASection& objects, int family)
{
    for (const cIASection& section : objects.GetSections())
        RequireType(section, family);
}

bool HoldsItemOf(const cIASection& section, const CString& source)
{
    return std::ranges::any_of(section.GetItems(),
                               [&](const cIAItem& item) { return item.GetSourceName() == source; }) ||
           std::ranges::any_of(section.GetSections(),
                               [&](const cIASection& child) { return HoldsItemOf(child, source); });
}

/// A file that the level includes and that brought nothing into it, as an emptied solar-system file leaves it: none
/// when every included file holds something, or the level was read from its binary form.
std::optional<CString> EmptyIncludedFile(const cIASection& root)
{
    const cInfAnalyzer* level = root.GetOwner();
    if (!level)
        return std::nullopt;
    for (const CString& included : level->GetIncludedFiles())
        if (!HoldsItemOf(root, included))
            return ShownFileName(included);
    return std::nullopt;
}

/// Refuses the level for a fault of its solar systems, found in that file: named after the included file that holds
/// nothing, where there is one.
[[noreturn]] void RefuseSolarSystems(const cIASection& root, const CString& file, const CString& fault)
{
    if (const std::optional<CString> empty = EmptyIncludedFile(root))
        throw cFileException(*empty, "The file holds nothing, and so " + file + ": " + fault);
    throw cFileException(file, fault);
}

/// The entities of every solar system by their names, upper-cased, as entities find each other by name: the first of
/// a name.
using tEntitiesByName = std::map<std::string, const cIASection*>;

tEntitiesByName EntitiesByName(const cIASection& systems)
{
    tEntitiesByName entities;
    for (const cIASection& system : systems.GetSections())
        for (const cIASection& entity : system.GetSectionOrEmpty("Entities").GetSections())
            entities.try_emplace(StringToUpper(entity.GetName()).Str(), &entity);
    return entities;
}

/// Whether the type that the entity's "Base" names is a jump node's. The types have been read by then: one that
/// cannot be had is refused before this.
bool IsJumpNode(const cIASection& entity)
{
    const cIAItem* base = entity.GetItem("Base");
    if (!base || !base->HasValue(0) || base->IsNumber(0))
        return false;
    try
    {
        const cBaseProduct& type = cFactory::Get().GetBaseByName(base->GetString());
        return cProductHolder::Get().IsWithinClass(type.GetClassID(), cJumpNode::StaticClassID());
    }
    catch (const cException&)
    {
        return false;
    }
}

/// The entity that the item names, or null where it names none. One that is none of the level's refuses it; `says` is
/// what the item tells, as in "the sun of [Tarrow] is".
const cIASection* RequireNamedEntity(const cIASection& root, const tEntitiesByName& entities, const cIASection& holder,
                                     const cIAItem& item, const CString& says)
{
    if (!item.HasValue(0) || item.IsNumber(0) || item.GetString().IsEmpty())
        return nullptr;
    const CString name = item.GetString();
    if (const auto found = entities.find(StringToUpper(name).Str()); found != entities.end())
        return found->second;
    RefuseSolarSystems(
        root, ItemFileName(item, holder),
        CStringFormat("%s%s '%s', which is none of the level's entities", ItemLinePrefix(item), says, name));
}

/// A jump node's other node, which must be a jump node of the level: play would find no way through it.
void RequireOtherNode(const cIASection& root, const tEntitiesByName& entities, const cIASection& node)
{
    const cIAItem* other = node.GetItem("OtherNode");
    if (!other || !IsJumpNode(node))
        return;
    const CString says = "the jump node [" + node.GetName() + "] leads to";
    if (const cIASection* partner = RequireNamedEntity(root, entities, node, *other, says);
        partner && !IsJumpNode(*partner))
        RefuseSolarSystems(
            root, ItemFileName(*other, node),
            CStringFormat("%s%s '%s', which is no jump node", ItemLinePrefix(*other), says, other->GetString()));
}

void RequireOwnEmpire(const cIASection& root)
{
    const CString own = root.GetString("PlayerEmpireName");
    for (const cIASection& empire : root.GetSection("Empires")->GetSections())
        if (StringEqualsNoCase(empire.GetName(), own))
            return;
    throw cFileException(root.GetFileName(),
                         CStringFormat("The player's empire '%s' is none of the level's empires", own));
}
} // namespace

namespace LevelDescription
{
void RequireOwnerlessEmpire(const cIASection& root)
{
    for (const cIASection& empire : root.GetSection("Empires")->GetSections())
        if (cEmpire::StateOfSection(empire) == EMPIRE_STATE_NONE)
            return;
    throw cFileException(root.GetFileName(),
                         "The level has no ownerless empire, one that is neither real nor independent");
}

void RequireStructure(const cIASection& root)
{
    for (const char* name : {"Races", "Empires", "Planet types", "Solar systems"})
        root.RequireSection(name);
    for (const cIASection& system : root.GetSection("Solar systems")->GetSections())
        system.RequireSection("Entities");
    LevelValues::Check(root);
}

void RequirePlayableSolarSystems(const cIASection& root)
{
    const cIASection& systems = root.GetSectionOrEmpty("Solar systems");
    if (systems.GetSectionCount() == 0)
        RefuseSolarSystems(root, ShownFileName(root.GetFileName()), "the level has no solar system");
    const tEntitiesByName entities = EntitiesByName(systems);
    for (const cIASection& system : systems.GetSections())
    {
        if (const cIAItem* sun = system.GetItem("Sun"))
            RequireNamedEntity(root, entities, system, *sun, "the sun of [" + system.GetName() + "] is");
        for (const cIASection& entity : system.GetSection("Entities")->GetSections())
            RequireOtherNode(root, entities, entity);
    }
}

void RequireMainScript(const cIASection& root, const CString& levelFile)
{
    const cIAItem* item = root.GetItem("Script");
    if (!item || !item->HasValue(0) || item->IsNumber(0) || item->GetString().IsEmpty())
        return;
    // Named in refusals as it is spelled on disk, not as the level's directory is kept.
    const CString name = ShownFileNameOnDisk(cWorld::MainScriptFileOf(levelFile, root));
    const std::optional<cScriptFile> file = cScriptFile::Find(name);
    if (!file)
        throw cFileException(ItemFileName(*item, root),
                             ItemLinePrefix(*item) + "the level's script: " + cScriptFile::WhyNotFound(name));
    cScriptBudget budget;
    file->RequireParses(budget, "The level's script cannot be read");
}

void CheckWhole(const cIASection& root, const CString& levelFile)
{
    RequireStructure(root);
    RequireOwnEmpire(root);
    RequireTypes(*root.GetSection("Races"), cRace::StaticClassID());
    RequireTypes(*root.GetSection("Empires"), cEmpire::StaticClassID());
    for (const cIASection& empire : root.GetSection("Empires")->GetSections())
        cEmpire::ReadSection(empire);
    RequireOwnerlessEmpire(root);
    for (const cIASection& section : root.GetSection("Planet types")->GetSections())
    {
        RequireLooks(root, section);
        RequireType(section, cPlanetType::StaticClassID());
    }
    for (const cIASection& system : root.GetSection("Solar systems")->GetSections())
    {
        RequireType(system, cSolarSystem::StaticClassID());
        RequireTypes(*system.GetSection("Entities"), cSpaceEntity::StaticClassID());
    }
    RequirePlayableSolarSystems(root);
    if (const cIASection* heroes = root.GetSection("Heroes"))
        for (const cIASection& hero : heroes->GetSections())
            if (!IsTestHero(hero))
                RequireType(hero, cEntity::StaticClassID());
    RequireGrids(root, levelFile);
    RequireMainScript(root, levelFile);
}

bool IsTestHero(const cIASection& hero)
{
    const cIAItem* item = hero.GetItem("TestHero");
    return item && FloatToInt(item->GetFloat()) != 0;
}

CString NextLevelOf(const cIASection& root, const CString& heldBefore)
{
    const cIAItem* item = root.GetItem("NextLevelName");
    if (!item)
        return heldBefore;
    if (!item->HasValue(0) || (item->GetValue(0).IsString() && item->GetString().IsEmpty()))
        return {};
    CString next = heldBefore;
    root.Read("NextLevelName", next);
    return next;
}

void CheckFollowing(const CString& next, const CString& startedLevel)
{
    const cRefusingDataFaults refusingFaults;
    std::set<std::string> seen;
    if (!startedLevel.IsEmpty())
        seen.insert(MakePathKey(startedLevel).Str());
    for (CString name = next; cGameDataHolder::IsPlayableLevelName(name);)
    {
        const CString file = cGameDataHolder::LevelFileOf(name);
        if (!seen.insert(MakePathKey(file).Str()).second)
            return;
        const cInfAnalyzer level(file, {.m_ThrowErrors = true});
        CheckWhole(level.GetRootSection(), file);
        name = NextLevelOf(level.GetRootSection(), name);
    }
}
} // namespace LevelDescription
