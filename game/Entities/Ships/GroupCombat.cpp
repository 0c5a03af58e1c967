#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/GroupWorld.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/SpaceWorld.h"
#include "game/Entities/Special/Trader.h"
#include "game/GameLogic/GameUI.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>

namespace
{

/// The tail of this file's name, as the hit-point trace lines give it.
constexpr const char* TRACE_FILE = "GroupCombat.cpp";

/// The ship that fired the projectile, if a ship did.
cShip* ShooterShip(const cBulletEntity* projectile)
{
    return projectile ? KindCast<cShip>(projectile->GetSourceEntity()) : nullptr;
}
} // namespace

void cGroup::AddXP(float amount)
{
    if (static_cast<float>(m_Rank) >= static_cast<float>(MainHeroRank()))
        return;
    const float factor = GetModifier(MODIFIER_BRILLIANCE) * 0.01f + 1.0f;
    // A bonus of -100 % would make the factor 0; the addition is then taken as it is.
    if (factor != 0)
        amount *= factor;
    m_XP += amount;
    if (m_Hero)
        m_Hero->AddXP(FloatToInt(amount));
    const int oldRank = m_Rank;
    UpdateRankFromXP();
    if (m_Rank > oldRank && m_Owner && m_Owner == OwnEmpire())
        GameUI().ShowGeneralTextWith(CStringFormat("#iING_17# (%d -> %d)", oldRank, m_Rank), {GetDisplayName()});
}

void cGroup::SetXP(float xp)
{
    m_XP = xp;
    UpdateRankFromXP();
}

void cGroup::SetRank(int rank)
{
    const tParameterList<int>& limits = cGameParameters::Get().RankXPLimits;
    // A level may name a rank beyond the list: it counts as the last one that the list holds.
    const int r = std::clamp(rank, 1, std::max(limits.GetCount(), 1));
    const float target = static_cast<float>(limits[r - 1]);
    if (m_XP > target)
        ErrorLog.Write(
            "Warning at line: %d\nIn file: %s\n\n\n%s", __LINE__, "Entities\\Group",
            CStringFormat("A SetRank-ban csokkent az XP, ez tulajdonsag vesztessel jarhat! Group: '%s'", m_StringID));
    SetXP(target);
    m_Rank = r;
}

void cGroup::OnEnemyKilled(cSpaceEntity* victim)
{
    if (!victim || !victim->GetBase())
        return;
    AddXP(victim->GetBase()->m_XPAmount);
    const auto* trader = KindCast<cTrader>(victim);
    const cGroup* traderGroup = trader ? trader->GetGroup() : nullptr;
    if (traderGroup && !traderGroup->m_DisableAIControl && m_Owner)
        m_Owner->m_TraderRelation = cGameParameters::Get().Trader_Relation_Min;
}

void cGroup::ShareDamage(float damage, cBulletEntity* projectile, bool field)
{
    if ((m_Invulnerable && damage > 0) || m_Members.empty())
        return;
    // The shooter and the victim's owner are read first: the last ship's death deletes the group at once.
    cShip* shooter = ShooterShip(projectile);
    const int shooterID = shooter ? shooter->GetID() : NO_ENTITY_ID;
    cEmpire* owner = m_Owner;
    const int selfID = GetID();
    const int count = GetShipCount();
    const float share = damage * (1.0f / static_cast<float>(count));
    for (int i = count - 1; i >= 0; --i)
    {
        if (i >= GetShipCount())
            continue;
        cShip* ship = GetShip(i);
        if (field)
        {
            ship->FieldDamageHP(share, projectile != nullptr);
            MultiLog.Write("FDHP: %s %d", TRACE_FILE, __LINE__);
        }
        else
        {
            ship->DamageHP1(share, projectile);
            MultiLog.Write("DHP: %s %d", TRACE_FILE, __LINE__);
        }
        if (FindProductByID<cGroup>(selfID) != this)
            break;
    }
    // The empires at peace with the victim see the shooter.
    auto* shooterShip = FindProductByID<cShip>(shooterID);
    cGroup* shooterGroup = shooterShip ? shooterShip->GetGroup() : nullptr;
    if (!shooterGroup || !owner)
        return;
    for (cEmpire* empire : WorldEmpires())
        if (owner->GetRelation(*empire) != RELATION_WAR)
            shooterGroup->SetVisibleTo(empire, true);
}

void cGroup::DamageHP1(float damage, cBulletEntity* projectile)
{
    ShareDamage(damage, projectile, false);
}

void cGroup::FieldDamageHP(float damage, cBulletEntity* projectile)
{
    ShareDamage(damage, projectile, true);
}

