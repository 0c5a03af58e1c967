#include "game/Entities/Special/ResBase.h"

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Special/KindKeys.h"
#include "game/Entities/Special/SpecialActs.h"

#include <algorithm>
#include <string>

namespace
{
/// The money booking source of a resource base's payments.
constexpr int MONEY_SOURCE_RESOURCE_BASE = 7;
} // namespace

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
    cShip::ControllerRefreshRare();
    if (!IsAlive() || m_Time < 0)
        return 0;
    // The countdown is in hundredths of a second: a new base pays at once, then every second tick.
    m_Time -= 100 * GameTimerServer().GetFrameTime();
    if (m_Time >= 0)
        return 0;
    const cGroup* group = GetGroup();
    if (m_Owner && m_Deployed && group)
    {
        const auto& type = static_cast<const cBaseResBase&>(Type());
        const int rank = std::clamp(group->m_Rank, 0, cBaseResBase::LEVEL_COUNT - 1);
        m_Owner->AddMoney(static_cast<float>(m_Money) * type.m_LevelMultiplier[rank] * GameTimerServer().GetFrameTime(),
                          MONEY_SOURCE_RESOURCE_BASE, true);
        cSpecialActs::Count(cSpecialActs::RESBASE_PAYMENT);
    }
    m_Time = 100;
    return 0;
}
