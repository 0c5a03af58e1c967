#pragma once

#include "COMMON/Factory/Product.h"
#include "COMMON/Platform/Os/Clock.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Race.h"
#include "game/GameLogic/World.h"

#include <memory>
#include <vector>

/// A world of races and empires without a level: empires are made in order and get their indices, and game time
/// runs under a manual clock. The rules of empires are set to plain values that a test may change.
class cEmpireWorld
{
public:
    cEmpireWorld();
    ~cEmpireWorld();

    cRace& AddRace(const char* stringID);
    cEmpire& AddEmpire(const char* stringID, int state, float money = 1000.0F);

    /// Starts the scenario of every empire, then applies their relation settings, as a level start does.
    void StartScenario();

    /// Plays that many seconds of game time, one refresh a second.
    void Play(int seconds);

    cWorld& GetWorld() { return *m_World; }

private:
    cManualClock m_Clock;
    tProductPtr<cWorld> m_World;
    std::vector<tProductPtr<cRace>> m_Races;
    std::vector<tProductPtr<cEmpire>> m_Empires;
};
