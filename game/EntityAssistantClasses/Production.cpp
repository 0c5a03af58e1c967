#include "game/EntityAssistantClasses/Production.h"

#include "COMMON/Factory/MemberTable.h"
#include "game/Entities/Core/Entity.h"
#include "game/EntityAssistantClasses/ProductionItem.h"

cProduction::~cProduction()
{
    while (!m_ProductionItems.empty())
        RemoveItem(GetItemCount() - 1);
}

void cProduction::RegisterMembers(cMemberTable& members) const
{
    cProduct::RegisterMembers(members);
    members.AddMember("ProductionItems", &cProduction::m_ProductionItems);
    members.AddMember("ScenarioStarted", &cProduction::m_ScenarioStarted);
    members.AddMember("IsTimerStarted", &cProduction::m_IsTimerStarted);
    members.AddMember("ProductionEffectTime", &cProduction::m_ProductionEffectTime);
    members.AddMember("ShipUnderProduction", &cProduction::m_ShipUnderProduction);
    members.AddCallback<&cProduction::ShipUnderProductionDied>("ShipUnderProductionDied");
}

void cProduction::StartScenario()
{
    m_ScenarioStarted = true;
}

cProductionItem* cProduction::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_ProductionItems[index] : nullptr;
}

void cProduction::AppendItem(cProductionItem* item)
{
    if (item)
        m_ProductionItems.push_back(item);
}

void cProduction::RemoveItem(int index)
{
    cProductionItem* item = GetItem(index);
    if (!item)
        return;
    m_ProductionItems.erase(m_ProductionItems.begin() + index);
    item->DeleteSelf();
}
