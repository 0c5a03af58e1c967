// The planet's economy: the tick of every second, the slow tick of every 20 seconds, the modifier table and the
// population.

#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/Entities/Space/SatelliteEntity.h"
#include "game/Entities/Space/SpaceWorld.h"
#include "game/EntityAssistantClasses/ModifierPair.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/MultiPlayer/Commands/EconomyCommands.h"
#include "game/Pods/Pod.h"
#include "game/Pods/SatelliteControllerPod.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace
{
// Revolts and population growth draw on the channel of planet looks.
constexpr int PLANET_CHANNEL = 10;

// The project numbers that the production queue sets.
constexpr int PROJECT_TAXATION = 1;
constexpr int PROJECT_HOUSING = 2;
constexpr int PROJECT_PRODUCTION_SUPPORT = 4;

constexpr float MORALE_FALL_PER_SECOND = 0.5f;
constexpr float MORALE_RISE_PER_SECOND = 0.2f;
constexpr float LOYALTY_PER_SECOND = 0.05f;
constexpr float LOYALTY_LIMIT = 20.0f;
constexpr float DAMAGE_MEMORY_DECAY = 0.9f;
constexpr float MIN_POPULATION = 5.0f;
constexpr float MIN_POPULATION_LOSS = 5.0f;

// The seconds that the running tick stands for; a tick called outside the timer server stands for its period.
float TimerStep(float period)
{
    const float step = GameTimerServer().GetFrameTime();
    return step > 0 ? step : period;
}

constexpr float ECONOMY_PERIOD = 1.0f;
constexpr float SLOW_PERIOD = 20.0f;

/// Has the processor fetch every cache line from `first` to `last` while other work goes on. It changes nothing but
/// the time.
void PrefetchLines(const void* first, const void* last)
{
    constexpr ptrdiff_t CACHE_LINE = 64;

    const auto* begin = static_cast<const std::byte*>(first);
    const auto* end = static_cast<const std::byte*>(last);
    for (const std::byte* line = begin; line < end; line += CACHE_LINE)
        __builtin_prefetch(line);
    __builtin_prefetch(end);
}

float ClampPercent(float value)
{
    return std::clamp(value, 0.0f, 100.0f);
}

/// The empire whose loyalty grows in a slow tick: the owner, unless the planet is in battle; -1 for none. Every
/// per-empire list of a planet is as long as the world's list of empires, so the owner's entry is where GetEmpireIndex
/// finds it; a loop's own bound keeps an entry outside the list away.
int LoyalEmpire(const cPlanet& planet)
{
    return planet.GetOwner() && !planet.IsInBattle() ? planet.GetOwner()->m_EmpireID : -1;
}

float MovedLoyalty(float loyalty, float step)
{
    return std::clamp(loyalty + step, -LOYALTY_LIMIT, LOYALTY_LIMIT);
}

float FadedDamageTime(float time, float dt)
{
    return std::max(time - dt, 0.0f);
}

/// The growth step's base for a whole morale distance from the middle beyond 10: the distance times its log10, cut to
/// a whole number. The distance stays below 200, so those come from a table worked out once by the same steps.
int ScaledGrowth(int distance)
{
    constexpr int TABLE_SIZE = 256;
    const auto compute = [](int value) {
        return FloatToInt(Log10(static_cast<float>(std::abs(value))) * static_cast<float>(value));
    };
    static const std::array<int, 2 * TABLE_SIZE - 1> table = [&] {
        std::array<int, 2 * TABLE_SIZE - 1> growths{};
        for (int value = 1 - TABLE_SIZE; value < TABLE_SIZE; ++value)
            growths[value + TABLE_SIZE - 1] = compute(value);
        return growths;
    }();
    return distance > -TABLE_SIZE && distance < TABLE_SIZE ? table[distance + TABLE_SIZE - 1] : compute(distance);
}
} // namespace

float cPlanet::GetModifier(int modifierType) const
{
    return IsValidModifierType(modifierType) ? m_ModifierTable.GetValue(modifierType) : 0.0f;
}

float cPlanet::GetModifierFactor(int modifierType) const
{
    return (100.0f + GetModifier(modifierType)) / 100.0f;
}

