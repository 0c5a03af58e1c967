#include "game/Entities/Special/Kamikaze.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Special/SpecialActs.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>

namespace
{
constexpr int DAMAGE_CHANNEL = 23;
constexpr int PERCENT_PER_RANK = 5;
constexpr int MAX_PERCENT = 100;
} // namespace

cKamikaze::cKamikaze()
{
    m_DeathEffectIndex = 0;
}

void cKamikaze::InitFromBase(const cBaseProduct& base)
{
    cShip::InitFromBase(base);
    m_Keys = static_cast<const cBaseKamikaze&>(base).m_Keys;
}

void cKamikaze::ReadInstanceParameters(const cIASection& section)
{
    cShip::ReadInstanceParameters(section);
    m_Keys = static_cast<const cBaseKamikaze&>(Type()).m_Keys;
    m_Keys.Read(section);
}

uint32_t cKamikaze::ControllerRefreshRare()
{
    if (!IsAlive() || m_UnderProduction)
        return 0;
    cShip::ControllerRefreshRare();
    if (!IsAlive())
        return 0;
    PROFILE_SCOPE("Entity", "Kamikaze_ControllerRefreshRare");
    // A kamikaze is steered by its own rules, never by the computer player's.
    if (cGroup* group = GetGroup())
        group->SetDisableAIControl(true);
    return 0;
}

void cKamikaze::Explode()
{
    if (cGroup* own = GetGroup())
        if (auto* target = KindCast<cGroup>(own->GetController().GetAttackTarget()))
        {
            const int bonus = PERCENT_PER_RANK * own->m_Rank;
            const int percent =
                std::min(Random(DAMAGE_CHANNEL, bonus + m_Keys.m_MinDamage, bonus + m_Keys.m_MaxDamage), MAX_PERCENT);
            cSpecialActs::Count(cSpecialActs::KAMIKAZE_STRIKE);
            target->MarkInBattle();
            target->NotifyShipAttack();
            const float damage = static_cast<float>(FloatToInt(target->GetMaxHP() / 100 * static_cast<float>(percent)));
            const cGameParameters& rules = cGameParameters::Get();
            target->ScriptDamageHP(damage, static_cast<float>(rules.SpyShipSabotagePodMin),
                                   static_cast<float>(rules.SpyShipSabotagePodMax), true, nullptr);
        }
    // The self-destruction's own death effect.
    m_DeathEffectIndex = 1;
    Death();
}
