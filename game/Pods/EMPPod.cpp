#include "game/Pods/EMPPod.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"

namespace
{
constexpr int REFRESH_CHANNEL = CHANNEL_GAME_1HZ_B;
constexpr int EMP_RANDOM_CHANNEL = 23;
} // namespace

cBaseEMPPod::cBaseEMPPod(const cIASection& section, cBaseSpaceEntity& ownerBase, std::span<const CString> prefixes)
    : cBasePod(section, ownerBase, prefixes)
{
    for (const cIAItem& item : section.GetItems())
    {
        const std::string_view key = item.GetName();
        if (key == "SubObject")
            m_SubObject = item.GetString();
        else if (key == "EMPEffect")
            m_EMPEffectSlot = ReadEffectSlot("EMPPod::EMP", item);
        else if (key == "MinRadius")
            m_MinRadius = std::max(0.0f, item.GetFloat());
        else if (key == "MaxRadius")
            m_MaxRadius = std::max(0.0f, item.GetFloat());
        else if (key == "MinDamage")
            m_MinDamage = std::max(0.0f, item.GetFloat());
        else if (key == "MaxDamage")
            m_MaxDamage = std::max(0.0f, item.GetFloat());
    }
}

cEMPPod::cEMPPod(const cBaseEMPPod* description, cInventionPod* inventionPod, cSpaceEntity* owner)
    : cECMPod(cSkeletonOnly{}, description, description->m_SubObject, inventionPod, owner)
{
    if (OwnerRunsRefresh())
        GameTimerServer().Add(MakeCallback<&cEMPPod::Refresh1>(this), REFRESH_CHANNEL);
    AssignNewID();
}

const cBaseEMPPod* cEMPPod::GetEMPDescription() const
{
    return static_cast<const cBaseEMPPod*>(m_Description);
}

void cEMPPod::UpdateFromInvention()
{
    cPod::UpdateFromInvention();
}

uint32_t cEMPPod::Refresh1()
{
    PROFILE_SCOPE("Pod", "EMPPod");
    if (m_NoMoneyForUpkeep || !m_OwnerEntity)
        return TIMER_KEEP;
    if (m_Delay != 0)
    {
        --m_Delay;
        return TIMER_KEEP;
    }
    m_Delay = FloatToInt(m_DelayTime);

    const cBaseEMPPod* description = GetEMPDescription();
    const tVec3<float> centre = m_OwnerEntity->GetPosition();
    const float ownerRadius = m_OwnerEntity->GetRadius();
    const cEmpire* ownerEmpire = m_OwnerEntity->GetOwner();
    const int system = m_OwnerEntity->GetSolarSystemID();

    // The groups of the owner's solar system's list, from its last entry to its first.
    const std::vector<cGroup*> groups = cAIManager::Get().GetListedGroupsOfSystem(system);
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
    {
        cGroup& group = **it;
        if (&group == m_OwnerEntity || group.m_Hidden)
            continue;
        const cEmpire* groupEmpire = group.GetOwner();
        if (!groupEmpire || !ownerEmpire || groupEmpire->GetRelation(*ownerEmpire) != RELATION_WAR)
            continue;
        if (Distance(centre, group.GetPosition()) - ownerRadius > description->m_MaxRadius)
            continue;
        const float roll = static_cast<float>(Random(EMP_RANDOM_CHANNEL, 0, cRandom::MAX_DRAW)) / 32767.0f;
        const float percent = description->m_MinDamage + (description->m_MaxDamage - description->m_MinDamage) * roll;
        group.FieldDamageHP(group.GetMaxHP() * percent / 100, nullptr);
    }
    return TIMER_KEEP;
}
