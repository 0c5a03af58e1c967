#pragma once

#include "COMMON/Nomfc/CString.h"
#include "game/GameLogic/GameDataHolder.h"

class cByteReader;
class cByteWriter;
class cMineableAsteroid;
class cSolarSystem;

/// What is left in a mineable asteroid of a solar-system slot.
class cGameDataHolder::cMineableAsteroidHolder
{
public:
    cMineableAsteroidHolder() = default;
    /// Takes what the record keeps, and writes it to the script run log.
    explicit cMineableAsteroidHolder(const cMineableAsteroid& asteroid);

    /// The asteroid of the system with the record's identifier (the last such, in any case) takes the capacity back;
    /// null when there is none.
    cMineableAsteroid* Restore(const cSolarSystem* system) const;

    void Save(cByteWriter& writer) const;
    void Load(cByteReader& reader, int version);

    CString m_StringID;
    float m_Capacity = 0;
    CString m_SolarSystemStringID;
};
