#include "game/EntityAssistantClasses/ProductionItem.h"

#include "COMMON/Factory/MemberTable.h"
#include "game/Entities/Empire/Invention.h"

void cProductionItem::RegisterMembers(cMemberTable& members) const
{
    cProduct::RegisterMembers(members);
    members.AddMember("ProductedNumber", &cProductionItem::m_ProductedNumber);
    members.AddMember("TargetGroup", &cProductionItem::m_TargetGroup);
    members.AddMember("Invention", &cProductionItem::m_Invention);
    members.AddMember("NewGroup", &cProductionItem::m_NewGroup);
    members.AddMember("RemainingProductionPoint", &cProductionItem::m_RemainingProductionPoint);
    members.AddMember("TemporaryMode", &cProductionItem::m_TemporaryMode);
}
