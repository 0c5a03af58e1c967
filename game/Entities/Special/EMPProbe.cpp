#include "game/Entities/Special/EMPProbe.h"

#include "COMMON/Factory/MemberTable.h"

void cEMPProbe::InitFromBase(const cBaseProduct& base)
{
    cShip::InitFromBase(base);
    m_Keys = static_cast<const cBaseEMPProbe&>(base).m_Keys;
}

void cEMPProbe::ReadInstanceParameters(const cIASection& section)
{
    cShip::ReadInstanceParameters(section);
    m_Keys = static_cast<const cBaseEMPProbe&>(Type()).m_Keys;
    m_Keys.Read(section);
}

void cEMPProbe::RegisterMembers(cMemberTable& members) const
{
    cShip::RegisterMembers(members);
    members.AddMember("Time", &cEMPProbe::m_Time);
    members.AddMember("Target", &cEMPProbe::m_Target);
    members.AddMember<cEMPProbe>("Distance", [](cEMPProbe& probe) -> auto& { return probe.m_Keys.m_Distance; });
    members.AddMember<cEMPProbe>("MinDamage", [](cEMPProbe& probe) -> auto& { return probe.m_Keys.m_MinDamage; });
    members.AddMember<cEMPProbe>("MaxDamage", [](cEMPProbe& probe) -> auto& { return probe.m_Keys.m_MaxDamage; });
}

uint32_t cEMPProbe::ControllerRefreshRare()
{
    if (!IsAlive() || m_UnderProduction)
        return 0;
    return cShip::ControllerRefreshRare();
}
