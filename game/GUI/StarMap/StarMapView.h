#pragma once

#include "game/Entities/Core/SpaceEntity.h"
#include "game/GameLogic/World.h"

class cEmpire;

/// What the star map's refreshes and keys ask of the world on view, none of which needs a world to exist.
namespace StarmapView
{
/// The empire of the player on this machine; null without a world.
inline cEmpire* OwnEmpire()
{
    const cWorld* world = cWorld::GetIfExists();
    return world ? world->GetOwnEmpire() : nullptr;
}

/// The solar system on view; -1 without a world.
inline int ShownSystemID()
{
    const cWorld* world = cWorld::GetIfExists();
    return world ? world->m_ActSolarSystemID : -1;
}

/// In the solar system on view, not hidden, and seen by the player's empire.
inline bool IsShownToPlayer(const cSpaceEntity& entity)
{
    return entity.IsInShownSolarSystem() && entity.IsVisibleTo(OwnEmpire());
}

/// The point, brought within the box of the shown solar system's suns, planets and jump nodes, widened by a quarter
/// of its larger side: an overview that looks at it keeps some of the system in sight. Unmoved where the system has
/// none of them.
tVec3<float> KeepWithinShownSystem(const tVec3<float>& point);

/// Alive and in the solar system on view.
inline bool IsAliveInShownSystem(const cSpaceEntity& entity)
{
    return entity.IsAlive() && entity.GetSolarSystemID() == ShownSystemID();
}
} // namespace StarmapView
