#include "game/Entities/Space/Camera/CameraEntity.h"

#include "COMMON/Factory/Products.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Fields/StrategicEntity.h"
#include "game/Entities/Space/Objects/SpaceObject.h"
#include "game/Entities/Space/Objects/Wreckage.h"
#include "game/Entities/Space/Planet.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"

namespace
{
/// Moves the point onto the surface of the entity's sphere when it lies strictly inside. A point on the centre has
/// no way out and stays.
bool PushOutOf(const cSpaceEntity& entity, tVec3<float>& point)
{
    const float radius = entity.GetRadius();
    const tVec3<float> centre = entity.GetPosition();
    const tVec3<float> away = point - centre;
    const float distanceSq = away.LengthSq();
    if (distanceSq >= radius * radius || distanceSq == 0)
        return false;
    point = centre + away * (radius / std::sqrt(distanceSq));
    return true;
}

template <class T, class Filter> bool PushOutOfAll(int solarSystemID, tVec3<float>& point, Filter wanted)
{
    bool moved = false;
    for (T& entity : AllProducts<T>())
        if (entity.GetSolarSystemID() == solarSystemID && wanted(entity))
            moved |= PushOutOf(entity, point);
    return moved;
}

bool IsObstacle(const cSpaceEntity& entity)
{
    return entity.GetBase() && entity.GetBase()->m_Obstacle;
}
} // namespace

bool cCameraEntity::PushOutOfObstacles(tVec3<float>& out, const tVec3<float>& point) const
{
    const cGameUI& ui = GameUI();
    if (!m_CollisionEnabled || ui.IsStarmapZoomMode() || ui.IsStarmapAnimating() || ui.IsCameraRecorderBusy())
        return false;
    out = point;
    const cWorld* world = cWorld::GetIfExists();
    if (!world)
        return false;
    const int system = world->m_ActSolarSystemID;
    const cEmpire* ownEmpire = world->GetOwnEmpire();

    bool moved = false;
    for (cGroup& group : AllProducts<cGroup>())
        if (group.GetSolarSystemID() == system && group.IsVisibleTo(ownEmpire) && !group.m_Hidden)
            for (const cShip* ship : group.GetMembers())
                moved |= PushOutOf(*ship, out);
    moved |= PushOutOfAll<cWreckage>(system, out, [](const cWreckage&) { return true; });
    moved |= PushOutOfAll<cStrategicEntity>(system, out, IsObstacle);
    moved |= PushOutOfAll<cSpaceObject>(system, out, IsObstacle);
    moved |= PushOutOfAll<cPlanet>(system, out, [](const cPlanet&) { return true; });
    return moved;
}
