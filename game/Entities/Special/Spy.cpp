#include "game/Entities/Special/Spy.h"

#include "COMMON/Factory/MemberTable.h"
#include "game/Entities/Empire/Empire.h"

cSpy::cSpy() = default;

void cSpy::RegisterMembers(cMemberTable& members) const
{
    cShip::RegisterMembers(members);
    members.AddCallback<&cSpy::StopMission>("StopMission");
    members.AddMember("MissionStatus", &cSpy::m_MissionStatus);
    members.AddMember("TargetSpaceEntity", &cSpy::m_TargetSpaceEntity);
    members.AddMember("TargetEmpire", &cSpy::m_TargetEmpire);
    members.AddMember("RemainingTime", &cSpy::m_RemainingTime);
    members.AddMember("CounterIntCheckTime", &cSpy::m_CounterIntCheckTime);
    members.AddMember("Success4AI", &cSpy::m_Success4AI);
    members.AddMember("ForceVisibleTimeArray", &cSpy::m_ForceVisibleTimeArray);
    members.AddMember("NoDeathMessage", &cSpy::m_NoDeathMessage);
}

void cSpy::Startup()
{
    cShip::Startup();
}

void cSpy::SetSolarSystem(int solarSystemID)
{
    cShip::SetSolarSystem(solarSystemID);
}

void cSpy::Death()
{
    cShip::Death();
}

uint32_t cSpy::ControllerRefresh()
{
    return cShip::ControllerRefresh();
}

bool cSpy::IsForcedVisibleTo(const cEmpire* empire) const
{
    if (cShip::IsForcedVisibleTo(empire))
        return true;
    const int index = empire ? empire->m_EmpireID : -1;
    return index >= 0 && index < static_cast<int>(m_ForceVisibleTimeArray.size()) && m_ForceVisibleTimeArray[index] > 0;
}

bool cSpy::CanTarget(const cSpyMission& /*mission*/, const cSpaceEntity* /*target*/) const
{
    return false;
}

void cSpy::StopMission()
{
    m_MissionStatus = MISSION_IDLE;
    m_TargetSpaceEntity = nullptr;
    m_TargetEmpire = nullptr;
}
