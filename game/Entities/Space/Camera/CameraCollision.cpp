#include "game/Entities/Space/Camera/CameraEntity.h"

#include "COMMON/Factory/Products.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Ships/SolarSystemGroups.h"
#include "game/Entities/Space/Fields/StrategicEntity.h"
#include "game/Entities/Space/Objects/SpaceObject.h"
#include "game/Entities/Space/Objects/Wreckage.h"
#include "game/Entities/Space/Planet.h"
#include "game/GameLogic/ViewModes.h"
#include "game/GameLogic/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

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

bool PushOutOfShips(int solarSystemID, const cEmpire* viewer, tVec3<float>& point)
{
    bool moved = false;
    for (cGroup& group : AllProducts<cGroup>())
        if (group.GetSolarSystemID() == solarSystemID && group.IsVisibleTo(viewer) && !group.m_Hidden)
            for (const cShip* ship : group.GetMembers())
                moved |= PushOutOf(*ship, point);
    return moved;
}

/// The squared distance of the point from the centre, in doubles, so that a point that a test passes over lies outside
/// the sphere by more than rounding.
double DistanceSqFrom(float x, float y, float z, const tVec3<float>& point)
{
    const double dx = static_cast<double>(point.x) - x;
    const double dy = static_cast<double>(point.y) - y;
    const double dz = static_cast<double>(point.z) - z;
    return dx * dx + dy * dy + dz * dz;
}

bool IsReachedByGroupOfSlots(const cSolarSystemGroups::cReaches& reaches, size_t first, size_t end,
                             const tVec3<float>& point)
{
    for (size_t slot = first; slot < end; ++slot)
    {
        const double reach = reaches.m_Reach[slot];
        if (reach != cSolarSystemGroups::cReaches::NO_SHIPS &&
            DistanceSqFrom(reaches.m_X[slot], reaches.m_Y[slot], reaches.m_Z[slot], point) <= reach * reach)
            return true;
    }
    return false;
}

/// Whether some group of the solar system reaches the point. The reach of a group holds the spheres of all its ships,
/// so a point that no reach holds lies in no ship, and the ships cannot move it: the camera then need not visit them,
/// as it need not nearly always. The sphere of a block of slots holds the reaches of its slots, with room to spare for
/// the rounding of either test, so the slots of a block whose sphere surely does not hold the point are passed over; a
/// block whose reach is not a number is looked into.
bool IsReachedByAnyGroup(int solarSystemID, const tVec3<float>& point)
{
    constexpr double BLOCK_ROUNDING = 1 + 1e-6;
    const cSolarSystemGroups& groups = cSolarSystemGroups::Of(solarSystemID);
    const cSolarSystemGroups::cReaches& reaches = groups.GetReaches();
    const cSolarSystemGroups::cBlocks& blocks = groups.GetBlocks();
    bool reached = false;
    for (size_t block = 0; block < blocks.size() && !reached; ++block)
    {
        const double reach = blocks.m_Reach[block] * BLOCK_ROUNDING;
        if (blocks.m_Reach[block] == cSolarSystemGroups::cReaches::NO_SHIPS ||
            DistanceSqFrom(blocks.m_X[block], blocks.m_Y[block], blocks.m_Z[block], point) > reach * reach)
            continue;
        const size_t first = block * cSolarSystemGroups::BLOCK;
        reached =
            IsReachedByGroupOfSlots(reaches, first, std::min(first + cSolarSystemGroups::BLOCK, reaches.size()), point);
    }
#ifndef NDEBUG
    // The checked build looks at every slot as well.
    if (reached != IsReachedByGroupOfSlots(reaches, 0, reaches.size(), point))
    {
        std::fprintf(stderr, "The blocks of groups tell wrongly whether a group reaches (%.9g, %.9g, %.9g)\n", point.x,
                     point.y, point.z);
        std::abort();
    }
#endif
    return reached;
}
} // namespace

bool cCameraEntity::PushOutOfObstacles(tVec3<float>& out, const tVec3<float>& point) const
{
    const sViewModes& view = ViewModes();
    if (!m_CollisionEnabled || view.m_ZoomOut || cWorld::IsAnyInAnimMode() || view.m_CameraRecorderBusy)
        return false;
    out = point;
    const cWorld* world = cWorld::GetIfExists();
    if (!world)
        return false;
    const int system = world->m_ActSolarSystemID;
    const cEmpire* ownEmpire = world->GetOwnEmpire();

    bool moved = false;
    if (IsReachedByAnyGroup(system, out))
        moved = PushOutOfShips(system, ownEmpire, out);
#ifndef NDEBUG
    else
    {
        // The checked build asks every ship as well.
        tVec3<float> unmoved = out;
        if (PushOutOfShips(system, ownEmpire, unmoved))
        {
            std::fprintf(stderr, "The camera at (%.9g, %.9g, %.9g) stands in a ship that no group reaches\n", out.x,
                         out.y, out.z);
            std::abort();
        }
    }
#endif
    moved |= PushOutOfAll<cWreckage>(system, out, [](const cWreckage&) { return true; });
    moved |= PushOutOfAll<cStrategicEntity>(system, out, IsObstacle);
    moved |= PushOutOfAll<cSpaceObject>(system, out, IsObstacle);
    moved |= PushOutOfAll<cPlanet>(system, out, [](const cPlanet&) { return true; });
    return moved;
}