float cPlanet::PopulationCurve(float p1, float v1, float p2, float v2, float p3, float v3, float x)
{
    if (x < p1)
        return x * v1 / p1;
    if (x < p2)
        return v1 + (x - p1) * (v2 - v1) / (p2 - p1);
    if (x < p3)
        return v2 + (x - p2) * (v3 - v2) / (p3 - p2);
    return v3;
}

int cPlanet::GetMilitaryPopulationDemand() const
{
    const float demand =
        static_cast<float>(m_Buildings.size()) * cGameParameters::Get().PlanetMilitaryBuildingPopulationDemand;
    return FloatToInt(std::min(demand, m_Population));
}

int cPlanet::GetTaxablePopulation() const
{
    return std::max(FloatToInt(m_Population + 0.5f) - GetMilitaryPopulationDemand(), 0);
}

bool cPlanet::IsMoraleLow() const
{
    return m_Morale <= cGameParameters::Get().MoraleStopProductionLimit;
}

void cPlanet::SetCapacitySliderWanted(float value)
{
    m_CapacitySliderWanted = ClampPercent(value);
}

void cPlanet::AddCapacitySliderWanted(float delta)
{
    m_CapacitySliderWanted = ClampPercent(m_CapacitySliderWanted + delta);
}

void cPlanet::SetTax(int value)
{
    m_Tax = std::clamp(value, 0, 100);
}

void cPlanet::AddTax(int delta)
{
    m_Tax = std::clamp(static_cast<int>(std::clamp<int64_t>(int64_t{m_Tax} + delta, -1000, 1000)), 0, 100);
}

void cPlanet::SendSetCapacitySliderWanted(float value) const
{
    cMPApi::Get().Send(MakeRef<cPlanetSetCapacitySliderWantedMessage>(this, FloatToInt(value)));
}

void cPlanet::SendAddCapacitySliderWanted(float delta) const
{
    cMPApi::Get().Send(MakeRef<cPlanetAddCapacitySliderWantedMessage>(this, FloatToInt(delta)));
}

void cPlanet::SendSetTax(int value) const
{
    cMPApi::Get().Send(MakeRef<cPlanetSetTaxMessage>(this, value));
}

void cPlanet::SendAddTax(int delta) const
{
    cMPApi::Get().Send(MakeRef<cPlanetAddTaxMessage>(this, delta));
}

void cPlanet::SendDestroyBuilding(int index) const
{
    cMPApi::Get().Send(MakeRef<cDestroyBuilding>(this, index));
}

uint32_t cPlanet::Refresh()
{
    PROFILE_SCOPE("Entity", "Planet_Refresh");
    const float dt = TimerStep(ECONOMY_PERIOD);
    // The owner's identifier, which stays: a network player's empire takes his name in the first seconds of play.
    const cEmpire* owner = GetOwner();
    MultiLog.Write("Planet: %s Owner: %s", m_StringID.c_str(), owner ? owner->GetStringID().c_str() : "");
    if (!IsOwnedByOwnerless() && GetOwner())
    {
        MultiLog.Write("Planet beleptem");
        MoveCapacitySlider(dt);
        UpdatePopulationAndMorale(dt);
        AddProjectSupport();
        CollectTax();
    }
    KeepUp(dt);
    return TIMER_KEEP;
}

void cPlanet::MoveCapacitySlider(float dt)
{
    PROFILE_SCOPE("Planet_Refresh", "Planet_Refresh1");
    const float speed = dt * GetModifierFactor(MODIFIER_PRODUCTION_SLIDER_SPEED);
    const bool producing = m_Production->GetItemCount() > 0;
    const bool researching = GetOwner()->GetResearch() && GetOwner()->GetResearch()->m_CurrentInvention != nullptr;
    float target = m_CapacitySliderWanted;
    if (producing && !researching)
        target = 100;
    else if (!producing && researching)
        target = 0;
    if (m_CapacitySlider > target)
        m_CapacitySlider = std::max(m_CapacitySlider - speed, target);
    if (m_CapacitySlider < target)
        m_CapacitySlider = std::min(m_CapacitySlider + speed, target);
}

