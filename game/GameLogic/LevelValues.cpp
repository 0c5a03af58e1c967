#include "game/GameLogic/LevelValues.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Space/Objects/Comet.h"

#include <cmath>

namespace
{
constexpr double SPACE_DIAMETER = 2.0 * LevelValues::SPACE_RADIUS;

[[noreturn]] void Refuse(const cIAItem& item, const cIASection& holder, const CString& fault)
{
    throw cFileException(ItemFileName(item, holder), ItemLinePrefix(item) + fault);
}

/// A place of three numbers within the game's space; `what` names whose place it is.
void CheckPlace(const cIASection& section, std::string_view key, const CString& what)
{
    const cIAItem* item = section.GetItem(key);
    if (!item)
        return;
    const double x = item->GetFloat(0);
    const double y = item->GetFloat(1);
    const double z = item->GetFloat(2);
    if (!LevelValues::IsWithinSpace(x, y, z))
        Refuse(*item, section,
               CStringFormat("%s stands at %g, %g, %g, beyond the game's space, which reaches %g from the centre of "
                             "a solar system",
                             what, x, y, z, LevelValues::SPACE_RADIUS));
}

void CheckEntity(const cIASection& entity)
{
    const CString name = "[" + entity.GetName() + "]";
    CheckPlace(entity, "Pos", name);
    const cIAItem* diameter = entity.GetItem("Diameter");
    if (!diameter)
        return;
    if (const double across = diameter->GetFloat(); across > SPACE_DIAMETER)
        Refuse(*diameter, entity,
               CStringFormat("%s has a Diameter of %g, more than the game's space, which is %g across", name, across,
                             SPACE_DIAMETER));
    else if (across <= 0)
        // No map has a body of no size, or one turned inside out, whose sphere blocks the room around it all the same.
        Refuse(*diameter, entity, CStringFormat("%s has a Diameter of %g, where a body's is above 0", name, across));
}

/// The item that gave the entity its size.
const cIAItem& SizeItem(const cIASection& section)
{
    for (const char* key : {"Diameter", "Scale"})
        if (const cIAItem* item = section.GetItem(key))
            return *item;
    return section.RequireItem("Base");
}
} // namespace

namespace LevelValues
{
bool IsWithinSpace(double x, double y, double z)
{
    return std::sqrt(x * x + y * y + z * z) <= SPACE_RADIUS;
}

void Check(const cIASection& root)
{
    RequireFiniteNumbers(root, "the level");
    CheckPlace(root, "PlayerStartPos", "The level's PlayerStartPos");
    const cIASection* systems = root.GetSection("Solar systems");
    if (!systems)
        return;
    for (const cIASection& system : systems->GetSections())
    {
        if (const cIASection* light = system.GetSection("PointLight"))
            CheckPlace(*light, "Position", "The sun light of [" + system.GetName() + "]");
        if (const cIASection* entities = system.GetSection("Entities"))
            for (const cIASection& entity : entities->GetSections())
                CheckEntity(entity);
    }
}

void CheckPlaced(const cIASection& section, const cSpaceEntity& entity)
{
    const CString name = "[" + section.GetName() + "]";
    if (const double across = 2.0 * entity.GetRadius(); !(across <= SPACE_DIAMETER))
        Refuse(SizeItem(section), section,
               CStringFormat("%s is %g across, more than the game's space, which is %g across", name, across,
                             SPACE_DIAMETER));
    if (const auto* comet = KindCast<cComet>(&entity); comet && comet->GetOrbitReach() > SPACE_RADIUS)
        Refuse(section.GetItem("Pos") ? *section.GetItem("Pos") : section.RequireItem("Base"), section,
               CStringFormat("The orbit of %s reaches %g from the centre of its solar system, beyond the game's "
                             "space, which reaches %g",
                             name, comet->GetOrbitReach(), SPACE_RADIUS));
}
} // namespace LevelValues
