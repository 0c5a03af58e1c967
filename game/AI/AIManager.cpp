#include "game/AI/AIManager.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/Products.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIGroup.h"
#include "game/Entities/Core/BaseSpaceEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Fields/StrategicEntity.h"
#include "game/Entities/Space/Objects/SpaceObject.h"
#include "game/Entities/Space/Objects/Wreckage.h"
#include "game/Entities/Space/Planet.h"
#include "game/GameLogic/World.h"

namespace
{
/// Holders that serve before the first rebuild, as many as a level has solar systems at most.
constexpr int PLACEHOLDER_SYSTEMS = 20;

template <class T> T* At(const std::vector<std::unique_ptr<T>>& holders, int index)
{
    return index >= 0 && index < static_cast<int>(holders.size()) ? holders[index].get() : nullptr;
}

bool IsObstacle(const cSpaceEntity& entity)
{
    return entity.GetBase() && entity.GetBase()->m_Obstacle;
}
} // namespace

cAIManager::cAIManager()
{
    for (int i = 0; i < PLACEHOLDER_SYSTEMS; ++i)
        AppendSystemHolders();
}

cAIManager::~cAIManager()
{
    DeleteHolders();
}

void cAIManager::DeleteHolders()
{
    m_EmpireGroups.clear();
    m_SystemGroups.clear();
    m_SystemSpaceObjects.clear();
    m_SystemStrategicEntities.clear();
    m_SystemWreckage.clear();
    m_SystemPlanets.clear();
    m_Empires.clear();
}

void cAIManager::AppendSystemHolders()
{
    m_SystemGroups.push_back(std::make_unique<cAIGroupHolder>());
    m_SystemPlanets.push_back(std::make_unique<cAIPlanetHolder>());
    m_SystemSpaceObjects.push_back(std::make_unique<cAISpaceObjectHolder>());
    m_SystemStrategicEntities.push_back(std::make_unique<cAIStrategicEntityHolder>());
    m_SystemWreckage.push_back(std::make_unique<cAIWreckageHolder>());
}

void cAIManager::Rebuild()
{
    DeleteHolders();
    const cWorld* world = cWorld::GetIfExists();
    const size_t systems = world ? world->m_SolarSystems.size() : 0;
    for (size_t i = 0; i < systems; ++i)
        AppendSystemHolders();
    for (cEmpire& empire : AllProducts<cEmpire>())
    {
        m_Empires.push_back(&empire);
        m_EmpireGroups.push_back(std::make_unique<cAIGroupHolder>());
    }
    for (cGroup& group : AllProducts<cGroup>())
        AddGroup(group);
    for (cSpaceObject& object : AllProducts<cSpaceObject>())
        if (cAISpaceObjectHolder* holder = GetSystemSpaceObjects(object.GetSolarSystemID());
            holder && IsObstacle(object))
            holder->Add(object);
    for (cStrategicEntity& entity : AllProducts<cStrategicEntity>())
        if (cAIStrategicEntityHolder* holder = GetSystemStrategicEntities(entity.GetSolarSystemID());
            holder && IsObstacle(entity))
            holder->Add(entity);
    for (cWreckage& wreck : AllProducts<cWreckage>())
        if (cAIWreckageHolder* holder = GetSystemWreckage(wreck.GetSolarSystemID()))
            holder->Add(wreck);
    for (cPlanet& planet : AllProducts<cPlanet>())
        if (cAIPlanetHolder* holder = GetSystemPlanets(planet.GetSolarSystemID()))
            holder->Add(planet);
}

namespace
{
template <class Holder> void SaveLists(const std::vector<std::unique_ptr<Holder>>& holders, cByteWriter& writer)
{
    writer.Write<uint32_t>(static_cast<uint32_t>(holders.size()));
    for (const std::unique_ptr<Holder>& holder : holders)
        holder->SaveRecords(writer);
}

template <class Holder> void LoadLists(const std::vector<std::unique_ptr<Holder>>& holders, cByteReader& reader)
{
    const uint32_t count = reader.ReadCount(sizeof(uint32_t));
    for (uint32_t i = 0; i < count; ++i)
    {
        if (i < holders.size())
            holders[i]->RestoreRecords(reader);
        else
            Holder().RestoreRecords(reader);
    }
}
} // namespace

void cAIManager::SaveView(cByteWriter& writer) const
{
    SaveLists(m_SystemGroups, writer);
    SaveLists(m_SystemPlanets, writer);
    SaveLists(m_EmpireGroups, writer);
    const std::vector<cAIFleet*> fleets = AllProducts<cAIFleet>().Collect();
    writer.Write<uint32_t>(static_cast<uint32_t>(fleets.size()));
    for (const cAIFleet* fleet : fleets)
    {
        writer.Write<int32_t>(fleet->GetID());
        fleet->SaveSearches(writer);
    }
    const std::vector<cAIGroup*> groups = AllProducts<cAIGroup>().Collect();
    writer.Write<uint32_t>(static_cast<uint32_t>(groups.size()));
    for (const cAIGroup* group : groups)
    {
        writer.Write<int32_t>(group->GetID());
        group->SaveHandlers(writer);
    }
}