cPlanet::cPopulationShares cPlanet::GetPopulationShares() const
{
    cPopulationShares shares;
    const tParameterList<float>& sizes = cGameParameters::Get().PlanetSizePopulationModifiers;
    shares.m_SizeShare = m_PlanetSize >= 0 && m_PlanetSize < sizes.GetCount() ? sizes[m_PlanetSize] : 0.0f;
    const cRace* race = GetOwner() ? GetOwner()->GetRace() : nullptr;
    if (!race || !m_PlanetType)
        return shares;
    shares.m_HasRaceAndType = true;
    shares.m_RaceBase = race->m_PopulationBase;
    shares.m_TypeShare = static_cast<float>(m_PlanetType->GetPopulationModifierOfRace(race->m_RaceID));
    return shares;
}

float cPlanet::ComputeBasePopulation(const cPopulationShares& shares) const
{
    if (!shares.m_HasRaceAndType)
        return 0;
    return shares.m_RaceBase * (shares.m_TypeShare / 100) * (shares.m_SizeShare / 100);
}

void cPlanet::UpdatePopulationAndMorale(float dt)
{
    PROFILE_SCOPE("Planet_Refresh", "Planet_Refresh2");
    const cGameParameters& rules = cGameParameters::Get();
    const float base = ComputeBasePopulation(GetPopulationShares());
    m_ModifierTable.Base(MODIFIER_MAX_POPULATION) = base;
    m_MaxPopulation = base * GetModifierFactor(MODIFIER_MAX_POPULATION);

    const int owner = GetEmpireIndex(GetOwner());
    float target = static_cast<float>(80 - m_Tax) + GetModifier(MODIFIER_MORALE) +
                   (owner >= 0 ? m_MoraleLoyalityModifierArray[owner] : 0.0f);
    m_ModifierTable.Base(MODIFIER_MORALE) = 0;
    target = std::max(target, 0.0f);

    float step = 0;
    if (m_Morale > target)
        step = -MORALE_FALL_PER_SECOND;
    else if (m_Morale < target)
        step = MORALE_RISE_PER_SECOND * GetModifierFactor(MODIFIER_MORALE_POSITIVE_CHANGE);
    if (step < 0 || !IsInBattle())
    {
        step *= dt;
        if (std::abs(step) > std::abs(target - m_Morale))
            step = target - m_Morale;
        AddMorale(step, MORALE_BY_DISCONTENT);
    }

    m_Capacity = m_Morale / 100;
    m_Revolt = false;
    if (m_Morale < 10)
    {
        const int draw = Random(PLANET_CHANNEL, 0, FloatToInt(rules.PlanetRevoltMessageTime));
        if (draw == 0)
        {
            m_Capacity = m_Morale / 200;
            m_Revolt = true;
            if (IsOwnedByLocalPlayer())
                AddAdvisorMessage("ING_3", {m_Name});
        }
    }

    m_ProductionCapacity = (m_CapacitySlider / 100) * m_Capacity * rules.ProductionSpeedMultiplier;
    m_ResearchCapacity = GetModifierFactor(MODIFIER_RESEARCH) * (1 - m_CapacitySlider / 100) * m_Capacity *
                         rules.ResearchSpeedMultiplier;
    MultiLog.Write("RC2: %f Cache %f", m_ResearchCapacity, GetModifierFactor(MODIFIER_RESEARCH));
    m_ProductionCapacity *= PopulationCurve(
        rules.ProductionCheatPopulation1, rules.ProductionCheatValue1, rules.ProductionCheatPopulation2,
        rules.ProductionCheatValue2, rules.ProductionCheatPopulation3, rules.ProductionCheatValue3, m_Population);
    m_ResearchCapacity *= PopulationCurve(rules.ResearchCheatPopulation1, rules.ResearchCheatValue1,
                                          rules.ResearchCheatPopulation2, rules.ResearchCheatValue2,
                                          rules.ResearchCheatPopulation3, rules.ResearchCheatValue3, m_Population);
    MultiLog.Write("RC3: %f", m_ResearchCapacity);
    m_ModifierTable.Base(MODIFIER_PRODUCTION) = 100 * m_ProductionCapacity;
    m_ProductionCapacity *= GetModifierFactor(MODIFIER_PRODUCTION);
}

