#include "game/Entities/Special/SSProbe.h"

#include "COMMON/Factory/MemberTable.h"

void cSSProbe::RegisterMembers(cMemberTable& members) const
{
    cShip::RegisterMembers(members);
    members.AddMember("Time", &cSSProbe::m_Time);
    members.AddMember("DistanceMultiplier", &cSSProbe::m_DistanceMultiplier);
    members.AddMember("State", &cSSProbe::m_State);
    members.AddMember("Target", &cSSProbe::m_Target);
    members.AddCallback<&cSSProbe::OnArrival>("OnArrival");
}

uint32_t cSSProbe::ControllerRefreshRare()
{
    if (!IsAlive() || m_UnderProduction)
        return 0;
    return cShip::ControllerRefreshRare();
}