void cAIManager::LoadView(cByteReader& reader)
{
    LoadLists(m_SystemGroups, reader);
    LoadLists(m_SystemPlanets, reader);
    LoadLists(m_EmpireGroups, reader);
    // The fleets' searches follow the lists; a file that ends before them has none.
    if (reader.IsAtEnd())
        return;
    // An identifier and an empty search.
    constexpr size_t SMALLEST_FLEET = 3 * sizeof(int32_t);
    const uint32_t fleets = reader.ReadCount(SMALLEST_FLEET);
    for (uint32_t i = 0; i < fleets; ++i)
    {
        if (cAIFleet* fleet = FindProductByID<cAIFleet>(reader.Read<int32_t>()))
            fleet->LoadSearches(reader);
        else
        {
            reader.Skip(reader.ReadCount(sizeof(int32_t)) * sizeof(int32_t));
            reader.Read<int32_t>();
        }
    }
    // The groups' handlers follow; without them each group chooses its handlers again from its modes.
    if (reader.IsAtEnd())
        return;
    const uint32_t groups = reader.ReadCount(sizeof(int32_t) + cAIGroup::SAVED_HANDLERS_BYTES);
    for (uint32_t i = 0; i < groups; ++i)
    {
        if (cAIGroup* group = FindProductByID<cAIGroup>(reader.Read<int32_t>()))
            group->LoadHandlers(reader);
        else
            reader.Skip(cAIGroup::SAVED_HANDLERS_BYTES);
    }
}

int cAIManager::EmpireIndex(const cEmpire* empire) const
{
    for (int i = static_cast<int>(m_Empires.size()) - 1; i >= 0; --i)
        if (m_Empires[i] == empire)
            return i;
    return -1;
}

void cAIManager::AddGroup(cGroup& group)
{
    // A saved solar system number may be damaged; one outside the world lists the group nowhere.
    if (cAIGroupHolder* holder = GetSystemGroups(group.GetSolarSystemID()))
        holder->Add(group);
    if (const int i = EmpireIndex(group.GetOwner()); i >= 0)
        m_EmpireGroups[i]->Add(group);
}

void cAIManager::RemoveGroup(cGroup& group)
{
    if (group.GetSolarSystemID() < 0)
        return;
    if (cAIGroupHolder* holder = GetSystemGroups(group.GetSolarSystemID()))
        holder->Remove(group);
    for (size_t i = 0; i < m_Empires.size(); ++i)
        if (m_Empires[i] == group.GetOwner())
        {
            m_EmpireGroups[i]->Remove(group);
            break;
        }
}

bool cAIManager::IsGroupListed(const cGroup& group) const
{
    return std::ranges::any_of(m_SystemGroups, [&](const auto& holder) { return holder->Contains(group); });
}

int cAIManager::GetEmpireGroupCount(const cEmpire& empire) const
{
    const cAIGroupHolder* holder = GetEmpireGroups(empire);
    return holder ? holder->GetCount() : 0;
}

cGroup* cAIManager::GetEmpireGroup(const cEmpire& empire, int i) const
{
    return GetEmpireGroups(empire)->GetEntity(i);
}

cAIGroupHolder* cAIManager::GetSystemGroups(int solarSystemID) const
{
    return At(m_SystemGroups, solarSystemID);
}

cAIPlanetHolder* cAIManager::GetSystemPlanets(int solarSystemID) const
{
    return At(m_SystemPlanets, solarSystemID);
}

cAISpaceObjectHolder* cAIManager::GetSystemSpaceObjects(int solarSystemID) const
{
    return At(m_SystemSpaceObjects, solarSystemID);
}

cAIWreckageHolder* cAIManager::GetSystemWreckage(int solarSystemID) const
{
    return At(m_SystemWreckage, solarSystemID);
}

cAIStrategicEntityHolder* cAIManager::GetSystemStrategicEntities(int solarSystemID) const
{
    return At(m_SystemStrategicEntities, solarSystemID);
}

cAIGroupHolder* cAIManager::GetEmpireGroups(const cEmpire& empire) const
{
    const int i = EmpireIndex(&empire);
    return i >= 0 ? m_EmpireGroups[i].get() : nullptr;
}

std::vector<cGroup*> cAIManager::GetListedGroupsOfSystem(int solarSystemID) const
{
    const cAIGroupHolder* holder = GetSystemGroups(solarSystemID);
    return holder ? holder->GetEntities() : std::vector<cGroup*>{};
}

std::vector<cPlanet*> cAIManager::GetPlanetsOfSystem(int solarSystemID) const
{
    std::vector<cPlanet*> planets;
    for (cPlanet& planet : AllProducts<cPlanet>())
        if (planet.GetSolarSystemID() == solarSystemID && solarSystemID != -1)
            planets.push_back(&planet);
    return planets;
}

std::vector<cGroup*> cAIManager::GetGroupsOfEmpire(const cEmpire& empire) const
{
    std::vector<cGroup*> groups;
    for (cGroup& group : AllProducts<cGroup>())
        if (group.GetOwner() == &empire)
            groups.push_back(&group);
    return groups;
}
