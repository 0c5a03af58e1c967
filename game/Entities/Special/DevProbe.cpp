#include "game/Entities/Special/DevProbe.h"

#include "COMMON/Factory/MemberTable.h"

cDevProbe::cDevProbe()
{
    m_DeathEffectIndex = 0;
}

void cDevProbe::InitFromBase(const cBaseProduct& base)
{
    cShip::InitFromBase(base);
    m_Keys = static_cast<const cBaseDevProbe&>(base).m_Keys;
}

void cDevProbe::ReadInstanceParameters(const cIASection& section)
{
    cShip::ReadInstanceParameters(section);
    m_Keys = cDamageKeys{};
    m_Keys.Read(section);
}

uint32_t cDevProbe::ControllerRefreshRare()
{
    if (!IsAlive() || m_UnderProduction)
        return 0;
    cShip::ControllerRefreshRare();
    return 0;
}

void cDevProbe::RegisterMembers(cMemberTable& members) const
{
    cShip::RegisterMembers(members);
    members.AddMember("Time", &cDevProbe::m_Time);
    members.AddMember("Target", &cDevProbe::m_Target);
    members.AddMember<cDevProbe>("Distance", [](cDevProbe& probe) -> auto& { return probe.m_Keys.m_Distance; });
    members.AddMember<cDevProbe>("MinDamage", [](cDevProbe& probe) -> auto& { return probe.m_Keys.m_MinDamage; });
    members.AddMember<cDevProbe>("MaxDamage", [](cDevProbe& probe) -> auto& { return probe.m_Keys.m_MaxDamage; });
}
