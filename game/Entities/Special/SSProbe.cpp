#include "game/Entities/Special/SSProbe.h"

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/SpecialActs.h"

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
    cShip::ControllerRefreshRare();
    const cGroup* group = GetGroup();
    if (!IsAlive() || (group && group->m_DisableAIControl))
        return 0;
    // A deployed probe shows every group of its system's list to its owner's allies for the next few seconds.
    constexpr float SEEN_SECONDS = 5.0f;
    if (cSolarSystem* system = GetSolarSystem(); system && m_Deployed && m_Owner)
    {
        cSpecialActs::Count(cSpecialActs::SSPROBE_REVEAL);
        const std::vector<cGroup*> groups = cAIManager::Get().GetListedGroupsOfSystem(GetSolarSystemID());
        for (auto it = groups.rbegin(); it != groups.rend(); ++it)
            if (!(*it)->m_Hidden && (*it)->GetOwner())
                system->RevealEmpireTo(*m_Owner, *(*it)->GetOwner(), SEEN_SECONDS);
    }
    constexpr float RESTART = 1000.0f;
    if (m_Time >= 0)
    {
        m_Time -= 100 * GameTimerServer().GetFrameTime();
        if (m_Time < 0)
            m_Time = RESTART;
    }
    return 0;
}
