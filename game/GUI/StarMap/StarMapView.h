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

/// Alive and in the solar system on view.
inline bool IsAliveInShownSystem(const cSpaceEntity& entity)
{
    return entity.IsAlive() && entity.GetSolarSystemID() == ShownSystemID();
}
} // namespace StarmapView
