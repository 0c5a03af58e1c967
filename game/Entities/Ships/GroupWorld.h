#pragma once

#include "COMMON/Nomfc/CString.h"

#include <vector>

class cEmpire;

// What ships and groups ask of the running level.

/// The local player's empire; null without a level.
cEmpire* OwnEmpire();

/// Every empire of the level, by EmpireID.
const std::vector<cEmpire*>& WorldEmpires();

/// The rank that no group may reach.
int MainHeroRank();

/// A game of one machine.
bool IsSinglePlayer();

/// The level's main script hears that the group reached its signaller.
void NotifyScriptOfSignallerJump(const CString& groupStringID);

/// The level is being torn down: its empires may be gone already, so nothing is booked to them.
bool IsWorldEnding();

/// The developer's view of everything.
bool IsDebugAllView();
