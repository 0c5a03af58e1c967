// The planet's owners and what changes hands with them: morale and revolt, colonisation, terraforming, buildings,
// damage and the battle state.

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/AI/AIPlanet.h"
#include "game/Effects/Anchors/PosModelSpace.h"
#include "game/Effects/Effect.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"

#include "game/AI/AIEmpire.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/Entities/Space/SatelliteEntity.h"
#include "game/Entities/Space/SpaceWorld.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/ViewModes.h"
#include "game/Pods/InventionPod.h"
#include "game/Pods/Pod.h"
#include "game/Pods/SatelliteControllerPod.h"
#include "game/Pods/ShieldPod.h"
#include "game/Pods/SurfacePod.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>

namespace
{
// Terraforming picks its new type on the channel of terraforming targets.
constexpr int TERRAFORM_CHANNEL = 6;

constexpr float MORALE_CEILING = 200.0f;
constexpr float DAMAGE_MEMORY_SECONDS = 120.0f;
constexpr float TERRAFORM_GFX_PERIOD = 2.0f;

template <class T> T ValueOr(const std::vector<T>& values, int index)
{
    return index >= 0 && index < static_cast<int>(values.size()) ? values[index] : T{};
}

/// The advisor's messages of a revolt, for the player who loses the planet and for the one who gains it, by what
/// broke its morale. The empire that gains it is the one that hurt it most in the last two minutes, whatever broke it.
struct sRevoltMessages
{
    const char* m_Lost;
    const char* m_Won;
};
constexpr sRevoltMessages REVOLT_MESSAGES[MORALE_CAUSE_COUNT] = {
    {"ING_15", "ING_16"},
    {"ING_15_DISCONTENT", "ING_16_DISCONTENT"},
    {"ING_15_SPY", "ING_16_SPY"},
    {"ING_15_DIPLOMAT", "ING_16_DIPLOMAT"},
    // Nothing that raises morale brings it to nothing but a ceiling below it, which only modifiers lower.
    {"ING_15_DISCONTENT", "ING_16_DISCONTENT"},
};

cEmpire* AttackerEmpire(const cBulletEntity* projectile)
{
    const cSpaceEntity* source = projectile ? projectile->GetSourceEntity() : nullptr;
    return source ? source->GetOwner() : nullptr;
}
} // namespace

// Morale and owners.

void cPlanet::AddMorale(float delta, eMoraleCause cause)
{
    if (delta == 0)
        return;
    const float ceiling = std::min(100.0f + GetModifier(MODIFIER_MAX_MORALE), MORALE_CEILING);
    m_Morale = std::clamp(m_Morale + delta, 0.0f, std::max(ceiling, 0.0f));
    m_MoraleChange = delta;
    if (m_Morale == 0)
        RunRevolt(cause);
}

void cPlanet::RunRevolt(eMoraleCause cause)
{
    cEmpire* chosen = nullptr;
    float most = 0;
    const int count = std::min<int>(static_cast<int>(m_DamagedByEmpireArray.size()),
                                    static_cast<int>(m_DamagedByEmpireTimeArray.size()));
    for (int i = 0; i < count; ++i)
    {
        cEmpire* empire = WorldEmpire(i);
        if (!empire || !empire->IsRealEmpireOrIndependent() || m_DamagedByEmpireTimeArray[i] <= 0 ||
            m_DamagedByEmpireArray[i] <= 0)
            continue;
        if (!chosen || m_DamagedByEmpireArray[i] > most)
        {
            chosen = empire;
            most = m_DamagedByEmpireArray[i];
        }
    }
    cEmpire* former = GetOwner();
    if (!chosen || (former && chosen->m_EmpireID == former->m_EmpireID))
        return;
    const sRevoltMessages& messages = REVOLT_MESSAGES[cause];
    if (IsOwnedByLocalPlayer())
        AddAdvisorMessage(messages.m_Lost, {m_Name, chosen->GetName()});
    SetOwner(chosen);
    m_RevoltCause = cause;
    if (chosen == LocalPlayerEmpire() && chosen != cEmpire::GetOwnerlessEmpire())
        AddAdvisorMessage(messages.m_Won, {m_Name, former ? former->GetName() : CString()});
}

