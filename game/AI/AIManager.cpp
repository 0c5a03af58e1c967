#include "game/AI/AIManager.h"

#include "COMMON/Factory/Products.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"

std::vector<cGroup*> cAIManager::GetGroupsOfSystem(int solarSystemID) const
{
    std::vector<cGroup*> groups;
    for (cGroup& group : AllProducts<cGroup>())
        if (group.GetSolarSystemID() == solarSystemID && group.GetSolarSystemID() != -1)
            groups.push_back(&group);
    return groups;
}

std::vector<cPlanet*> cAIManager::GetPlanetsOfSystem(int solarSystemID) const
{
    std::vector<cPlanet*> planets;
    for (cPlanet& planet : AllProducts<cPlanet>())
        if (planet.GetSolarSystemID() == solarSystemID && planet.GetSolarSystemID() != -1)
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

// The registries are read from the product holder as they are asked, so that they need no bookkeeping of their own.
void cAIManager::RemoveGroup(cGroup& /*group*/) {}

void cAIManager::AddGroup(cGroup& /*group*/) {}