void cGroup::OnDamageHP2(const sphere3& blast, float damage, cBulletEntity* projectile)
{
    if (m_Invulnerable || m_Members.empty())
        return;
    cShip* shooter = ShooterShip(projectile);
    const int shooterID = shooter ? shooter->GetID() : NO_ENTITY_ID;
    cEmpire* owner = m_Owner;
    const int selfID = GetID();
    const int count = GetShipCount();
    const float share = damage / static_cast<float>(count);
    for (int i = count - 1; i >= 0; --i)
    {
        if (i >= GetShipCount())
            continue;
        GetShip(i)->OnDamageHP2(blast, share, projectile);
        MultiLog.Write("DHP: %s %d", TRACE_FILE, __LINE__);
        if (FindProductByID<cGroup>(selfID) != this)
            break;
    }
    auto* shooterShip = FindProductByID<cShip>(shooterID);
    if (cGroup* shooterGroup = shooterShip ? shooterShip->GetGroup() : nullptr; shooterGroup && owner)
        shooterGroup->SetVisibleTo(owner, true);
}

void cGroup::ScriptDamageHP(float hullDamage, float podMin, float podMax, bool withEffect, cSpaceEntity* attacker)
{
    if (m_Invulnerable || m_Members.empty())
        return;
    const int selfID = GetID();
    const int count = GetShipCount();
    const float f = 1.0f / static_cast<float>(count);
    for (int i = count - 1; i >= 0; --i)
    {
        if (i >= GetShipCount())
            continue;
        GetShip(i)->ScriptDamageHP(hullDamage * f, podMin * f, podMax * f, withEffect, attacker);
        MultiLog.Write("SDHP: %s %d", TRACE_FILE, __LINE__);
        if (FindProductByID<cGroup>(selfID) != this)
            break;
    }
}

void cGroup::ScriptDamageHP2(int index, float hullDamage, float podMin, float podMax, bool withEffect,
                             cSpaceEntity* attacker)
{
    if (m_Invulnerable || m_Members.empty())
        return;
    const int count = GetShipCount();
    // A negative index counts from the end, so that every index picks a ship.
    const int slot = ((index % count) + count) % count;
    GetShip(slot)->ScriptDamageHP(hullDamage, podMin, podMax, withEffect, attacker);
    MultiLog.Write("SDHP: %s %d", TRACE_FILE, __LINE__);
}

void cGroup::RepairHP(float amount, float maxHPPercentage)
{
    if (m_Invulnerable && amount < 0)
        return;
    if (m_Members.empty())
        return;
    const int selfID = GetID();
    const int count = GetShipCount();
    const float share = amount * (1.0f / static_cast<float>(count));
    for (int i = count - 1; i >= 0; --i)
    {
        if (i >= GetShipCount())
            continue;
        GetShip(i)->RepairHP(share, maxHPPercentage);
        MultiLog.Write("RHP: %s %d", TRACE_FILE, __LINE__);
        if (FindProductByID<cGroup>(selfID) != this)
            break;
    }
}

void cGroup::SetStranded(bool stranded)
{
    m_Stranded = stranded;
    for (cShip* ship : m_Members)
        ship->SetStranded(stranded);
}

void cGroup::SetInvulnerable(bool invulnerable)
{
    m_Invulnerable = invulnerable;
    for (cShip* ship : m_Members)
        ship->SetInvulnerable(invulnerable);
}

float cGroup::GetMaxHP() const
{
    float sum = 0;
    for (const cShip* ship : m_Members)
        sum += ship->GetMaxHP();
    return sum;
}

float cGroup::GetHP() const
{
    float sum = 0;
    for (const cShip* ship : m_Members)
        sum += ship->GetHP();
    return sum;
}

void cGroup::KillAllShips(cGroup& group, bool canMakeWreck, cSpaceEntity* killer)
{
    const int groupID = group.GetID();
    for (int n = group.GetShipCount(); n > 0; --n)
    {
        cShip* ship = group.GetFirstShip();
        const bool last = group.GetShipCount() == 1;
        ship->SetLastAttacker(killer);
        ship->m_CanMakeWreck = canMakeWreck;
        ship->Death();
        // The last ship's death takes the group with it.
        if (last || FindProductByID<cGroup>(groupID) != &group || group.GetShipCount() == 0)
            return;
    }
}

void cGroup::DestroyAllShips(cGroup& group, bool withWreck)
{
    const int groupID = group.GetID();
    for (int n = group.GetShipCount(); n > 0; --n)
    {
        cShip* ship = group.GetFirstShip();
        const bool last = group.GetShipCount() == 1;
        if (withWreck)
            ship->ReleaseModel(1);
        ship->DeleteSelf();
        if (last || FindProductByID<cGroup>(groupID) != &group)
            return;
    }
}

void cGroup::MarkInBattle()
{
    m_InBattleTime = cGameParameters::Get().InBattleTime;
}

void cGroup::NotifyShipAttack()
{
    if (m_InBattleTimeWithoutFieldDamage <= 0)
    {
        const cEmpire* own = OwnEmpire();
        if (own && m_Owner == own && !IsBattleInSystemTold(*own, GetSolarSystemID()))
            GameUI().ShowMessage(m_Gender ? "OM_Shipattack" : "OF_Shipattack", {m_Name});
    }
    m_InBattleTimeWithoutFieldDamage = cGameParameters::Get().InBattleTimeForMusic;
}