void cPlanet::Colonise(cEmpire* empire, int population)
{
    if (!IsSaveGameLoading())
    {
        SetOwner(empire);
        // A level that the player watches as nobody, as the transfer room is, founds no colony of theirs.
        if (empire && empire == LocalPlayerEmpire() && empire != cEmpire::GetOwnerlessEmpire())
            ShowGeneralMessage("ING_13", {m_Name});
    }
    m_Population = static_cast<float>(population);
    m_Morale = cGameParameters::Get().Colonize_Morale;
    m_MaxPopulation = 100000.0f;
    std::fill(m_MoraleLoyalityModifierArray.begin(), m_MoraleLoyalityModifierArray.end(), 0.0f);
}

void cPlanet::SetOwner(cEmpire* owner)
{
    cEmpire* former = GetOwner();
    if (former && former == LocalPlayerEmpire() && owner != former && ViewModes().m_ZoomOut)
        StopRadarEffect();
    const bool changed = former != owner;
    if (changed)
        HandOver(former, owner);
    cSpaceEntity::SetOwner(owner);
    if (changed)
    {
        FireChanged(ENTITY_PARAM_ALL);
        // The new owner's computer player listens to the planet from now on, not to its change of hands.
        if (cAIEmpire* watcher = owner ? owner->GetAIEmpire() : nullptr)
            watcher->WatchPlanetProduction(*this, owner);
    }
    if (owner && owner->IsRealEmpireOrIndependent())
        BindInvention();
    ResetEconomy();
    GameUI().UpdateEnemyMarkers();
    for (tProductPtr<cPod>& building : m_Buildings)
        if (auto* controller = KindCast<cSatelliteControllerPod>(building.get()))
            controller->SetSatelliteOwner(owner);
    if (m_AIPlanet)
    {
        m_AIPlanet->ResetForNewOwner();
        StopPods();
    }
}

void cPlanet::HandOver(cEmpire* former, cEmpire* owner)
{
    m_RevoltCause.reset();
    if (former && former != cEmpire::GetOwnerlessEmpire())
    {
        former->GetStatistics().m_PlanetsLost += 1;
        if (owner)
            owner->GetStatistics().m_PlanetsGained += 1;
    }
    m_Revolt = false;
    cHero* hero = m_Hero.Get();
    if (hero)
        hero->Unassign(false);
    // The former owner's computer player stops listening before the queue empties and the planet tells of its new
    // owner.
    if (cAIEmpire* watcher = former ? former->GetAIEmpire() : nullptr)
        watcher->WatchPlanetProduction(*this, owner);
    if (hero && hero->IsAlive())
        hero->OnAssignedEntityLost(owner);
    while (m_Production && m_Production->GetItemCount() > 0)
        m_Production->RemoveItem(m_Production->GetItemCount() - 1);
    GetEvents().Fire(PLANET_EVENT_OWNER_CHANGED, ENTITY_PARAM_ALL);
    m_Morale = std::max(m_Morale, cGameParameters::Get().PlanetTakeOver_Morale);
    m_OldMorale = m_Morale;
    m_InBattleTime = 0;
}

void cPlanet::BindInvention()
{
    if (!GetBase())
        return;
    cInvention* invention = FindInventionOfEmpire(GetBase()->m_Invention, GetOwner());
    m_Invention.Set(invention);
    if (!invention)
        return;
    const auto& pods = GetPods();
    const size_t count = std::min(pods.size(), invention->m_InventionPodArray.size());
    for (size_t k = 0; k < count; ++k)
        if (pods[k])
        {
            pods[k]->SetInventionPod(invention->m_InventionPodArray[k]);
            pods[k]->UpdateFromInvention();
        }
}

