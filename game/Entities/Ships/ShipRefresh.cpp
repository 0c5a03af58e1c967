#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/GroupWorld.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Special/Civilian.h"
#include "game/Entities/Special/Trader.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Messages.h"
#include "game/Pods/ShieldPod.h"
#include "game/Pods/SurfacePod.h"

namespace
{
/// Random channel of the shares that field damage gives each surface pod.
constexpr int FIELD_DAMAGE_CHANNEL = 14;
constexpr int FIELD_DAMAGE_DRAW_MAX = 32767;

/// Money booking sources.
constexpr int MONEY_SOURCE_MINING = 1;

/// 1 + value × 0.01, worked out in double precision as the rules have it.
float Factor(float modifierValue)
{
    return static_cast<float>(1.0 + static_cast<double>(modifierValue) * 0.01);
}
} // namespace

uint32_t cShip::ControllerRefreshRare()
{
    if (m_UnderProduction)
        return 0;
    const uint32_t result = cMobileEntity::ControllerRefreshRare();
    {
        PROFILE_SCOPE("Entity", "Ship_ControllerRefreshRare");
        const float dt = GameTimerServer().GetFrameTime();
        MineDeployedAsteroid(dt);
        RepairNearbyShips(dt);
        RecycleOther(dt);
        if (m_Owner && m_Invention && m_Group && !m_Group->IsInBattle() && !m_Stranded)
            RepairHP(GetRepairRate() * dt, -1);
        ApplyDamageModifiers(dt);
    }
    if (CanAttack() && m_Group && !m_Group->m_Disabled)
        WeaponAttackEnemies();
    if (GetHP() < 1 && !m_Invulnerable && m_Owner && m_Owner->m_Money < 1 && m_Group && !m_Group->IsInBattle())
        Death();
    return result;
}

void cShip::MineDeployedAsteroid(float dt)
{
    auto* asteroid = KindCast<cMineableAsteroid>(m_DeployedNear.Get());
    if (!IsMineBase() || !m_Group || !m_Group->m_Deployed || !asteroid || asteroid->m_Capacity <= 0 || !m_Owner)
        return;
    const float amount = asteroid->Exploit(dt);
    const float factor = Factor(GetModifier(MODIFIER_MINE));
    MultiLog.Write("AddMoney --- cShip::ControllerRefreshRare 1");
    m_Owner->AddMoney(amount * factor, MONEY_SOURCE_MINING, true);
    m_NewIncome += amount * factor;
    m_Owner->m_OreMined += amount;
    if (asteroid->m_Capacity > 0)
        return;
    if (m_Owner == OwnEmpire())
        cMessages::Get().Add("ING_1", {asteroid->GetDisplayName()});
    m_Group->SetDeployedNear(nullptr);
}

void cShip::ApplyDamageModifiers(float dt)
{
    if (!m_Group || !m_Owner || !m_Invention || KindCast<cTrader>(this) || KindCast<cCivilian>(this))
        return;
    const float relative = Factor(GetModifier(MODIFIER_DAMAGE_PER_SEC_RELATIVE)) - 1;
    const float absolute = GetModifier(MODIFIER_DAMAGE_PER_SEC_ABSOLUTE);
    const float bigShip = GetModifier(MODIFIER_DAMAGE_PER_SEC_RELATIVE_BIGSHIP);
    const float size = std::max(static_cast<float>(GetClassSize() - 1) / 3.0f, 0.0f);

    // Each pair damages for a positive value and repairs for a negative one; the ship may die in between.
    const auto apply = [this](float damage, float repair) {
        if (damage > 0)
            FieldDamageHP(damage, false);
        else if (repair > 0)
            RepairHP(repair, -1);
    };
    apply(relative > 0 ? GetMaxHP() * (dt * relative) : 0, relative < 0 ? GetMaxHP() * (-dt * relative) : 0);
    apply(absolute > 0 ? dt * absolute : 0, absolute < 0 ? -dt * absolute : 0);
    // A value of exactly 0 does nothing, but a positive one runs even for the smallest ships, whose size is 0.
    if (bigShip > 0)
        FieldDamageHP(dt * bigShip * size, false);
    else if (bigShip < 0)
        RepairHP(-dt * bigShip * size, -1);
}

void cShip::FieldDamageHP(float amount, bool shieldsFirst)
{
    if (shieldsFirst)
        for (const tProductPtr<cPod>& pod : m_Pods)
            if (auto* shield = KindCast<cShieldPod>(pod.get()); shield && shield->IsWorking())
            {
                shield->DamageHP(amount, nullptr);
                return;
            }
    MultiLog.Write("WP FieldDamageHP En:%x Dm:%f", GetID(), amount);
    const double podCount = static_cast<double>(m_Pods.size());
    for (const tProductPtr<cPod>& pod : m_Pods)
    {
        auto* surface = KindCast<cSurfacePod>(pod.get());
        if (!surface || !surface->IsWorking())
            continue;
        const int draw = Random(FIELD_DAMAGE_CHANNEL, 0, FIELD_DAMAGE_DRAW_MAX);
        const float drawn = static_cast<float>(draw) * amount;
        const float share = static_cast<float>(drawn / (podCount * double{FIELD_DAMAGE_DRAW_MAX}));
        amount -= share;
        surface->DamageHP(share, nullptr);
    }
    if (m_Group && amount > 0)
        m_Group->MarkInBattle();
    DamageHP1(amount, nullptr);
}

float cShip::GetRepairRate() const
{
    if (!m_Owner || !m_Invention || !m_Group || m_Group->IsInBattle() || m_Stranded)
        return 0;
    const float rate = Factor(GetModifier(MODIFIER_SHIP_REPAIR)) * m_Invention->m_RegenSpeed;
    if (m_Group->m_Probe)
        return m_Group->m_Deployed ? rate : 0;
    return rate;
}
