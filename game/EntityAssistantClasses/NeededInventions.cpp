#include "game/EntityAssistantClasses/NeededInventions.h"

#include "COMMON/Factory/MemberTable.h"
#include "game/Entities/Empire/Invention.h"

namespace
{
bool CountsAsResearched(const cInvention* invention, bool prototypesCount)
{
    if (!invention)
        return false;
    return prototypesCount ? invention->IsResearched() : invention->m_State == INVENTION_RESEARCHED;
}
} // namespace

bool cNeededInventions::IsMet(bool prototypesCount) const
{
    for (const cInvention* invention : {m_Invention1, m_Invention2, m_Invention3, m_Invention4})
    {
        if (CountsAsResearched(invention, prototypesCount))
            return true;
    }
    return false;
}

void cNeededInventions::RegisterMembers(cMemberTable& members) const
{
    cProduct::RegisterMembers(members);
    members.AddMember("Invention1", &cNeededInventions::m_Invention1);
    members.AddMember("Invention2", &cNeededInventions::m_Invention2);
    members.AddMember("Invention3", &cNeededInventions::m_Invention3);
    members.AddMember("Invention4", &cNeededInventions::m_Invention4);
}
