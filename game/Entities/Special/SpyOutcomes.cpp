// What each spy mission does to its target when its period ends in success, and what it tells the two players.
#include "COMMON/Factory/Products.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/GroupWorld.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Space/SpaceWorld.h"
#include "game/Entities/Special/SpecialActs.h"
#include "game/Entities/Special/Spy.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/EntityAssistantClasses/SpyMission.h"
#include "game/GameLogic/GameUI.h"
#include "game/Pods/Pod.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int SPY_CHANNEL = 8;
constexpr const char* TRACE_FILE = "SpyOutcomes.cpp";
/// The messages of a mission are these followed by its name.
constexpr const char* WIN_ATTACKER = "SPY_WIN_ATTACKER_";
constexpr const char* WIN_DEFENDER = "SPY_WIN_DEFENDER_";
constexpr const char* LOST_ATTACKER = "SPY_LOST_ATTACKER_";

/// Walks candidates one at a time and keeps each with the chance that leaves every one equally likely.
template <class T> struct tUniformChoice
{
    T* m_Choice = nullptr;
    int m_Count = 0;

    void Offer(T& candidate)
    {
        ++m_Count;
        if (Random(SPY_CHANNEL, 1, m_Count) == 1)
            m_Choice = &candidate;
    }
};

CString NameOf(const cEntity* entity)
{
    return entity ? entity->GetName() : CString();
}

CString SystemNameOf(const cSpaceEntity* entity)
{
    const cSolarSystem* system = entity ? entity->GetSolarSystem() : nullptr;
    return system ? system->GetName() : CString();
}

using tOutcome = bool (cSpy::*)();

/// By the mission's place in the table; the first two have none.
constexpr tOutcome OUTCOMES[] = {
    nullptr,
    nullptr,
    &cSpy::OutcomeEmpireInfo,
    &cSpy::OutcomeSystemInfo,
    &cSpy::OutcomeStealMoney,
    &cSpy::OutcomeStealInvention,
    &cSpy::OutcomeSabotageRadar,
    &cSpy::OutcomeSabotageBuildings,
    &cSpy::OutcomeSabotageShips,
    &cSpy::OutcomeHuntSpy,
    &cSpy::OutcomeAssassinate,
    &cSpy::OutcomeDisease,
    &cSpy::OutcomePropaganda,
    &cSpy::OutcomeEcoCatastrophe,
};
} // namespace

bool cSpy::RunOutcome(int index)
{
    if (index < 0 || index >= static_cast<int>(std::size(OUTCOMES)))
    {
        m_Success4AI = true;
        return false;
    }
    const tOutcome outcome = OUTCOMES[index];
    if (!outcome)
        return false;
    cSpecialActs::Count(cSpecialActs::SPY_OUTCOME);
    return (this->*outcome)();
}

std::vector<CString> cSpy::StandardArguments(const CString& value) const
{
    return {NameOf(m_TargetEmpire), value, NameOf(m_TargetSpaceEntity), SystemNameOf(m_TargetSpaceEntity)};
}

void cSpy::TellAttacker(const std::vector<CString>& arguments) const
{
    if (m_Owner && m_Owner == OwnEmpire())
        AddAdvisorMessage(WIN_ATTACKER + m_CurrentMission->m_Name, arguments);
}

void cSpy::TellDefender(const std::vector<CString>& arguments) const
{
    if (m_TargetEmpire && m_TargetEmpire == OwnEmpire())
        AddAdvisorMessage(WIN_DEFENDER + m_CurrentMission->m_Name, arguments);
}

void cSpy::TellBoth(const std::vector<CString>& arguments) const
{
    TellAttacker(arguments);
    TellDefender(arguments);
}

void cSpy::TellFailure(bool special) const
{
    if (m_Owner && m_Owner == OwnEmpire())
        GameUI().ShowMessage(LOST_ATTACKER + m_CurrentMission->m_Name + (special ? "_SPECIAL" : ""),
                             StandardArguments());
}

