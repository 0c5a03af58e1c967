#include "game/EntityAssistantClasses/ProductionItem.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/MemberTable.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/ModifierServer.h"

#include <algorithm>

namespace
{
/// How many more ships a group takes from production: none while it is on the move or empty.
int FreeProductionPlaces(const cGroup& group)
{
    if (group.GetShipCount() == 0 || group.GetController().m_CommandMode != cGroupController::STOP)
        return 0;
    const auto done = static_cast<int>(
        std::ranges::count_if(group.GetMembers(), [](const cShip* ship) { return !ship->m_UnderProduction; }));
    const int most = FloatToInt(group.GetMaxGroupSize());
    return done < most ? most - done : 0;
}
} // namespace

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

int cProductionItem::GetMaxProductedNumber() const
{
    if (!m_Invention || !m_Invention->m_ProductBase)
        return 1;
    if (const cGroup* group = KindCast<cGroup>(m_TargetGroup))
        return FreeProductionPlaces(*group);
    const cBaseShip* ship = m_Invention->GetShipBase();
    if (!ship)
        return 0;
    float most = static_cast<float>(ship->m_MaxGroupSize);
    if (ship->m_ClassSize == 1 && m_Invention->GetOwner())
        most += m_Invention->GetOwner()->GetModifier(MODIFIER_FORMATION_TRAINING);
    return FloatToInt(most);
}
