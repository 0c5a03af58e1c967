#include "game/AI/AIPlanet.h"

#include "COMMON/Factory/MemberTable.h"
#include "game/Entities/Core/SpaceEntity.h"

void cAIPlanet::RegisterMembers(cMemberTable& members) const
{
    cProduct::RegisterMembers(members);
    members.AddMember("TargetEntityCannonArray", &cAIPlanet::m_TargetEntityCannonArray);
    members.AddMember("TargetEntityTurretArray", &cAIPlanet::m_TargetEntityTurretArray);
    members.AddMember("TargetEntityBlasterArray", &cAIPlanet::m_TargetEntityBlasterArray);
    members.AddMember("ScenarioStarted", &cAIPlanet::m_ScenarioStarted);
}

void cAIPlanet::StartScenario()
{
    m_ScenarioStarted = true;
}

void cAIPlanet::ResetForNewOwner()
{
    ClearTargetEntityCannonArray();
    ClearTargetEntityTurretArray();
    ClearTargetEntityBlasterArray();
}
