#include "game/EntityAssistantClasses/ModifierPair.h"

#include "COMMON/Factory/MemberTable.h"
#include "game/EntityAssistantClasses/ModifierServer.h"

cModifierPair::cModifierPair()
{
    AssignNewID();
}

cModifierPair::cModifierPair(CString name, float value)
    : m_Name(std::move(name)), m_ModifierType(cModifierServer::Get().GetModifierType(m_Name)), m_Value(value)
{
    AssignNewID();
}

bool cModifierPair::IsApplicable() const
{
    return IsValidModifierType(m_ModifierType);
}

void cModifierPair::RegisterMembers(cMemberTable& members) const
{
    cProduct::RegisterMembers(members);
    members.AddMember("Name", &cModifierPair::m_Name);
    members.AddMember("ModifierType", &cModifierPair::m_ModifierType);
    members.AddMember("Value", &cModifierPair::m_Value);
}
