#include "game/Entities/Special/Diplomat.h"

#include "COMMON/Factory/MemberTable.h"
#include "game/Entities/Special/KindKeys.h"

void cBaseDiplomat::ReadParameters(const cIASection& section)
{
    cBaseShip::ReadParameters(section);
    m_ArrivingDistance = 5000;
    ReadKindKey(section, "ArrivingDistance", m_ArrivingDistance);
}

void cDiplomat::InitFromBase(const cBaseProduct& base)
{
    cShip::InitFromBase(base);
    m_ArrivingDistance = static_cast<const cBaseDiplomat&>(base).m_ArrivingDistance;
}

void cDiplomat::ReadInstanceParameters(const cIASection& section)
{
    cShip::ReadInstanceParameters(section);
    m_ArrivingDistance = DiplomatType().m_ArrivingDistance;
    ReadKindKey(section, "ArrivingDistance", m_ArrivingDistance);
}

void cDiplomat::RegisterMembers(cMemberTable& members) const
{
    cShip::RegisterMembers(members);
    members.AddMember("Time", &cDiplomat::m_Time);
    members.AddMember("DefaultMissionTimer", &cDiplomat::m_DefaultMissionTimer);
    members.AddMember("State", &cDiplomat::m_State);
    members.AddMember("ActualDiplomatMission", &cDiplomat::m_ActualDiplomatMission);
    members.AddMember("EnableJump", &cDiplomat::m_EnableJump);
    members.AddMember("Target", &cDiplomat::m_Target);
    members.AddMember("ArrivingDistance", &cDiplomat::m_ArrivingDistance);
    members.AddCallback<&cDiplomat::OnArrival>("OnArrival");
}

uint32_t cDiplomat::ControllerRefreshRare()
{
    if (!IsAlive() || m_UnderProduction)
        return 0;
    return cShip::ControllerRefreshRare();
}

bool cDiplomat::CanTargetPlanet(cSpaceEntity* /*entity*/) const
{
    return false;
}

void cDiplomat::OnArrival() {}
