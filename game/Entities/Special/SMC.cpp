#include "game/Entities/Special/SMC.h"

#include "COMMON/Factory/MemberTable.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Special/KindKeys.h"

namespace
{
void ReadCarrierKeys(const cIASection& section, int& revoting, int& morale, int& mariners, int& successXP)
{
    ReadKindKey(section, "RevotingChanche", revoting);
    ReadKindKey(section, "Morale", morale);
    ReadKindKey(section, "MarinerNr", mariners);
    ReadKindKey(section, "SuccessXP", successXP);
}
} // namespace

void cBaseSMC::ReadParameters(const cIASection& section)
{
    cBaseShip::ReadParameters(section);
    ReadCarrierKeys(section, m_RevotingChanche, m_Morale, m_MarinerNr, m_SuccessXP);
}

void cSMC::InitFromBase(const cBaseProduct& base)
{
    cShip::InitFromBase(base);
    const auto& type = static_cast<const cBaseSMC&>(base);
    m_RevotingChanche = type.m_RevotingChanche;
    m_Morale = type.m_Morale;
    m_MarinerNr = type.m_MarinerNr;
    m_SuccessXP = type.m_SuccessXP;
}

void cSMC::ReadInstanceParameters(const cIASection& section)
{
    cShip::ReadInstanceParameters(section);
    const auto& type = static_cast<const cBaseSMC&>(Type());
    m_RevotingChanche = type.m_RevotingChanche;
    m_Morale = type.m_Morale;
    m_MarinerNr = type.m_MarinerNr;
    m_SuccessXP = type.m_SuccessXP;
    ReadCarrierKeys(section, m_RevotingChanche, m_Morale, m_MarinerNr, m_SuccessXP);
}

void cSMC::RegisterMembers(cMemberTable& members) const
{
    cShip::RegisterMembers(members);
    members.AddMember("Time", &cSMC::m_Time);
    members.AddMember("DistanceMultiplier", &cSMC::m_DistanceMultiplier);
    members.AddMember("Target", &cSMC::m_Target);
    members.AddCallback<&cSMC::OnArrival>("OnArrival");
}

void cSMC::StartScenario()
{
    cShip::StartScenario();
    if (cGroup* group = GetGroup())
        group->GetEvents().Add(cEvent::Make<&cSMC::OnArrival>(ENTITY_EVENT_ARRIVED, this));
}

uint32_t cSMC::ControllerRefreshRare()
{
    if (!IsAlive() || m_UnderProduction)
        return 0;
    return cShip::ControllerRefreshRare();
}

void cSMC::OnArrival() {}
