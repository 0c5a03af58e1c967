#include "game/Entities/Special/Spy.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/MemberTable.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/GroupWorld.h"
#include "game/EntityAssistantClasses/SpyMission.h"
#include "game/EntityAssistantClasses/SpyMissionServer.h"

namespace
{
void SaveMission(cByteWriter& writer, const cSpyMission* mission)
{
    writer.Write<uint8_t>(mission ? 1 : 0);
    if (mission)
        writer.WriteZString(mission->m_Name.View());
}

const cSpyMission* LoadMission(cByteReader& reader)
{
    if (reader.Read<uint8_t>() == 0)
        return nullptr;
    return cSpyMissionServer::Get().FindMission(reader.ReadZString());
}
} // namespace

cSpy::cSpy() : m_ForceVisibleTimeArray(WorldEmpires().size(), 0.0f) {}

void cSpy::Save(cByteWriter& writer) const
{
    cShip::Save(writer);
    SaveMission(writer, m_CurrentMission);
    SaveMission(writer, m_DefaultMission);
}

void cSpy::Load(cByteReader& reader)
{
    cShip::Load(reader);
    m_CurrentMission = LoadMission(reader);
    m_DefaultMission = LoadMission(reader);
}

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
