#pragma once

#include "COMMON/Nomfc/CString.h"
#include "game/GameLogic/GameDataHolder.h"

#include <memory>
#include <vector>

class cByteReader;
class cByteWriter;
class cSolarSystem;

/// A numbered snapshot of one solar system that mission scripts take and restore, in the same mission or a later
/// one: its deployed groups, its planets, its mineable asteroids, and groups and heroes put there one by one.
class cGameDataHolder::cSystemSlot
{
public:
    explicit cSystemSlot(int number = 0);
    ~cSystemSlot();

    /// Deletes every record; the slot is no longer filled.
    void Clear();

    /// Fills the slot anew from the solar system of that identifier. Answers how many objects it looked at.
    size_t Build(const CString& systemName);

    /// Puts the records back into the solar system of that identifier: the asteroids that a filled slot did not
    /// record go, groups are built anew, planets and heroes restored, and heroes that wait for a post take it.
    void Restore(const CString& systemName, bool start);

    void Save(cByteWriter& writer) const;
    void Load(cByteReader& reader, int version);

    int m_Number = 0;
    bool m_Filled = false; ///< Filled from a solar system, not only by single records.
    std::vector<std::unique_ptr<cGroupHolder>> m_Groups;
    std::vector<std::unique_ptr<cPlanetHolder>> m_Planets;
    std::vector<std::unique_ptr<cHeroHolder>> m_Heroes;
    std::vector<std::unique_ptr<cMineableAsteroidHolder>> m_Asteroids;

private:
    void RestoreAsteroids(const cSolarSystem* system) const;
    static void AssignWaitingHeroes();
};
