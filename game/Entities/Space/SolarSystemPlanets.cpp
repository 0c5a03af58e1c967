#include "game/Entities/Space/SolarSystemPlanets.h"

#include "COMMON/Datatypes/Singleton.h"
#include "game/Entities/Space/Planet.h"

#include <algorithm>

namespace
{
/// The lists of the running world, by solar-system index + 1.
class cPlanetListTable : public tSingleton<cPlanetListTable>
{
public:
    std::vector<std::vector<cPlanet*>> m_Lists;
};

size_t ListIndexOf(int solarSystemID)
{
    return static_cast<size_t>(std::max(solarSystemID, -1) + 1);
}

std::vector<cPlanet*>& ListAt(size_t index)
{
    auto& lists = cPlanetListTable::Get().m_Lists;
    if (lists.size() <= index)
        lists.resize(index + 1);
    return lists[index];
}

/// The list that holds the planet; null when none does.
std::vector<cPlanet*>* ListOf(const cPlanet& planet)
{
    const cSolarSystemPlanets::cPlace& place = planet.m_SystemListPlace;
    if (place.m_List == cSolarSystemPlanets::cPlace::NOT_FILED || !cPlanetListTable::Exists())
        return nullptr;
    auto& lists = cPlanetListTable::Get().m_Lists;
    if (static_cast<size_t>(place.m_List) >= lists.size())
        return nullptr;
    std::vector<cPlanet*>& list = lists[static_cast<size_t>(place.m_List)];
    return place.m_Slot < list.size() && list[place.m_Slot] == &planet ? &list : nullptr;
}
} // namespace

const std::vector<cPlanet*>& cSolarSystemPlanets::Of(int solarSystemID)
{
    return ListAt(ListIndexOf(solarSystemID));
}

void cSolarSystemPlanets::File(cPlanet& planet)
{
    const size_t index = ListIndexOf(planet.GetSolarSystemID());
    if (ListOf(planet) && static_cast<size_t>(planet.m_SystemListPlace.m_List) == index)
        return;
    Withdraw(planet);
    std::vector<cPlanet*>& list = ListAt(index);
    planet.m_SystemListPlace = {static_cast<int>(index), list.size()};
    list.push_back(&planet);
}

void cSolarSystemPlanets::Withdraw(cPlanet& planet)
{
    std::vector<cPlanet*>* list = ListOf(planet);
    const size_t slot = planet.m_SystemListPlace.m_Slot;
    planet.m_SystemListPlace = {};
    if (!list)
        return;
    if (slot + 1 != list->size())
    {
        (*list)[slot] = list->back();
        (*list)[slot]->m_SystemListPlace.m_Slot = slot;
    }
    list->pop_back();
}