void cPlanet::ResetEconomy()
{
    const cGameParameters& rules = cGameParameters::Get();
    m_PopulationGrowth = 0;
    m_DamagePopulationGrowth = 0;
    m_MoraleChange = 0;
    m_Tax = FloatToInt(rules.Colonize_Tax);
    m_CapacitySliderWanted = m_CapacitySlider = rules.Colonize_CapacitySlider;
    m_Capacity = m_ProductionCapacity = m_ResearchCapacity = 0;
    m_PopulationGrowthTimeRemaining = rules.PopulationGrowthTime;
    SetProductionRedirectTarget(nullptr);
    m_AktTax = m_OldTax = m_UpkeepCost = 0;
}

void cPlanet::StopPods()
{
    cSpaceEntity::StopPods();
    for (tProductPtr<cPod>& building : m_Buildings)
    {
        if (auto* weapon = KindCast<cWeaponPod>(building.get()))
            weapon->SetTarget(nullptr, cWeaponPod::TARGET_ANY);
        else if (auto* controller = KindCast<cSatelliteControllerPod>(building.get()))
            if (cSatelliteEntity* satellite = controller->GetSatellite())
                satellite->StopPods();
    }
}

// Terraforming.

bool cPlanet::CanStartTerraforming() const
{
    const cEmpire* owner = GetOwner();
    if (!owner || !owner->IsRealEmpireOrIndependent() || !m_TerraformNewPlanetType.IsEmpty() || !m_PlanetType ||
        !owner->GetResearch())
        return false;
    return m_PlanetType->GetTerraformLevel(*owner) < owner->GetResearch()->m_TerraformLevel;
}

bool cPlanet::CanReverseTerraform() const
{
    const cEmpire* owner = GetOwner();
    return owner && owner->IsRealEmpireOrIndependent() && m_PlanetType && m_PlanetType->GetTerraformLevel(*owner) > 1;
}

cPlanetType* cPlanet::PickTypeOfLevel(int raceID, int level) const
{
    cPlanetType* chosen = nullptr;
    int seen = 0;
    for (cPlanetType& type : AllProducts<cPlanetType>())
    {
        if (!type.IsAlive() || ValueOr(type.m_TerraformLevels, raceID) != level)
            continue;
        ++seen;
        if (Random(TERRAFORM_CHANNEL, 1, seen) <= 1)
            chosen = &type;
    }
    return chosen;
}

void cPlanet::ChangePlanetType(bool forward, int steps)
{
    if (IsOwnedByLocalPlayer())
        ShowGeneralMessage("TERRA_END");
    cEmpire* owner = GetOwner();
    cPlanetType* type = m_PlanetType;
    // The levels are those of the owner's race, the ownerless empire's too: a script may terraform a planet of nobody.
    if (!owner || !type)
        return;
    const cRace* race = owner->GetRace();
    const int raceID = race ? race->m_RaceID : -1;
    if (forward)
    {
        const int limit = owner->GetResearch() ? owner->GetResearch()->m_TerraformLevel : 0;
        while (type->GetTerraformLevel(*owner) < limit && steps >= 1)
        {
            if (cPlanetType* wanted = type->GetTerraformWantedTarget(*owner))
                type = wanted;
            else if (cPlanetType* next = PickTypeOfLevel(raceID, type->GetTerraformLevel(*owner) + 1))
                type = next;
            --steps;
        }
    }
    else
    {
        const int level = type->GetTerraformLevel(*owner) - 1;
        if (level == 0)
            return;
        if (cPlanetType* lower = PickTypeOfLevel(raceID, level))
            type = lower;
    }
    StartTerraformGfx(type->GetStringID());
}

void cPlanet::StartTerraformGfx(const CString& typeName)
{
    m_TerraformNewPlanetType = typeName;
    m_TerraformingGFXState = 0;
    StartTerraformEffect();
}

uint32_t cPlanet::RefreshTerraformGfx()
{
    PROFILE_SCOPE("Entity", "Planet_RefreshGfx");
    if (m_TerraformNewPlanetType.IsEmpty())
        return TIMER_KEEP;
    const cGameParameters& rules = cGameParameters::Get();
    const float before = m_TerraformingGFXState;
    const float step = GameTimerServer().GetFrameTime();
    m_TerraformingGFXState += step > 0 ? step : TERRAFORM_GFX_PERIOD;
    if (before < rules.TerraformingGfxTimeChangeModel && rules.TerraformingGfxTimeChangeModel <= m_TerraformingGFXState)
        SwapTerraformModel();
    if (m_TerraformingGFXState >= rules.TerraformingGfxTimeEndEffect)
        EndTerraformGfx();
    return TIMER_KEEP;
}