bool cSpy::RankRoll(int opponentRank) const
{
    const int ranks = cGameParameters::Get().RankNr;
    const float share = static_cast<float>(OwnRank() - opponentRank + ranks - 1) / static_cast<float>(2 * ranks - 2);
    const int low = m_CurrentMission->GetMinChance(*this);
    const int high = m_CurrentMission->GetMaxChance(*this);
    const auto chance = static_cast<int>(static_cast<float>(low) + static_cast<float>(high - low) * share);
    return Random(SPY_CHANNEL, 0, 99) < chance;
}

bool cSpy::OutcomeEmpireInfo()
{
    cEmpire* target = m_TargetEmpire;
    if (!target || !m_Owner)
        return false;
    const auto viewer = static_cast<size_t>(m_Owner->m_EmpireID);
    const auto time = static_cast<float>(m_CurrentMission->m_MissionTime);
    for (std::vector<float>* values : {&target->m_EmpireInfoTimeArray, &target->m_ResearchInfoLastSnapshotTimeArray})
        if (values->size() <= viewer)
            values->resize(viewer + 1, 0.0f);
    target->m_EmpireInfoTimeArray[viewer] = time;
    target->m_ResearchInfoLastSnapshotTimeArray[viewer] = 300.0f;
    if (cResearch* research = target->GetResearch())
        research->SetViewStatesFor(*m_Owner);
    for (cPlanet& planet : AllProducts<cPlanet>())
        if (planet.IsAlive() && planet.GetOwner() == target)
        {
            if (planet.m_PlanetInfoTimeArray.size() <= viewer)
                planet.m_PlanetInfoTimeArray.resize(viewer + 1, 0.0f);
            planet.m_PlanetInfoTimeArray[viewer] = time;
        }
    TellAttacker(StandardArguments());
    return true;
}

bool cSpy::OutcomeSystemInfo()
{
    cSolarSystem* system = m_TargetSpaceEntity ? m_TargetSpaceEntity->GetSolarSystem() : nullptr;
    if (!system || !m_Owner)
        return false;
    const auto time = static_cast<float>(m_CurrentMission->m_MissionTime);
    const int systemID = m_TargetSpaceEntity->GetSolarSystemID();
    // Every owner of what stands unhidden in the system is shown; the order of the walk changes no value.
    for (const cEmpire* empire : WorldEmpires())
    {
        bool present = false;
        for (const cGroup& group : AllProducts<cGroup>())
            present = present || (group.IsAlive() && !group.m_Hidden && group.GetOwner() == empire &&
                                  group.GetSolarSystemID() == systemID);
        for (const cPlanet& planet : AllProducts<cPlanet>())
            present = present || (planet.IsAlive() && !planet.m_Hidden && planet.GetOwner() == empire &&
                                  planet.GetSolarSystemID() == systemID);
        if (present)
            system->RevealEmpireTo(*m_Owner, *empire, time);
    }
    TellAttacker(StandardArguments());
    return true;
}

bool cSpy::OutcomeStealMoney()
{
    const cGameParameters& parameters = cGameParameters::Get();
    const int percent =
        Random(SPY_CHANNEL, parameters.SpyStolenMoneyMinPercentage, parameters.SpyStolenMoneyMaxPercentage);
    // An empire in debt has nothing to steal.
    const float money = m_TargetEmpire ? std::max(m_TargetEmpire->m_Money, 0.0f) : 0.0f;
    const auto amount = static_cast<int>(static_cast<float>(percent) * money / 100.0f);
    if (m_TargetEmpire)
        m_TargetEmpire->AddMoney(static_cast<float>(-amount), MONEY_SPIES, true);
    if (m_Owner)
        m_Owner->AddMoney(static_cast<float>(amount), MONEY_SPIES, true);
    TellBoth(StandardArguments(CStringFormat("%d", amount)));
    return true;
}

