#include "game/GameLogic/LevelDescription.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/System/File.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"
#include "game/Entities/Core/BaseSpaceEntity.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Core/TypeModel.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/LevelValues.h"

#include <algorithm>
#include <set>
#include <string>

namespace
{
/// The player looks for the line that named the type, not into the folder of types.
CString CauseOf(const cException& error)
{
    const auto* fileError = dynamic_cast<const cFileException*>(&error);
    if (!fileError)
        return error.GetText();
    std::string file = fileError->GetFileName().Str();
    std::ranges::replace(file, '\\', '/');
    return CString(file) + ": " + fileError->GetDetail();
}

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
        throw cFileException(ItemFileName(baseItem, section),
                             CStringFormat("%sthe type '%s' of [%s] cannot be read: %s", ItemLinePrefix(baseItem),
                                           typeName, section.GetName(), CauseOf(error)));
    }
    if (!cProductHolder::Get().IsWithinClass(type->GetClassID(), family))
        throw cFileException(ItemFileName(baseItem, section),
                             CStringFormat("%sthe type '%s' of [%s] is of the wrong class for its place",
                                           ItemLinePrefix(baseItem), typeName, section.GetName()));
    if (const auto* spaceType = dynamic_cast<const cBaseSpaceEntity*>(type);
        spaceType && !spaceType->m_Model.IsEmpty() && !FileExists(spaceType->m_Model))
        throw cFileException(
            ItemFileName(baseItem, section),
            CStringFormat("%sthe type '%s' of [%s] cannot be read: %s", ItemLinePrefix(baseItem), typeName,
                          section.GetName(),
                          CauseOf(TypeModelError(*type, cFileException(spaceType->m_Model, "No such file")))));
}

void RequireTypes(const cIASection& objects, int family)
{
    for (const cIASection& section : objects.GetSections())
        RequireType(section, family);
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
void RequireStructure(const cIASection& root)
{
    for (const char* name : {"Races", "Empires", "Planet types", "Solar systems"})
        root.RequireSection(name);
    for (const cIASection& system : root.GetSection("Solar systems")->GetSections())
        system.RequireSection("Entities");
    LevelValues::Check(root);
}

void CheckWhole(const cIASection& root)
{
    RequireStructure(root);
    RequireOwnEmpire(root);
    RequireTypes(*root.GetSection("Races"), cRace::StaticClassID());
    RequireTypes(*root.GetSection("Empires"), cEmpire::StaticClassID());
    for (const cIASection& section : root.GetSection("Planet types")->GetSections())
    {
        cPlanetType::RequireLookFiles(section);
        RequireType(section, cPlanetType::StaticClassID());
    }
    for (const cIASection& system : root.GetSection("Solar systems")->GetSections())
    {
        RequireType(system, cSolarSystem::StaticClassID());
        RequireTypes(*system.GetSection("Entities"), cSpaceEntity::StaticClassID());
    }
    if (const cIASection* heroes = root.GetSection("Heroes"))
        for (const cIASection& hero : heroes->GetSections())
            if (!IsTestHero(hero))
                RequireType(hero, cEntity::StaticClassID());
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
    std::set<std::string> seen;
    if (!startedLevel.IsEmpty())
        seen.insert(MakePathKey(startedLevel).Str());
    for (CString name = next; cGameDataHolder::IsPlayableLevelName(name);)
    {
        const CString file = "game_inf/Levels/" + name + "/level.inf";
        if (!seen.insert(MakePathKey(file).Str()).second)
            return;
        const cInfAnalyzer level(file, {.m_ThrowErrors = true});
        CheckWhole(level.GetRootSection());
        name = NextLevelOf(level.GetRootSection(), name);
    }
}
} // namespace LevelDescription
