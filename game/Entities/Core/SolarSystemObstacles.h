#pragma once

#include <memory>
#include <vector>

class cSpaceEntity;

/// The space objects of one solar system that projectiles and moving groups keep out of. An entity leaves the list
/// when it is destroyed; order is that of joining.
class cSolarSystemObstacles
{
public:
    cSolarSystemObstacles() = default;
    ~cSolarSystemObstacles();

    cSolarSystemObstacles(const cSolarSystemObstacles&) = delete;
    cSolarSystemObstacles& operator=(const cSolarSystemObstacles&) = delete;

    /// The list of a solar system of the running world; there is one for every index from 0.
    static cSolarSystemObstacles& Of(int solarSystemID);

    /// Forgets every list, as a world does at its end.
    static void ClearAll();

    /// Once only; the list follows the entity's destroyed event.
    void Add(cSpaceEntity& entity);

    /// Keeps the order of the others.
    void Remove(cSpaceEntity& entity);

    const std::vector<cSpaceEntity*>& GetEntities() const { return m_Entities; }

private:
    /// A handler of the destroyed event needs an object to be called on: the list's own.
    struct cWatcher;

    std::vector<cSpaceEntity*> m_Entities;
    std::vector<std::unique_ptr<cWatcher>> m_Watchers; ///< One per entity, in the same order.
};