void cPlanet::SwapTerraformModel()
{
    // A name that no longer names a type keeps the planet as it is.
    cPlanetType* type = cPlanetType::FindByName(m_TerraformNewPlanetType);
    if (!type)
    {
        LogWarning("Terraforming of '" + m_StringID + "' leads to the unknown planet type '" +
                   m_TerraformNewPlanetType + "'");
        return;
    }
    m_PlanetType = type;
    SetPlanetModelInfo(type->GetNonSpecialPlanetModelInfo());
}

void cPlanet::EndTerraformGfx()
{
    m_TerraformNewPlanetType.Empty();
    m_TerraformingGFXState = 0;
    StopTerraformEffect();
}

void cPlanet::StartTerraformEffect()
{
    if (!GetEffects() || !GetBase())
        return;
    cEffect* effect = GetEffects()->Play(GetBase()->m_TerraformEffect);
    if (!effect || effect->IsPlaying())
        return;
    effect->ClearVectors();
    effect->AddVector({0, 0, 1});
    effect->ClearPositions();
    effect->AddPosition<Effect::cPosModelSpace>(GetModel(), tVec3<float>{0, 0, 0});
    effect->Start(true);
}

void cPlanet::StopTerraformEffect()
{
    if (GetEffects() && GetBase())
        GetEffects()->StopEffect(GetBase()->m_TerraformEffect, true);
}

void cPlanet::RunAutoTerraforming()
{
    const cEmpire* owner = GetOwner();
    if (m_AutoTerraformingRemainingTime >= 0 || !owner || !owner->GetResearch() ||
        !owner->GetResearch()->m_AutoTerraform)
        return;
    const cGameParameters& rules = cGameParameters::Get();
    if (m_AutoTerraformingState)
    {
        m_AutoTerraformingRemainingTime = rules.AutoTerraformingCapacity;
        m_AutoTerraformingState = false;
    }
    else if (CanStartTerraforming())
    {
        m_AutoTerraformingRemainingTime = rules.AutoTerraformingTime;
        m_AutoTerraformingState = true;
        ChangePlanetType(true, 1);
    }
    else
        m_AutoTerraformingRemainingTime = 10.0f;
}

// Buildings.

void cPlanet::AddBuilding(cInvention* invention)
{
    if (!invention)
        return;
    cInvention* chosen = invention;
    if (const auto* kind = invention->GetPodType(0))
        for (cInvention& candidate : AllProducts<cInvention>())
        {
            const auto* candidateKind = candidate.GetPodType(0);
            if (candidate.GetOwner() == GetOwner() && candidate.IsAlive() && candidate.IsResearched() &&
                candidateKind && candidateKind == kind && candidate.m_Priority > chosen->m_Priority)
                chosen = &candidate;
        }
    const cBasePod* description = GetBase() ? GetBase()->FindBasePodOfInvention(chosen->GetStringID()) : nullptr;
    tProductPtr<cPod> pod = CreateBuilding(description, false);
    pod->SetBuildingInvention(chosen);
    pod->UpdateFromInvention();
    pod->RestoreHP();
    if (const auto* controller = KindCast<cSatelliteControllerPod>(pod.get()))
        m_FireRange = controller->GetSatelliteWeaponRange();
    FireBuildingsChanged();
    m_Buildings.push_back(std::move(pod));
    RecalculateModifiers();
}

cPod* cPlanet::GetBuildingAt(int index) const
{
    return index >= 0 && index < GetBuildingCount() ? m_Buildings[index].get() : nullptr;
}

