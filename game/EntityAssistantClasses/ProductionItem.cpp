#include "game/EntityAssistantClasses/ProductionItem.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/MemberTable.h"
#include "game/Entities/Core/SavedLinks.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Group.h"
#include "game/EntityAssistantClasses/ModifierServer.h"

cProductionItem::cProductionItem(int number, cGroup* targetGroup, cInvention* invention, int temporaryMode)
    : m_ProductedNumber(number), m_Invention(invention), m_TemporaryMode(temporaryMode)
{
    if (m_TemporaryMode == 0)
        AssignNewID();
    SetTargetGroup(targetGroup);
    m_NewGroup = m_TargetGroup == nullptr;
    m_RemainingProductionPoint = GetFullProductionPoint();
}

cProductionItem::~cProductionItem()
{
    SetTargetGroup(nullptr);
}

void cProductionItem::RegisterMembers(cMemberTable& members) const
{
    cProduct::RegisterMembers(members);
    members.AddMember("ProductedNumber", &cProductionItem::m_ProductedNumber);
    members.AddMember("TargetGroup", &cProductionItem::m_TargetGroup);
    members.AddMember("Invention", &cProductionItem::m_Invention);
    members.AddMember("NewGroup", &cProductionItem::m_NewGroup);
    members.AddMember("RemainingProductionPoint", &cProductionItem::m_RemainingProductionPoint);
    members.AddMember("TemporaryMode", &cProductionItem::m_TemporaryMode);
    members.AddCallback<&cProductionItem::OnTargetDeath>("OnTargetDeath");
}

void cProductionItem::SetTargetGroup(cGroup* group)
{
    if (m_TargetGroup && m_TemporaryMode == 0)
    {
        m_TargetGroup->GetEvents().Remove<&cProductionItem::OnTargetDeath>(ENTITY_EVENT_DESTROYED, this);
        m_TargetGroup->m_ProductionTarget = false;
    }
    m_TargetGroup = group;
    if (m_TargetGroup && m_TemporaryMode == 0)
    {
        m_TargetGroup->GetEvents().Add(cEvent::Make<&cProductionItem::OnTargetDeath>(ENTITY_EVENT_DESTROYED, this));
        m_TargetGroup->m_ProductionTarget = true;
    }
}

void cProductionItem::OnTargetDeath()
{
    // The firing event drops its own subscriptions.
    m_TargetGroup = nullptr;
}

bool cProductionItem::KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const
{
    return SavedLinks().Keeps(source, event, handler).value_or(true);
}

cSavedLinks cProductionItem::SavedLinks() const
{
    cSavedLinks links(*this);
    // A template subscribes to nothing.
    links.Follow<&cProductionItem::OnTargetDeath>(ENTITY_EVENT_DESTROYED,
                                                  {m_TemporaryMode == 0 ? m_TargetGroup : nullptr});
    return links;
}

void cProductionItem::Startup()
{
    cProduct::Startup();
    // A damaged save can give a template a group, which it would reach after the group's end.
    if (m_TemporaryMode != 0)
        m_TargetGroup = nullptr;
    SavedLinks().Renew();
}

void cProductionItem::UnitFinished()
{
    m_ProductedNumber -= 1;
    m_RemainingProductionPoint = GetFullProductionPoint();
}

float cProductionItem::GetFullProductionPoint() const
{
    return m_Invention ? m_Invention->m_FullProductionPoint : 0.0F;
}

int cProductionItem::GetMaxProductedNumber() const
{
    if (!m_Invention || !m_Invention->m_ProductBase)
        return 1;
    if (m_TargetGroup)
        return m_TargetGroup->GetReinforcementSlots();
    const cBaseShip* ship = m_Invention->GetShipBase();
    if (!ship)
        return 0;
    float most = static_cast<float>(ship->m_MaxGroupSize);
    if (ship->m_ClassSize == 1 && m_Invention->GetOwner())
        most += m_Invention->GetOwner()->GetModifier(MODIFIER_FORMATION_TRAINING);
    return FloatToInt(most);
}