void cPlanet::AddProjectSupport()
{
    PROFILE_SCOPE("Planet_Refresh", "Planet_Refresh3");
    if (m_Project == PROJECT_PRODUCTION_SUPPORT)
        return;
    cSolarSystem* system = GetSolarSystem();
    for (cPlanet& other : AllProducts<cPlanet>())
        if (&other != this && other.m_Project == PROJECT_PRODUCTION_SUPPORT && other.GetOwner() == GetOwner() &&
            other.IsAlive() && other.GetSolarSystem() == system)
            m_ProductionCapacity += other.m_ProjectValue;
}

void cPlanet::CollectTax()
{
    PROFILE_SCOPE("Planet_Refresh", "Planet_Refresh4");
    const cGameParameters& rules = cGameParameters::Get();
    m_ProductionCapacity *= m_ProductionCapacityBonus / 100 + 1;
    float income = (static_cast<float>(m_Tax) / 100) * rules.TaxMultiplier * GetModifierFactor(MODIFIER_TAX);
    if (m_Project == PROJECT_TAXATION)
        income *= rules.PlanetProjectTaxationTaxMultiplier;
    income *= PopulationCurve(rules.TaxCheatPopulation1, rules.TaxCheatValue1, rules.TaxCheatPopulation2,
                              rules.TaxCheatValue2, rules.TaxCheatPopulation3, rules.TaxCheatValue3,
                              static_cast<float>(GetTaxablePopulation()));
    MultiLog.Write("AddMoney --- cPlanet::Refresh");
    GetOwner()->AddMoney(income, MONEY_PLANET_TAXES, false);
    m_AktTax += income;
}

void cPlanet::KeepUp(float dt)
{
    PROFILE_SCOPE("Planet_Refresh", "Planet_Refresh5");
    for (float& time : m_PlanetInfoTimeArray)
        time = std::max(time - dt, 0.0f);
    if (!IsInBattle())
        RepairHP(GetMaxHP() / 60 * dt, -1.0f);
    m_InBattleTime = std::max(m_InBattleTime - dt, 0.0f);
    RemoveDestroyedSatelliteBuildings();
    SetCityLights(!IsOwnedByOwnerless() && m_Population > cGameParameters::Get().CityLightsLimit);
}

// Modifiers.

void cPlanet::RecalculateModifiers()
{
    RecalculateModifiers(GetPopulationShares());
}

void cPlanet::RecalculateModifiers(const cPopulationShares& shares)
{
    // A planet without buildings or project holds its invention's snapshot, one that no hero leads zeros, and every
    // planet its owner's snapshot: most planets of an empire share all three.
    cInvention* invention = m_Invention.Get();
    tModifierColumn ownLocal;
    cPlanetModifierTable::cColumn local;
    if (!m_Buildings.empty() || m_Project == PROJECT_HOUSING || m_Project == PROJECT_TAXATION)
    {
        ownLocal = invention ? *invention->m_Modifiers.GetSnapshot() : tModifierColumn{};
        AddBuildingModifiers(ownLocal);
        AddProjectModifiers(ownLocal);
        local.m_Values = &ownLocal;
    }
    else if (invention)
        local.m_Shared = &invention->m_Modifiers.GetSnapshot();

    tModifierColumn ownHero;
    cPlanetModifierTable::cColumn hero;
    if (AddHeroModifiers(ownHero))
        hero.m_Values = &ownHero;

    cPlanetModifierTable::cColumn empire;
    if (cEmpire* owner = GetOwner())
        empire.m_Shared = &owner->m_Modifiers.GetSnapshot();

    if (m_ModifierTable.ReplaceColumns(local, empire, hero))
    {
        for (const tProductPtr<cPod>& pod : GetPods())
            if (pod)
                pod->UpdateFromInvention();
        for (tProductPtr<cPod>& building : m_Buildings)
            building->UpdateFromInvention();
    }

    m_FireRange = 0;
    for (const tProductPtr<cPod>& building : m_Buildings)
        if (const auto* controller = KindCast<cSatelliteControllerPod>(building.get());
            controller && controller->GetSatellite())
            m_FireRange = std::max(m_FireRange, controller->GetSatelliteWeaponRange());

    const float base = ComputeBasePopulation(shares);
    m_ModifierTable.Base(MODIFIER_MAX_POPULATION) = base;
    m_MaxPopulation = base * GetModifierFactor(MODIFIER_MAX_POPULATION);
}

