#include "game/Entities/Special/SpaceMonster.h"

#include "COMMON/Factory/MemberTable.h"

void cSpaceMonster::RegisterMembers(cMemberTable& members) const
{
    cShip::RegisterMembers(members);
    members.AddMember("Time", &cSpaceMonster::m_Time);
}

uint32_t cSpaceMonster::ControllerRefresh()
{
    return cShip::ControllerRefresh();
}
