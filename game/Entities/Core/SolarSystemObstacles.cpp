#include "game/Entities/Core/SolarSystemObstacles.h"

#include "COMMON/Datatypes/Singleton.h"
#include "game/Entities/Core/SpaceEntity.h"

#include <algorithm>

struct cSolarSystemObstacles::cWatcher : cRoot
{
    cWatcher(cSolarSystemObstacles& list, cSpaceEntity& entity) : m_List(list), m_Entity(entity) {}

    void OnEntityDestroyed() { m_List.Remove(m_Entity); }

    cSolarSystemObstacles& m_List;
    cSpaceEntity& m_Entity;
};

namespace
{
/// The lists of the running world, by solar-system index.
class cObstacleTable : public tSingleton<cObstacleTable>
{
public:
    std::vector<std::unique_ptr<cSolarSystemObstacles>> m_Lists;
};
} // namespace

cSolarSystemObstacles::~cSolarSystemObstacles()
{
    while (!m_Entities.empty())
        Remove(*m_Entities.back());
}

cSolarSystemObstacles& cSolarSystemObstacles::Of(int solarSystemID)
{
    auto& lists = cObstacleTable::Get().m_Lists;
    const auto index = static_cast<size_t>(std::max(solarSystemID, 0));
    while (lists.size() <= index)
        lists.push_back(std::make_unique<cSolarSystemObstacles>());
    return *lists[index];
}

void cSolarSystemObstacles::ClearAll()
{
    cObstacleTable::Destroy();
}

void cSolarSystemObstacles::Add(cSpaceEntity& entity)
{
    if (std::ranges::find(m_Entities, &entity) != m_Entities.end())
        return;
    auto watcher = std::make_unique<cWatcher>(*this, entity);
    entity.GetEvents().Add(cEvent::Make<&cWatcher::OnEntityDestroyed>(ENTITY_EVENT_DESTROYED, watcher.get()));
    m_Entities.push_back(&entity);
    m_Watchers.push_back(std::move(watcher));
}

void cSolarSystemObstacles::Remove(cSpaceEntity& entity)
{
    const auto place = std::ranges::find(m_Entities, &entity);
    if (place == m_Entities.end())
        return;
    const auto index = place - m_Entities.begin();
    // The watcher may be the one whose handler runs: it goes last, and its handler touches nothing after this.
    entity.GetEvents().Remove<&cWatcher::OnEntityDestroyed>(ENTITY_EVENT_DESTROYED, m_Watchers[index].get());
    m_Entities.erase(place);
    m_Watchers.erase(m_Watchers.begin() + index);
}
