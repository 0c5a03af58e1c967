#include "game/Entities/Special/Civilian.h"

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Ships/Group.h"

namespace
{
constexpr int CIVILIAN_CHANNEL = 7;
constexpr int KIND_COUNT = 3;
} // namespace

cCivilian::cCivilian() : m_Kind(Random(CIVILIAN_CHANNEL, 0, KIND_COUNT - 1)) {}

void cCivilian::RegisterMembers(cMemberTable& members) const
{
    cShip::RegisterMembers(members);
    members.AddMember("Time", &cCivilian::m_Time);
    members.AddMember("State", &cCivilian::m_State);
    members.AddMember("Target", &cCivilian::m_Target);
    members.AddMember("Kind", &cCivilian::m_Kind);
    members.AddCallback<&cCivilian::OnArrival>("OnArrival");
    members.AddCallback<&cCivilian::TargetEntityDead>("TargetEntityDead");
}

void cCivilian::StartScenario()
{
    cShip::StartScenario();
    if (cGroup* group = GetGroup())
        group->GetEvents().Add(cEvent::Make<&cCivilian::OnArrival>(ENTITY_EVENT_ARRIVED, this));
}

uint32_t cCivilian::ControllerRefreshRare()
{
    if (!IsAlive() || m_UnderProduction)
        return 0;
    return cShip::ControllerRefreshRare();
}

void cCivilian::OnArrival() {}

void cCivilian::TargetEntityDead()
{
    m_Target = nullptr;
    m_State = 0;
}
