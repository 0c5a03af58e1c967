#include "game/Entities/Special/Mine.h"

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "game/Entities/Special/KindKeys.h"

void cBaseMine::ReadParameters(const cIASection& section)
{
    cBaseDrone::ReadParameters(section);
    ReadKindKey(section, "Damage", m_Damage);
    ReadKindKey(section, "MinRadius", m_MinRadius);
    ReadKindKey(section, "MaxRadius", m_MaxRadius);
    ReadKindKey(section, "SelfDestruct", m_SelfDestruct);
}

void cMine::RegisterMembers(cMemberTable& members) const
{
    cDrone::RegisterMembers(members);
    members.AddMember("ExplodeCounter", &cMine::m_ExplodeCounter);
}

void cMine::StartScenario()
{
    cDrone::StartScenario();
    GameTimerServer().Add(MakeCallback<&cMine::MineRefresh>(this), CHANNEL_GAME_2S);
}

void cMine::Death()
{
    cDrone::Death();
}

uint32_t cMine::MineRefresh()
{
    return 0;
}
