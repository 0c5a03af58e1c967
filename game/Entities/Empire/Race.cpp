#include "game/Entities/Empire/Race.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

void cRace::ReadInstanceParameters(const cIASection& section)
{
    cEntity::ReadInstanceParameters(section);
    m_MainRace = FloatToInt(section.RequireItem("IsMainRace").GetFloat()) != 0;
    m_PopulationBase = section.RequireItem("PopulationBase").GetFloat();
}

void cRace::RegisterMembers(cMemberTable& members) const
{
    cEntity::RegisterMembers(members);
    members.AddMember("RaceID", &cRace::m_RaceID);
    members.AddMember("MainRace", &cRace::m_MainRace);
    members.AddMember("PopulationBase", &cRace::m_PopulationBase);
}
