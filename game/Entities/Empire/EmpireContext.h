#pragma once

#include "COMMON/Factory/Products.h"
#include "game/Entities/Empire/Empire.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/World.h"
#include "game/Settings/GameParameters.h"

#include <vector>

/// What an empire's own sources ask of the level around it.
namespace EmpireContext
{
inline cWorld* World()
{
    return cWorld::GetIfExists();
}

inline const std::vector<cEmpire*>& WorldEmpires()
{
    static const std::vector<cEmpire*> none;
    const cWorld* world = World();
    return world ? world->m_Empires : none;
}

inline const cEmpire* LocalEmpire()
{
    const cWorld* world = World();
    return world ? world->GetOwnEmpire() : nullptr;
}

inline bool IsNetworkSession()
{
    return cGame::Exists() && cGame::Get().IsNetworkSession();
}

inline const cGameParameters& Parameters()
{
    return cGameParameters::Get();
}

/// The entry of a per-empire array, or null outside it.
template <class T> T* EntryAt(std::vector<T>& array, int index)
{
    return index >= 0 && static_cast<size_t>(index) < array.size() ? &array[static_cast<size_t>(index)] : nullptr;
}

template <class T> const T* EntryAt(const std::vector<T>& array, int index)
{
    return index >= 0 && static_cast<size_t>(index) < array.size() ? &array[static_cast<size_t>(index)] : nullptr;
}

/// The alive empire of that script identifier, or null.
inline cEmpire* FindEmpireNamed(const CString& stringID)
{
    for (cEmpire& empire : ProductsNamed<cEmpire>(stringID))
    {
        if (empire.IsAlive())
            return &empire;
    }
    return nullptr;
}
} // namespace EmpireContext