bool cSpy::OutcomeStealInvention()
{
    tUniformChoice<cInvention> choice;
    if (m_TargetEmpire && m_Owner)
        for (const cInvention& invention : AllProducts<cInvention>())
        {
            if (!invention.IsAlive() || invention.GetOwner() != m_TargetEmpire ||
                invention.m_State != INVENTION_RESEARCHED || invention.m_PlayerViewState == 0)
                continue;
            for (cInvention& own : ProductsNamed<cInvention>(invention.GetStringID()))
            {
                if (!own.IsAlive() || own.GetOwner() != m_Owner)
                    continue;
                if (!own.IsResearched() && own.m_State != INVENTION_UNDER_RESEARCH && !own.MissingPrerequisites())
                    choice.Offer(own);
                break;
            }
        }
    if (!choice.m_Choice)
    {
        m_Success4AI = true;
        TellFailure(true);
        return false;
    }
    choice.m_Choice->SetPrototype();
    ++m_Owner->m_StolenTechnologiesNumber;
    TellAttacker(StandardArguments(choice.m_Choice->GetName()));
    return true;
}

bool cSpy::OutcomeSabotageRadar()
{
    auto* planet = KindCast<cPlanet>(m_TargetSpaceEntity);
    if (!planet)
        return false;
    planet->m_SabotageRadarTime = static_cast<float>(m_CurrentMission->m_MissionTime) -
                                  planet->GetModifierEntry(MODIFIER_SPY_SABRADAR_MISSIONTIME).m_Empire;
    TellBoth(StandardArguments());
    return true;
}

bool cSpy::OutcomeSabotageBuildings()
{
    auto* planet = KindCast<cPlanet>(m_TargetSpaceEntity);
    const int count = planet ? planet->GetBuildingCount() : 0;
    if (count == 0)
    {
        TellFailure(false);
        m_Success4AI = true;
        return false;
    }
    const int passes = Random(SPY_CHANNEL, 1, static_cast<int>(static_cast<float>(count) * 0.3f + 1.0f));
    bool destroyed = false;
    bool found = false;
    for (int pass = 0; pass < passes; ++pass)
    {
        int chosen = -1;
        int candidates = 0;
        const auto& buildings = planet->GetBuildings();
        for (size_t i = 0; i < buildings.size(); ++i)
        {
            const cInvention* invention = buildings[i] ? buildings[i]->GetInvention() : nullptr;
            if (!invention || invention->m_IsMilitaryBuilding == 0)
                continue;
            ++candidates;
            if (Random(SPY_CHANNEL, 1, candidates) == 1)
                chosen = static_cast<int>(i);
        }
        if (chosen < 0)
            continue;
        found = true;
        planet->DestroyBuilding_SP(chosen);
        planet->ColonyAttack();
        destroyed = true;
    }
    if (destroyed)
        TellBoth(StandardArguments());
    if (!found)
        m_Success4AI = true;
    return true;
}

bool cSpy::OutcomeSabotageShips()
{
    cGroup* group = KindCast<cGroup>(m_TargetSpaceEntity);
    if (!group)
        if (auto* ship = KindCast<cShip>(m_TargetSpaceEntity))
            group = ship->GetGroup();
    if (!group || !group->GetFirstShip())
    {
        TellFailure(false);
        return false;
    }
    const cGameParameters& parameters = cGameParameters::Get();
    const int hull =
        std::min(Random(SPY_CHANNEL, parameters.SpyShipSabotageHullMin, parameters.SpyShipSabotageHullMax), 100);
    const cInvention* invention = group->GetFirstShip()->m_Invention;
    TellBoth(StandardArguments(NameOf(invention)));
    if (hull == 100)
    {
        cGroup::KillAllShips(*group, true, this);
        return true;
    }
    const auto damage = static_cast<int>(group->GetMaxHP() / 100.0f * static_cast<float>(hull));
    group->ScriptDamageHP(static_cast<float>(damage), static_cast<float>(parameters.SpyShipSabotagePodMin),
                          static_cast<float>(parameters.SpyShipSabotagePodMax), true, nullptr);
    MultiLog.Write("SDHP: %s %d", TRACE_FILE, __LINE__);
    return true;
}

