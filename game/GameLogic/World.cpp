#include "game/GameLogic/World.h"

#include "COMMON/Factory/MemberTable.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Race.h"

namespace
{
cWorld* g_World = nullptr;
}

cWorld::cWorld()
{
    if (!g_World)
        g_World = this;
    cEmpire::ResetOwnerlessEmpire();
}

cWorld::~cWorld()
{
    m_Destroying = true;
    if (g_World == this)
        g_World = nullptr;
}

cWorld* cWorld::GetIfExists()
{
    return g_World;
}

cEmpire* cWorld::GetOwnEmpire() const
{
    if (m_OwnEmpireID < 0 || static_cast<size_t>(m_OwnEmpireID) >= m_Empires.size())
        return nullptr;
    return m_Empires[static_cast<size_t>(m_OwnEmpireID)];
}

void cWorld::SetOwnEmpire(const cEmpire* empire)
{
    m_OwnEmpireID = empire ? empire->m_EmpireID : -1;
}

void cWorld::AddRace(cRace& race)
{
    race.m_RaceID = static_cast<int>(m_Races.size());
    m_Races.push_back(&race);
}

void cWorld::AddEmpire(cEmpire& empire)
{
    m_Empires.push_back(&empire);
    empire.SetEmpireID(static_cast<int>(m_Empires.size()) - 1);
}

void cWorld::RegisterMembers(cMemberTable& members) const
{
    cProduct::RegisterMembers(members);
    members.AddMember("LevelNr", &cWorld::m_LevelNr);
    members.AddMember("MainHeroRank", &cWorld::m_MainHeroRank);
    members.AddMember("GameMode", &cWorld::m_GameMode);
    members.AddMember("OwnEmpireID", &cWorld::m_OwnEmpireID);
    members.AddMember("OwnEmpireName", &cWorld::m_OwnEmpireName);
    members.AddMember("Empires", &cWorld::m_Empires);
    members.AddMember("Races", &cWorld::m_Races);
    members.AddMember("TimePassed", &cWorld::m_TimePassed);
}
