#include "game/GameLogic/Campaign/SystemSlot.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/Campaign/GroupHolder.h"
#include "game/GameLogic/Campaign/HeroHolder.h"
#include "game/GameLogic/Campaign/MineableAsteroidHolder.h"
#include "game/GameLogic/Campaign/PlanetHolder.h"
#include "game/GameLogic/Campaign/RecordBytes.h"
#include "game/GameLogic/World.h"

using namespace CampaignBytes;

namespace
{
/// Identifiers are kept in lower case, so the system's is compared with the name in lower case, exactly.
bool BelongsTo(const cSpaceEntity& entity, const CString& lowerSystemName)
{
    const cSolarSystem* system = entity.GetSolarSystem();
    return system && system->GetStringID() == lowerSystemName;
}

/// Marks an asteroid that the restore did not give a capacity.
constexpr float UNRECORDED_CAPACITY = -1.0F;
} // namespace

cGameDataHolder::cSystemSlot::cSystemSlot(int number) : m_Number(number) {}

cGameDataHolder::cSystemSlot::~cSystemSlot() = default;

void cGameDataHolder::cSystemSlot::Clear()
{
    m_Groups.clear();
    m_Planets.clear();
    m_Heroes.clear();
    m_Asteroids.clear();
    m_Filled = false;
}

size_t cGameDataHolder::cSystemSlot::Build(const CString& systemName)
{
    Clear();
    m_Filled = true;
    const CString lower = StringToLower(systemName);
    size_t walked = 0;
    for (const cGroup& group : AllProducts<cGroup>())
    {
        ++walked;
        if (BelongsTo(group, lower) && group.m_Deployed)
            m_Groups.push_back(SaveGroup(group));
    }
    for (const cPlanet& planet : AllProducts<cPlanet>())
    {
        ++walked;
        if (BelongsTo(planet, lower))
            m_Planets.push_back(std::make_unique<cPlanetHolder>(planet));
    }
    for (const cMineableAsteroid& asteroid : AllProducts<cMineableAsteroid>())
    {
        ++walked;
        if (BelongsTo(asteroid, lower))
            m_Asteroids.push_back(std::make_unique<cMineableAsteroidHolder>(asteroid));
    }
    return walked;
}

void cGameDataHolder::cSystemSlot::Restore(const CString& systemName, bool start)
{
    cSolarSystem* system = FindProductByStringID<cSolarSystem>(systemName);
    if (m_Filled)
        RestoreAsteroids(system);
    for (const std::unique_ptr<cGroupHolder>& group : m_Groups)
        group->CreateGroup(system, start);
    for (const std::unique_ptr<cPlanetHolder>& planet : m_Planets)
        planet->Restore();
    for (const std::unique_ptr<cHeroHolder>& hero : m_Heroes)
        hero->Restore();
    AssignWaitingHeroes();
    for (cPlanet& planet : AllProducts<cPlanet>())
        if (planet.IsAlive())
            planet.RecalculateModifiers();
}

void cGameDataHolder::cSystemSlot::RestoreAsteroids(const cSolarSystem* system) const
{
    const auto inSystem = [system](const cMineableAsteroid& asteroid) {
        return asteroid.IsAlive() && asteroid.GetSolarSystem() == system;
    };
    // Without a system no asteroid is in it: none is marked, and none goes.
    if (!system)
        return;
    for (cMineableAsteroid& asteroid : AllProducts<cMineableAsteroid>())
        if (inSystem(asteroid))
            asteroid.m_Capacity = UNRECORDED_CAPACITY;
    for (const std::unique_ptr<cMineableAsteroidHolder>& asteroid : m_Asteroids)
        asteroid->Restore(system);
    for (cMineableAsteroid* asteroid : AllProducts<cMineableAsteroid>().Collect())
        if (inSystem(*asteroid) && asteroid->m_Capacity < 0)
            asteroid->DeleteSelf();
}

void cGameDataHolder::cSystemSlot::AssignWaitingHeroes()
{
    for (cHero& hero : AllProducts<cHero>())
    {
        if (!hero.IsAlive() || hero.m_DelayedAssignStringID.IsEmpty() || hero.m_AssignMode != HERO_FREE)
            continue;
        // The hero's own empire, which is the same on every machine; the local player's would differ between them.
        const cEmpire* owner = hero.GetOwner();
        cSpaceEntity* post = nullptr;
        for (cSpaceEntity& candidate : ProductsNamed<cSpaceEntity>(hero.m_DelayedAssignStringID))
            if (candidate.IsAlive() && candidate.GetOwner() == owner)
            {
                post = &candidate;
                break;
            }
        if (!post)
        {
            WarningLog.Write("Elveszett a hero (%s) Eredeti hajoja/planetje (%s) !!", hero.m_Name,
                             hero.m_DelayedAssignStringID);
            continue;
        }
        AssignRestoredHero(hero, *post);
        hero.m_DelayedAssignStringID.Empty();
    }
}

void cGameDataHolder::cSystemSlot::Save(cByteWriter& writer) const
{
    writer.Write<int32_t>(m_Number);
    WriteFlag(writer, m_Filled);
    WriteRecords(writer, m_Groups);
    WriteRecords(writer, m_Planets);
    WriteRecords(writer, m_Heroes);
    WriteRecords(writer, m_Asteroids);
}

void cGameDataHolder::cSystemSlot::Load(cByteReader& reader, int version)
{
    constexpr int FILLED_VERSION = 17;
    constexpr int HEROES_VERSION = 10;

    m_Number = reader.Read<int32_t>();
    m_Filled = version >= FILLED_VERSION && ReadFlag(reader);
    ReadRecords(reader, version, m_Groups);
    ReadRecords(reader, version, m_Planets);
    if (version >= HEROES_VERSION)
        ReadRecords(reader, version, m_Heroes);
    else
        m_Heroes.clear();
    if (version >= FILLED_VERSION)
        ReadRecords(reader, version, m_Asteroids);
    else
        m_Asteroids.clear();
}