void cPlanet::AddBuildingModifiers(tModifierColumn& local) const
{
    for (const tProductPtr<cPod>& building : m_Buildings)
    {
        // A building that lost its invention, as after a load without it, adds nothing.
        const cInvention* invention = building->m_BuildingInvention;
        if (building->m_NoMoneyForUpkeep || !invention)
            continue;
        for (const auto& pair : invention->GetModifierPairs())
            if (IsValidModifierType(pair->GetModifierType()))
                local[pair->GetModifierType()] += pair->GetValue();
    }
}

void cPlanet::AddProjectModifiers(tModifierColumn& local) const
{
    const cGameParameters& rules = cGameParameters::Get();
    if (m_Project == PROJECT_HOUSING)
    {
        // The full amount at a slider of exactly 0, as the game has always done.
        const float share = m_CapacitySlider == 0 ? 1.0f : m_CapacitySlider / 100;
        local[MODIFIER_POPULATION_GROWTH] += rules.PlanetProjectHousingAddPopulation * share;
    }
    if (m_Project == PROJECT_TAXATION)
    {
        local[MODIFIER_MORALE] += rules.PlanetProjectTaxationMoraleAdder;
        local[MODIFIER_TAX] += rules.PlanetProjectTaxationTaxMultiplier * 100 - 100;
    }
}

bool cPlanet::AddHeroModifiers(tModifierColumn& column) const
{
    if (cHero::GetCount() == 0)
        return false;
    bool any = false;
    for (cHero& hero : AllProducts<cHero>())
    {
        const cSpaceEntity* led = hero.m_AssignSpaceEntity.Get();
        if (hero.GetOwner() != GetOwner() || !hero.IsAlive() || hero.m_NoMoneyForUpkeep ||
            hero.m_AssignMode == HERO_FREE || !led || hero.IsInjured() || hero.IsEnroute())
            continue;
        if (!any)
            column.fill(0.0f);
        any = true;
        const std::vector<float>& table = led == this                                 ? hero.m_LocalModifiers
                                          : led->GetSolarSystem() == GetSolarSystem() ? hero.m_SystemModifiers
                                                                                      : hero.m_EmpireModifiers;
        const int count = std::min<int>(static_cast<int>(table.size()), MODIFIER_TYPE_COUNT);
        for (int type = 0; type < count; ++type)
            column[type] += table[type];
    }
    return any;
}

float cPlanet::GetMaxPopulationFor(const cEmpire& empire) const
{
    const cRace* race = empire.GetRace();
    if (!race || !m_PlanetType)
        return 0;
    const tParameterList<float>& sizes = cGameParameters::Get().PlanetSizePopulationModifiers;
    const float sizeShare = m_PlanetSize >= 0 && m_PlanetSize < sizes.GetCount() ? sizes[m_PlanetSize] : 0.0f;
    return race->m_PopulationBase * static_cast<float>(m_PlanetType->GetPopulationModifierOfRace(race->m_RaceID)) /
           100 * sizeShare / 100 * (1.0f + 0.01f * empire.GetModifier(MODIFIER_MAX_POPULATION));
}

// The slow tick.

