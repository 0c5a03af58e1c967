#include "game/Entities/Special/EMPProbe.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Special/SpecialActs.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>
#include <vector>

namespace
{
/// The channel of the damage probes' and the kamikaze's rolls.
constexpr int DAMAGE_CHANNEL = 23;
constexpr int MAX_PERCENT = 100;
} // namespace

void cEMPProbe::InitFromBase(const cBaseProduct& base)
{
    cShip::InitFromBase(base);
    m_Keys = static_cast<const cBaseEMPProbe&>(base).m_Keys;
}

void cEMPProbe::ReadInstanceParameters(const cIASection& section)
{
    cShip::ReadInstanceParameters(section);
    m_Keys = static_cast<const cBaseEMPProbe&>(Type()).m_Keys;
    m_Keys.Read(section);
}

void cEMPProbe::RegisterMembers(cMemberTable& members) const
{
    cShip::RegisterMembers(members);
    members.AddMember("Time", &cEMPProbe::m_Time);
    members.AddMember("Target", &cEMPProbe::m_Target);
    members.AddMember<cEMPProbe>("Distance", [](cEMPProbe& probe) -> auto& { return probe.m_Keys.m_Distance; });
    members.AddMember<cEMPProbe>("MinDamage", [](cEMPProbe& probe) -> auto& { return probe.m_Keys.m_MinDamage; });
    members.AddMember<cEMPProbe>("MaxDamage", [](cEMPProbe& probe) -> auto& { return probe.m_Keys.m_MaxDamage; });
}

uint32_t cEMPProbe::ControllerRefreshRare()
{
    if (!IsAlive() || m_UnderProduction)
        return 0;
    cShip::ControllerRefreshRare();
    const cGroup* group = GetGroup();
    if (!IsAlive() || !group || group->m_DisableAIControl)
        return 0;
    PROFILE_SCOPE("Entity", "EMPProbe_ControllerRefreshRare");
    if (m_Deployed)
        Pulse();
    return 0;
}

void cEMPProbe::Pulse()
{
    const cGroup& own = *GetGroup();
    const tVec3<float> centre = own.GetPosition();
    const float reach = own.GetRadarRange();
    const cGameParameters& rules = cGameParameters::Get();
    // The victims are taken first, from the last group of the solar system's list to the first: a pulse may end a
    // group, and with its last ship the group itself.
    std::vector<int> victims;
    const std::vector<cGroup*> groups = cAIManager::Get().GetListedGroupsOfSystem(GetSolarSystemID());
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
    {
        const cGroup& other = **it;
        if (&other == &own || other.m_Hidden || !other.GetOwner() || !m_Owner ||
            other.GetOwner()->GetRelation(*m_Owner) != RELATION_WAR || Distance(other.GetPosition(), centre) > reach)
            continue;
        victims.push_back(other.GetID());
    }
    if (!victims.empty())
        cSpecialActs::Count(cSpecialActs::EMP_PULSE_STRUCK);
    for (const int id : victims)
    {
        cGroup* victim = FindProductByID<cGroup>(id);
        if (!victim)
            continue;
        const int low = m_Keys.m_MinDamage;
        const int percent = std::min(Random(DAMAGE_CHANNEL, low, std::max(low, m_Keys.m_MaxDamage)), MAX_PERCENT);
        const float damage = static_cast<float>(FloatToInt(victim->GetMaxHP() / 100 * static_cast<float>(percent)));
        victim->MarkInBattle();
        victim->NotifyShipAttack();
        victim->ScriptDamageHP(damage, static_cast<float>(rules.SpyShipSabotagePodMin),
                               static_cast<float>(rules.SpyShipSabotagePodMax), true, nullptr);
    }
}
