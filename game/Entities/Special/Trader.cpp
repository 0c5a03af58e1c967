#include "game/Entities/Special/Trader.h"

#include "COMMON/Factory/MemberTable.h"
#include "game/Entities/Special/KindKeys.h"

void cBaseTrader::ReadParameters(const cIASection& section)
{
    cBaseShip::ReadParameters(section);
    ReadKindKey(section, "Interstellar", m_Interstellar);
    ReadKindKey(section, "RP", m_RP);
}

void cTrader::InitFromBase(const cBaseProduct& base)
{
    cShip::InitFromBase(base);
    m_RP = static_cast<const cBaseTrader&>(base).m_RP;
}

void cTrader::ReadInstanceParameters(const cIASection& section)
{
    cShip::ReadInstanceParameters(section);
    m_RP = static_cast<const cBaseTrader&>(Type()).m_RP;
    ReadKindKey(section, "RP", m_RP);
}

void cTrader::RegisterMembers(cMemberTable& members) const
{
    cShip::RegisterMembers(members);
    members.AddMember("Time", &cTrader::m_Time);
    members.AddMember("DistanceMultiplier", &cTrader::m_DistanceMultiplier);
    members.AddMember("State", &cTrader::m_State);
    members.AddMember("Target", &cTrader::m_Target);
    members.AddCallback<&cTrader::OnArrival>("OnArrival");
}

uint32_t cTrader::ControllerRefreshRare()
{
    if (!IsAlive() || m_UnderProduction)
        return 0;
    return cShip::ControllerRefreshRare();
}

void cTrader::OnArrival() {}
