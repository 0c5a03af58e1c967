#include "game/Entities/Special/ResBase.h"

#include "COMMON/Factory/MemberTable.h"
#include "game/Entities/Special/KindKeys.h"

#include <string>

cBaseResBase::cBaseResBase()
{
    m_LevelMultiplier.fill(1.0f);
}

void cBaseResBase::ReadParameters(const cIASection& section)
{
    cBaseShip::ReadParameters(section);
    m_Money = 50;
    ReadKindKey(section, "Money", m_Money);
    for (int level = 0; level < LEVEL_COUNT; ++level)
    {
        m_LevelMultiplier[level] = static_cast<float>(level + 1);
        ReadKindKey(section, "LevelMultiplier" + std::to_string(level), m_LevelMultiplier[level]);
    }
}

void cResBase::InitFromBase(const cBaseProduct& base)
{
    cShip::InitFromBase(base);
    m_Money = static_cast<const cBaseResBase&>(base).m_Money;
}

void cResBase::ReadInstanceParameters(const cIASection& section)
{
    cShip::ReadInstanceParameters(section);
    m_Money = static_cast<const cBaseResBase&>(Type()).m_Money;
    ReadKindKey(section, "Money", m_Money);
}

void cResBase::RegisterMembers(cMemberTable& members) const
{
    cShip::RegisterMembers(members);
    members.AddMember("Time", &cResBase::m_Time);
}

uint32_t cResBase::ControllerRefreshRare()
{
    if (!IsAlive() || m_UnderProduction)
        return 0;
    return cShip::ControllerRefreshRare();
}