uint32_t cPlanet::RefereshRare()
{
    PROFILE_SCOPE("Entity", "Planet_RefereshRare");
    // In a world of many planets the members that this tick reads, from the type down to the bases of the modifier
    // table, have mostly left the first-level cache since it last came round. Asked for all at once, their lines
    // arrive together, instead of each step waiting in turn for the line that it reads first.
    PrefetchLines(&m_PlanetType, &m_ModifierTable.GetBase(MODIFIER_POPULATION_GROWTH));
    const float dt = TimerStep(SLOW_PERIOD);
    // The damage memory fades first, and not after the upkeep: nothing between reads or writes it. Only a hit and the
    // revolt of a morale change do, and the modifiers, the growth and a change of owner that they may bring make
    // neither. A world of many planets, whose members have mostly left the first-level cache, ticks quicker so.
    FadeDamageAndMoveLoyalty(dt);
    m_MoraleChange = m_Morale - m_OldMorale;
    m_OldMorale = m_Morale;
    if (!IsOwnedByOwnerless() && GetOwner())
    {
        // Nothing before the growth step changes the owner, the type or the size.
        const cPopulationShares shares = GetPopulationShares();
        RecalculateModifiers(shares);
        CountDownTimers(dt);
        m_PopulationGrowthTimeRemaining -= dt;
        if (m_PopulationGrowthTimeRemaining <= 0)
            GrowPopulation(shares);
        LosePopulation(dt);
        if (m_AutoTerraformingState)
            m_AutoTerraformingRemainingTime -= GetModifierFactor(MODIFIER_AUTO_TERRAFORM) * dt;
        // The rule acts only once the time has run out.
        if (!(m_AutoTerraformingRemainingTime >= 0))
            RunAutoTerraforming();
    }
    ComputeUpkeep();
    return TIMER_KEEP;
}

void cPlanet::FadeDamageAndMoveLoyalty(float dt)
{
    const size_t count = m_MoraleLoyalityModifierArray.size();
    // The lists are as long as each other, unless a save game made them otherwise; then each goes its own way.
    if (m_DamagedByEmpireArray.size() != count || m_DamagedByEmpireTimeArray.size() != count)
    {
        FadeDamageMemory(dt);
        UpdateLoyalty(dt);
        return;
    }
    const int owner = LoyalEmpire(*this);
    const float step = LOYALTY_PER_SECOND * dt;
    float* damages = m_DamagedByEmpireArray.data();
    float* times = m_DamagedByEmpireTimeArray.data();
    float* loyalties = m_MoraleLoyalityModifierArray.data();
    for (size_t i = 0; i < count; ++i)
    {
        damages[i] *= DAMAGE_MEMORY_DECAY;
        times[i] = FadedDamageTime(times[i], dt);
        loyalties[i] = MovedLoyalty(loyalties[i], static_cast<int>(i) == owner ? step : -step);
    }
}

void cPlanet::UpdateLoyalty(float dt)
{
    const int owner = LoyalEmpire(*this);
    const float step = LOYALTY_PER_SECOND * dt;
    float* loyalties = m_MoraleLoyalityModifierArray.data();
    for (int i = 0; i < static_cast<int>(m_MoraleLoyalityModifierArray.size()); ++i)
        loyalties[i] = MovedLoyalty(loyalties[i], i == owner ? step : -step);
}

void cPlanet::CountDownTimers(float dt)
{
    for (float* time : {&m_DiseaseTime, &m_SabotageRadarTime})
        if (*time > 0)
            *time = std::max(*time - dt, 0.0f);
}

void cPlanet::GrowPopulation(const cPopulationShares& shares)
{
    const cGameParameters& rules = cGameParameters::Get();
    m_PopulationGrowthTimeRemaining = rules.PopulationGrowthTime;
    int growth = FloatToInt(m_Revolt ? m_Morale - 50 : m_Morale - 30);
    if (std::abs(growth) > 10)
        growth = ScaledGrowth(growth);
    const float ratio =
        m_MaxPopulation > 0 && m_Population / m_MaxPopulation < 1.0f ? m_Population / m_MaxPopulation : 1.0f;
    const float multiplier = rules.PopulationGrowthMultiplierMin +
                             (rules.PopulationGrowthMultiplierMax - rules.PopulationGrowthMultiplierMin) * ratio;
    growth = FloatToInt(static_cast<float>(growth) * multiplier);
    const float spread = rules.PopulationGrowthRandomizer;
    m_PopulationGrowth = static_cast<float>(Random(PLANET_CHANNEL, FloatToInt(static_cast<float>(growth) - spread),
                                                   FloatToInt(static_cast<float>(growth) + spread)));

    m_ModifierTable.Base(MODIFIER_POPULATION_GROWTH) = 0;
    const float typeShare = shares.m_HasRaceAndType ? shares.m_TypeShare : 0.0f;
    m_PopulationGrowth *= (typeShare / 100) * shares.m_SizeShare / 100;

    // A bonus speeds growth and slows decline. A factor of 0, where penalties cancel every bonus, leaves a decline as
    // it is: divided by it, the decline would be infinite and the next population step would make the planet's
    // population not a number.
    const float factor = GetModifierFactor(MODIFIER_POPULATION_GROWTH);
    if (m_PopulationGrowth > 0)
        m_PopulationGrowth *= factor;
    else if (factor != 0)
        m_PopulationGrowth /= factor;
    m_PopulationGrowth += m_PopulationGrowthBonus;

    // A full planet takes no more people, which AddPopulation would find first.
    if (!IsInBattle() && m_DiseaseTime == 0)
    {
        if (m_Population < m_MaxPopulation || m_PopulationGrowth < 0)
            AddPopulation(m_PopulationGrowth);
    }
    else
        m_PopulationGrowth = 0;
    if (m_Population >= m_MaxPopulation && m_MaxPopulation > 0)
        m_PopulationGrowth = 0;
    m_PopulationGrowth += m_DamagePopulationGrowth;
    m_DamagePopulationGrowth = 0;
}