float cPlanet::GetBuildingCost(int index) const
{
    const cPod* building = GetBuildingAt(index);
    const cInvention* invention = building ? building->GetInvention() : nullptr;
    if (!invention || invention->m_ProductionCostArray.empty())
        return 0;
    return invention->m_ProductionCostArray.front() * cGameParameters::Get().WreckageValueMultiplier;
}

void cPlanet::DestroyBuilding_SP(int index)
{
    if (index < 0 || index >= GetBuildingCount())
        return;
    MultiLog.Write("AddMoney --- cPlanet::DestroyBuilding_SP");
    if (GetOwner())
        GetOwner()->AddMoney(GetBuildingCost(index), MONEY_OTHER, true);
    std::swap(m_Buildings[index], m_Buildings.back());
    tProductPtr<cPod> removed = std::move(m_Buildings.back());
    m_Buildings.pop_back();
    removed.reset();
    FireBuildingsChanged();
}

void cPlanet::RemoveDestroyedSatelliteBuildings()
{
    bool removed = false;
    for (size_t i = 0; i < m_Buildings.size();)
    {
        const auto* controller = KindCast<cSatelliteControllerPod>(m_Buildings[i].get());
        if (controller && FloatToInt(controller->GetSatelliteHP()) <= 0)
        {
            m_Buildings.erase(m_Buildings.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
        else
            ++i;
    }
    if (removed)
        FireBuildingsChanged();
}

bool cPlanet::CanColonise(const cEmpire& empire) const
{
    if (!m_PlanetType || !IsOwnedByOwnerless())
        return false;
    const cInvention* invention = m_PlanetType->GetColonisationInvention(empire);
    return invention && invention->IsResearched();
}

CString cPlanet::GetColonisationInfoText(const cEmpire& empire) const
{
    if (!IsOwnedByOwnerless())
        return "#iC_ENTITY_19#";
    if (CanColonise(empire))
        return CStringFormat("#iC_ENTITY_20# #ic_pla_18#: %.0f", GetMaxPopulationFor(empire));
    return "#iC_ENTITY_21#";
}

// Damage and battle.

cPod* cPlanet::FindPodAt(const tVec3<float>& point)
{
    for (tProductPtr<cPod>& building : m_Buildings)
        if (auto* surface = KindCast<cSurfacePod>(building.get());
            surface && !KindCast<cShieldPod>(building.get()) && surface->IsPointInside(point))
            return surface;
    return cSpaceEntity::FindPodAt(point);
}

cPod* cPlanet::FindPodHitByRay(const line3& ray, tVec3<float>* point, tVec3<float>* normal)
{
    cPod* best = nullptr;
    float bestDistance = 0;
    tVec3<float> bestPoint{0, 0, 0};
    tVec3<float> bestNormal{0, 0, 0};
    for (tProductPtr<cPod>& building : m_Buildings)
    {
        auto* surface = KindCast<cSurfacePod>(building.get());
        tVec3<float> hit{0, 0, 0};
        tVec3<float> hitNormal{0, 0, 0};
        if (!surface || !surface->IntersectRay(&hit, &hitNormal, ray))
            continue;
        const float distance = (hit - ray.point).LengthSq();
        if (!best || distance < bestDistance)
        {
            best = surface;
            bestDistance = distance;
            bestPoint = hit;
            bestNormal = hitNormal;
        }
    }
    tVec3<float> ownPoint{0, 0, 0};
    tVec3<float> ownNormal{0, 0, 0};
    if (cPod* own = cSpaceEntity::FindPodHitByRay(ray, &ownPoint, &ownNormal))
        if (!best || (ownPoint - ray.point).LengthSq() < bestDistance)
        {
            best = own;
            bestPoint = ownPoint;
            bestNormal = ownNormal;
        }
    if (best && point)
        *point = bestPoint;
    if (best && normal)
        *normal = bestNormal;
    return best;
}

void cPlanet::OnDamageHP2(const sphere3& blast, float damage, cBulletEntity* projectile)
{
    ProgLog.Write("cPlanet::DamageHP2  iHP:%f", damage);
    const cEmpire* attacker = AttackerEmpire(projectile);
    if (attacker && attacker == GetOwner())
        return;
    DamageHP2(m_Buildings, blast, damage, projectile);
    DamageHP2(GetPods(), blast, damage, projectile);
    const cSpaceEntity* source = projectile ? projectile->GetSourceEntity() : nullptr;
    if (const cShip* ship = KindCast<cShip>(source); ship && ship->GetGroup() && GetOwner())
        ship->GetGroup()->SetVisibleTo(GetOwner(), true);
}

void cPlanet::DamageHP1(float damage, cBulletEntity* projectile)
{
    ProgLog.Write("cPlanet::DamageHP1  iHP:%f", damage);
    const cSpaceEntity* source = projectile ? projectile->GetSourceEntity() : nullptr;
    const cEmpire* attacker = source ? source->GetOwner() : nullptr;
    if ((attacker && attacker == GetOwner()) || m_Invulnerable)
        return;
    if (source)
        ColonyAttack();
    m_HP = std::max(m_HP - damage, 1.0f);
    const cShip* ship = KindCast<cShip>(source);
    if (!ship || !ship->GetGroup() || !GetOwner())
        return;
    for (int i = 0; i < WorldEmpireCount(); ++i)
        if (cEmpire* empire = WorldEmpire(i); empire && GetOwner()->GetRelation(*empire) == RELATION_ALLIANCE)
            ship->GetGroup()->SetVisibleTo(empire, true);
}

void cPlanet::RepairHP(float amount, float maxHPPercentage)
{
    ProgLog.Write("cPlanet::RepairHP  iHP:%f MaxHpPercentage:%f", amount, maxHPPercentage);
    if (maxHPPercentage < 0)
        maxHPPercentage = 100;
    cSpaceEntity::RepairHP(amount, maxHPPercentage);
    for (tProductPtr<cPod>& building : m_Buildings)
        if (auto* surface = KindCast<cSurfacePod>(building.get()))
            surface->RepairHP(amount, maxHPPercentage);
}

float cPlanet::GetShieldReservePercent() const
{
    return std::max(ComputeShieldReservePercent(GetPods()), ComputeShieldReservePercent(m_Buildings));
}

void cPlanet::DamagePopulation(float damage, cBulletEntity* projectile)
{
    const cSpaceEntity* source = projectile ? projectile->GetSourceEntity() : nullptr;
    cEmpire* attacker = source ? source->GetOwner() : nullptr;
    if (m_Invulnerable || (attacker && attacker == GetOwner()))
        return;
    const cGameParameters& rules = cGameParameters::Get();
    if (source)
        ColonyAttack();
    const float loss = -damage * rules.PlanetDamagePopulationMultiplier;
    m_DamagePopulationGrowth += loss;
    AddPopulation(loss);
    const float booster =
        m_Morale > rules.PlanetDamageMoraleBoosterLimit ? rules.PlanetDamageMoraleBoosterMultiplier : 1.0f;
    AddMorale(-booster * damage * rules.PlanetDamageMoraleMultiplier / (m_Population + 100), MORALE_BY_FIRE);
    if (!attacker)
        return;
    attacker->GetStatistics().AddPopulationDestroyed(-loss);
    const int index = attacker->m_EmpireID;
    if (index >= 0 && index < static_cast<int>(m_DamagedByEmpireArray.size()) &&
        index < static_cast<int>(m_DamagedByEmpireTimeArray.size()))
    {
        m_DamagedByEmpireArray[index] += damage;
        m_DamagedByEmpireTimeArray[index] = DAMAGE_MEMORY_SECONDS;
    }
}

void cPlanet::ColonyAttack()
{
    // Only the local player hears of it, once for each solar system: another planet of theirs in battle there, or a
    // squad of theirs in combat there, has given the alert already.
    const cEmpire* local = LocalPlayerEmpire();
    if (local && GetOwner() == local && !IsBattleInSystemTold(*local, GetSolarSystemID()))
        ShowGeneralMessage("Colony_Att", {m_Name});
    m_InBattleTime = cGameParameters::Get().InBattleTime;
}

void cPlanet::SetHero(cHero* hero)
{
    m_Hero.Set(hero);
}