bool cSpy::OutcomeHuntSpy()
{
    const int systemID = m_TargetSpaceEntity ? m_TargetSpaceEntity->GetSolarSystemID() : GetSolarSystemID();
    tUniformChoice<cSpy> choice;
    if (m_Owner)
        for (cSpy& spy : AllProducts<cSpy>())
            if (spy.IsAlive() && spy.GetOwner() && spy.GetOwner()->GetRelation(*m_Owner) == RELATION_WAR &&
                spy.GetSolarSystemID() == systemID)
                choice.Offer(spy);
    cSpy* hunted = choice.m_Choice;
    if (!hunted)
    {
        m_Success4AI = true;
        TellFailure(true);
        return false;
    }
    if (!RankRoll(hunted->OwnRank()))
    {
        TellFailure(false);
        return false;
    }
    TellAttacker(StandardArguments());
    if (hunted->GetOwner() == OwnEmpire())
        AddAdvisorMessage(
            WIN_DEFENDER + m_CurrentMission->m_Name,
            {NameOf(hunted->GetOwner()), NameOf(hunted->GetGroup()), hunted->GetName(), SystemNameOf(hunted)});
    const auto index = static_cast<size_t>(m_Owner->m_EmpireID);
    if (index >= hunted->m_ForceVisibleTimeArray.size())
        hunted->m_ForceVisibleTimeArray.resize(index + 1, 0.0f);
    hunted->m_ForceVisibleTimeArray[index] = 2 * cGameParameters::Get().SpyVisibleTime;
    hunted->RestartMission();
    return true;
}

bool cSpy::OutcomeAssassinate()
{
    const cEmpire* owner = m_TargetSpaceEntity ? m_TargetSpaceEntity->GetOwner() : nullptr;
    const int systemID = m_TargetSpaceEntity ? m_TargetSpaceEntity->GetSolarSystemID() : -1;
    tUniformChoice<cHero> choice;
    if (owner)
    {
        for (cGroup& group : AllProducts<cGroup>())
            if (group.IsAlive() && group.GetOwner() == owner && group.GetSolarSystemID() == systemID && group.m_Hero &&
                !group.m_Hero->m_MainHero)
                choice.Offer(*group.m_Hero);
        for (cPlanet& planet : AllProducts<cPlanet>())
            if (cHero* hero = planet.GetHero(); planet.IsAlive() && planet.GetOwner() == owner &&
                                                planet.GetSolarSystemID() == systemID && hero && !hero->m_MainHero)
                choice.Offer(*hero);
    }
    cHero* hero = choice.m_Choice;
    if (!hero)
    {
        m_Success4AI = true;
        TellFailure(true);
        return false;
    }
    if (!RankRoll(hero->m_Rank) || hero->m_MainHero)
    {
        TellFailure(false);
        return false;
    }
    TellBoth(StandardArguments(hero->GetName()));
    hero->DeleteSelf();
    return true;
}

bool cSpy::OutcomeDisease()
{
    auto* planet = KindCast<cPlanet>(m_TargetSpaceEntity);
    if (!planet)
        return false;
    auto time = static_cast<float>(m_CurrentMission->m_MissionTime);
    if (const float defence = planet->GetModifierEntry(MODIFIER_SPY_DISEASE_DEFENSE).m_Empire; defence != 0)
        time = time - time * defence / 100;
    planet->m_DiseaseTime = time;
    TellBoth(StandardArguments());
    return true;
}

bool cSpy::OutcomePropaganda()
{
    auto* planet = KindCast<cPlanet>(m_TargetSpaceEntity);
    if (!planet)
        return false;
    const cGameParameters& parameters = cGameParameters::Get();
    const int decrease =
        Random(SPY_CHANNEL, parameters.SpyPropagandaMinMoraleDecrease, parameters.SpyPropagandaMaxMoraleDecrease);
    TellBoth(StandardArguments());
    planet->AddMorale(static_cast<float>(-decrease), MORALE_BY_SPY);
    return true;
}

bool cSpy::OutcomeEcoCatastrophe()
{
    auto* planet = KindCast<cPlanet>(m_TargetSpaceEntity);
    if (!planet)
        return false;
    const cEmpire* owner = planet->GetOwner();
    if (!planet->m_PlanetType || !owner || planet->m_PlanetType->GetTerraformLevel(*owner) <= 1)
    {
        TellFailure(true);
        m_Success4AI = true;
        return false;
    }
    planet->ChangePlanetType(false, 1);
    TellBoth(StandardArguments());
    return true;
}