void cPlanet::LosePopulation(float dt)
{
    if (m_DiseaseTime > 0)
    {
        const float rate = cGameParameters::Get().SpyDiseaseMultiplier;
        const float loss = std::max(dt * m_Population * rate, MIN_POPULATION_LOSS);
        m_DamagePopulationGrowth -= loss;
        AddPopulation(-loss);
    }
    if (m_Population > m_MaxPopulation)
    {
        const float rate = cGameParameters::Get().SpyDiseaseMultiplier;
        const float loss =
            std::min(std::max(dt * m_Population * rate, MIN_POPULATION_LOSS), m_Population - m_MaxPopulation);
        m_DamagePopulationGrowth -= loss;
        AddPopulation(-loss);
    }
}

void cPlanet::ComputeUpkeep()
{
    m_UpkeepCost = 0;
    if (m_Buildings.empty())
        return;
    const float factor = GetModifierFactor(MODIFIER_UPKEEP);
    for (const tProductPtr<cPod>& building : m_Buildings)
        if (const cInvention* invention = building->GetInvention())
            m_UpkeepCost += factor * invention->m_UpkeepCost;
}

void cPlanet::FadeDamageMemory(float dt)
{
    float* damages = m_DamagedByEmpireArray.data();
    float* times = m_DamagedByEmpireTimeArray.data();
    const size_t damageCount = m_DamagedByEmpireArray.size();
    const size_t timeCount = m_DamagedByEmpireTimeArray.size();
    // The two lists are as long as each other, unless a save game made them otherwise.
    const size_t both = std::min(damageCount, timeCount);
    for (size_t i = 0; i < both; ++i)
    {
        damages[i] *= DAMAGE_MEMORY_DECAY;
        times[i] = FadedDamageTime(times[i], dt);
    }
    for (size_t i = both; i < damageCount; ++i)
        damages[i] *= DAMAGE_MEMORY_DECAY;
    for (size_t i = both; i < timeCount; ++i)
        times[i] = FadedDamageTime(times[i], dt);
}

void cPlanet::AddPopulation(float delta)
{
    if (!(m_Population < m_MaxPopulation || delta < 0))
        return;
    if (delta < 0 && GetOwner())
        GetOwner()->GetStatistics().AddPopulationLost(-delta);
    if (delta > 0)
        delta = std::min(delta, m_MaxPopulation - m_Population);
    m_Population += delta;
    if (m_Population < MIN_POPULATION)
    {
        m_Population = 0;
        if (IsOwnedByLocalPlayer())
            AddAdvisorMessage("ING_9", {m_Name});
        Colonise(cEmpire::GetOwnerlessEmpire(), 0);
    }
    const float demand = cGameParameters::Get().PlanetMilitaryBuildingPopulationDemand;
    while (!m_Buildings.empty() && m_Population < static_cast<float>(m_Buildings.size()) * demand)
        DestroyBuilding_SP(GetBuildingCount() - 1);
}

void cPlanet::AdvanceAutoTerraforming(float points)
{
    if (!m_AutoTerraformingState)
        m_AutoTerraformingRemainingTime -= points * GetModifierFactor(MODIFIER_AUTO_TERRAFORM);
}
