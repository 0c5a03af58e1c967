#pragma once

#include "COMMON/Nomfc/CString.h"

#include <vector>

class cEmpire;
class cEntity;
class cSolarSystem;

// What planets, satellites and solar systems ask of the world they live in. The empires of a world are numbered by
// EmpireID from 0, and every per-empire array of these classes has one entry for each.

/// The number of the world's empires.
int WorldEmpireCount();

/// The empire of that EmpireID; null outside the list.
cEmpire* WorldEmpire(int empireID);

/// The solar system of that SolarSystemID; null outside the list.
cSolarSystem* WorldSolarSystem(int solarSystemID);

/// The empire that the player on this machine leads; null before there is one.
cEmpire* LocalPlayerEmpire();

/// While the world deletes its products at the end of a level; nothing may then be handed to another empire.
bool IsWorldBeingDestroyed();

/// While a saved game is read.
bool IsSaveGameLoading();

/// A level started by a network session.
bool IsNetworkSession();

/// Queues an advisor message for the local player, with the arguments of ^0 to ^9.
void AddAdvisorMessage(const CString& key, const std::vector<CString>& arguments, cEntity* entity = nullptr);

/// Shows a general message, with the campaign's prefix, to the local player.
void ShowGeneralMessage(const CString& key, const std::vector<CString>& arguments = {});

/// Whether a battle of the empire's in that solar system has been told already: one of its squads there is in
/// combat or one of its planets there is in battle. One attack that hits a colony and its guards is told once.
bool IsBattleInSystemTold(const cEmpire& empire, int solarSystemID);
