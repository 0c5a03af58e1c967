#include "game/AI/AIManager.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/System/ProfileScope.h"
#include "game/AI/AIEmpire.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIGroup.h"
#include "game/AI/AIPlanet.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Special/Diplomat.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/GameDataHolder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>

namespace
{
/// Above it, a weapon class hits wherever it aims, and the nearer target counts for nothing.
constexpr float HIGH_ACCURACY = 0.8f;
constexpr int DIFFICULTY_HARD = 2;

enum eClass
{
    CLASS_CANNON,
    CLASS_TURRET,
    CLASS_BLASTER,
    CLASS_COUNT
};

using cTargetList = std::span<cSpaceEntity* const>;
using cTargetLists = std::array<cTargetList, CLASS_COUNT>;

cTargetLists ListsOf(const cSpaceEntity& entity)
{
    if (const auto* group = KindCast<cGroup>(&entity))
    {
        const cGroupController& controller = group->GetController();
        const auto span = [](const tArray<cSpaceEntity*>& list) { return cTargetList(list.begin(), list.end()); };
        return {span(controller.m_TargetEntityCannonArray), span(controller.m_TargetEntityTurretArray),
                span(controller.m_TargetEntityBlasterArray)};
    }
    if (const auto* planet = KindCast<cPlanet>(&entity); planet && planet->GetAIPlanet())
    {
        const cAIPlanet& ai = *planet->GetAIPlanet();
        return {cTargetList(ai.m_TargetEntityCannonArray), cTargetList(ai.m_TargetEntityTurretArray),
                cTargetList(ai.m_TargetEntityBlasterArray)};
    }
    return {};
}

bool Lists(cTargetList list, const cSpaceEntity* entity)
{
    return std::ranges::find(list, entity) != list.end();
}

bool AnyListHolds(const cTargetLists& lists, const cSpaceEntity* entity)
{
    return Lists(lists[0], entity) || Lists(lists[1], entity) || Lists(lists[2], entity);
}

bool AllEmpty(const cTargetLists& lists)
{
    return std::ranges::all_of(lists, [](cTargetList list) { return list.empty(); });
}

bool IsAtWar(const cEmpire* from, const cEmpire* to)
{
    return from && to && from->GetRelation(*to) == RELATION_WAR;
}

const cEmpire* KillEmpireOf(const cEmpire* owner)
{
    const cAIEmpire* ai = owner ? owner->GetAIEmpire() : nullptr;
    return ai ? ai->m_KillEmpire : nullptr;
}

/// The empire that a computer empire in attack mode sets out to destroy, or null.
const cEmpire* AttackingKillEmpireOf(const cEmpire* owner)
{
    const cAIEmpire* ai = owner ? owner->GetAIEmpire() : nullptr;
    return ai && ai->m_Mode == cAIEmpire::MODE_ATTACK ? ai->m_KillEmpire : nullptr;
}

bool IsComputer(const cEmpire* empire)
{
    return empire && empire->IsComputerPlayer();
}

int ClassSizeOf(const cSpaceEntity& entity)
{
    const auto* group = KindCast<cGroup>(&entity);
    return group ? group->m_ClassSize : 0;
}

} // namespace

bool cAIManager::LoadSearcherFlags(cSpaceEntity& searcher)
{
    if (auto* group = KindCast<cGroup>(&searcher))
    {
        cAIGroupHolder* holder = GetSystemGroups(group->GetSolarSystemID());
        return holder && holder->GetWeaponInfoOf(*group);
    }
    if (auto* planet = KindCast<cPlanet>(&searcher))
    {
        cAIPlanetHolder* holder = GetSystemPlanets(planet->GetSolarSystemID());
        return holder && holder->UpdateWeaponInfoOf(*planet);
    }
    return false;
}

namespace
{
/// A group that a search weighs. Nothing in a search deals damage, so its health is taken once, when it is first
/// compared, and serves every weapon class and both passes; an open health memo keeps it for the other searches of a
/// group's fast tick too.
struct cCandidate
{
    cGroup* m_Group = nullptr;
    float m_DistanceSq = 0;

    std::optional<cAIManager::cTargetHealth> m_Health; ///< Until it is first compared, none.

    /// What the first pass learns of the group for the second: whether it may be taken at all, and whether only
    /// because the second pass takes empty and diplomat-led groups too. Nothing in a search changes what either test
    /// reads: the owners, relations, sight, the target lists and the attackers' orders.
    bool m_Eligible = false;
    bool m_SecondPassOnly = false;

    const cAIManager::cTargetHealth& Health(cAIManager& manager)
    {
        if (!m_Health)
            m_Health = manager.HealthOf(*m_Group);
        return *m_Health;
    }
};

/// One search's best target and its distance value per weapon class.
struct cSearch
{
    std::array<cSpaceEntity*, CLASS_COUNT> m_Best{};
    std::array<cCandidate*, CLASS_COUNT> m_BestGroup{}; ///< The best target's entry while it is a group.
    std::array<float, CLASS_COUNT> m_BestDistance{};
    std::array<float, CLASS_COUNT> m_Accuracy{};
    std::array<bool, CLASS_COUNT> m_Has{};
    bool m_Found = false;
};
} // namespace

bool cAIManager::AI_SeekTargetGroups(cSpaceEntity& searcher, float radius, bool presetWeaponInfo)
{
    PROFILE_SCOPE("AI", "AI_SeekTargetGroups");
    const auto* group = KindCast<cGroup>(&searcher);
    if (!group || group != m_KeptSearch.m_Group || presetWeaponInfo ||
        cGameDataHolder::Get().m_Difficulty == DIFFICULTY_HARD)
        return SeekTargetGroups(searcher, radius, presetWeaponInfo);
    const float limit = (radius + group->GetRadius()) * (radius + group->GetRadius());
    if (IsKeptSearchOf(*group, limit))
    {
#ifndef NDEBUG
        // The checked build searches again every time.
        const bool found = SeekTargetGroups(searcher, radius, presetWeaponInfo);
        const cRecordCopy searched = CopyRecord();
        if (found != m_KeptSearch.m_Found || searched.m_Best != m_KeptSearch.m_Record.m_Best)
        {
            std::fprintf(stderr, "Group %x: a target search found otherwise than the kept one\n", group->GetID());
            std::abort();
        }
#endif
        PutRecord(m_KeptSearch.m_Record);
        return m_KeptSearch.m_Found;
    }
    const bool found = SeekTargetGroups(searcher, radius, presetWeaponInfo);
    KeepSearch(*group, limit, found);
    return found;
}

cAIManager::cRecordCopy cAIManager::CopyRecord() const
{
    return {{m_BestCannonTarget, m_BestTurretTarget, m_BestBlasterTarget},
            {m_MaxCannonAccuracy, m_MaxTurretAccuracy, m_MaxBlasterAccuracy, m_CannonDamage, m_TurretDamage,
             m_BlasterDamage, m_TotalDamage},
            m_Weapons};
}

void cAIManager::PutRecord(const cRecordCopy& copy)
{
    m_BestCannonTarget = copy.m_Best[0];
    m_BestTurretTarget = copy.m_Best[1];
    m_BestBlasterTarget = copy.m_Best[2];
    m_MaxCannonAccuracy = copy.m_Numbers[0];
    m_MaxTurretAccuracy = copy.m_Numbers[1];
    m_MaxBlasterAccuracy = copy.m_Numbers[2];
    m_CannonDamage = copy.m_Numbers[3];
    m_TurretDamage = copy.m_Numbers[4];
    m_BlasterDamage = copy.m_Numbers[5];
    m_TotalDamage = copy.m_Numbers[6];
    m_Weapons = copy.m_Weapons;
}

namespace
{
const std::array<const tArray<cSpaceEntity*>*, 3> ControllerLists(const cGroup& group)
{
    const cGroupController& controller = group.GetController();
    return {&controller.m_TargetEntityCannonArray, &controller.m_TargetEntityTurretArray,
            &controller.m_TargetEntityBlasterArray};
}
} // namespace

bool cAIManager::IsKeptSearchOf(const cGroup& group, float limit) const
{
    const cKeptSearch& kept = m_KeptSearch;
    if (!kept.m_Kept || kept.m_Group != &group ||
        std::bit_cast<uint32_t>(kept.m_Limit) != std::bit_cast<uint32_t>(limit))
        return false;
    const auto lists = ControllerLists(group);
    for (size_t k = 0; k < lists.size(); ++k)
        if (!std::ranges::equal(*lists[k], kept.m_Lists[k]))
            return false;
    return std::ranges::equal(group.GetEnemyInRadarRangeArray(), kept.m_Enemies,
                              [](const cGroup::cEnemy& now, const auto& then) {
                                  return now.m_Group == then.first && std::bit_cast<uint32_t>(now.m_DistanceSq) ==
                                                                          std::bit_cast<uint32_t>(then.second);
                              });
}

void cAIManager::KeepSearch(const cGroup& group, float limit, bool found)
{
    cKeptSearch& kept = m_KeptSearch;
    kept.m_Kept = true;
    kept.m_Limit = limit;
    const auto lists = ControllerLists(group);
    for (size_t k = 0; k < lists.size(); ++k)
        kept.m_Lists[k].assign(lists[k]->begin(), lists[k]->end());
    kept.m_Enemies.clear();
    for (const cGroup::cEnemy& enemy : group.GetEnemyInRadarRangeArray())
        kept.m_Enemies.emplace_back(enemy.m_Group, enemy.m_DistanceSq);
    kept.m_Found = found;
    kept.m_Record = CopyRecord();
}

cAIManager::cSearchMemo::cSearchMemo(const cGroup& group)
{
    cAIManager& manager = Get();
    manager.m_KeptSearch.m_Group = &group;
    manager.m_KeptSearch.m_Kept = false;
}

cAIManager::cSearchMemo::~cSearchMemo()
{
    cAIManager& manager = Get();
    manager.m_KeptSearch.m_Group = nullptr;
    manager.m_KeptSearch.m_Kept = false;
}

bool cAIManager::SeekTargetGroups(cSpaceEntity& searcher, float radius, bool presetWeaponInfo)
{
    auto* group = KindCast<cGroup>(&searcher);
    auto* planet = KindCast<cPlanet>(&searcher);
    const float ownRadius = group || planet ? searcher.GetRadius() : 0;
    const float limit = (radius + ownRadius) * (radius + ownRadius);
    m_BestCannonTarget = m_BestTurretTarget = m_BestBlasterTarget = nullptr;

    cSearch search;
    search.m_BestDistance.fill(limit);
    if (!presetWeaponInfo)
    {
        // The search weighs with the searcher's own accuracies, whatever an earlier summary left in the record; the
        // holders restore only the flags.
        AI_GetWeaponInfo(&searcher, false);
        if (!LoadSearcherFlags(searcher))
            m_Weapons = {};
    }
    search.m_Accuracy = {m_MaxCannonAccuracy, m_MaxTurretAccuracy, m_MaxBlasterAccuracy};
    if (!m_Weapons.m_HasWeapon)
        return false;
    search.m_Has = {m_Weapons.m_IsCannon, m_Weapons.m_IsTurret, m_Weapons.m_IsBlaster};

    if (group)
    {
        cGroupController& controller = group->GetController();
        if (!search.m_Has[CLASS_CANNON])
            controller.ClearTargetEntityCannonArray();
        if (!search.m_Has[CLASS_TURRET])
            controller.ClearTargetEntityTurretArray();
        if (!search.m_Has[CLASS_BLASTER])
            controller.ClearTargetEntityBlasterArray();
    }

    // The candidates with the distances that the group's own sight measured, or the solar system's groups. An enemy
    // that sight found beyond the limit is refused whatever else holds, so it is left out of the list at once.
    std::vector<cCandidate> candidates;
    if (group && !presetWeaponInfo)
    {
        candidates.reserve(group->GetEnemyInRadarRangeArray().size());
        for (const cGroup::cEnemy& enemy : group->GetEnemyInRadarRangeArray())
            if (!(enemy.m_DistanceSq > limit))
                candidates.push_back({enemy.m_Group, enemy.m_DistanceSq});
    }
    else if (const cAIGroupHolder* groups = GetSystemGroups(searcher.GetSolarSystemID()))
    {
        candidates.reserve(groups->GetEntities().size());
        for (cGroup* other : groups->GetEntities())
            candidates.push_back({other, 0.0f});
    }

    const cEmpire* owner = searcher.GetOwner();
    const cTargetLists ownLists = ListsOf(searcher);
    // A planet comes with no entry of the group passes.
    const auto take = [&](cSpaceEntity& candidate, float distance, cCandidate* entry) {
        for (int k = 0; k < CLASS_COUNT; ++k)
        {
            if (!search.m_Has[k])
                continue;
            cSpaceEntity* chosen = &candidate;
            if (search.m_Best[k])
                chosen = entry ? SelectTargetGroup(
                                     searcher,
                                     {*search.m_Best[k], search.m_BestDistance[k], search.m_BestGroup[k]->Health(*this),
                                      search.m_BestGroup[k]->m_Group->m_ClassSize},
                                     {candidate, distance, entry->Health(*this), entry->m_Group->m_ClassSize},
                                     search.m_Accuracy[k], k == CLASS_CANNON)
                               : AI_SelectTargetPlanet(searcher, *search.m_Best[k], search.m_BestDistance[k], candidate,
                                                       distance, search.m_Accuracy[k], k == CLASS_CANNON);
            if (chosen != &candidate)
                continue;
            search.m_Best[k] = &candidate;
            search.m_BestGroup[k] = entry;
            search.m_BestDistance[k] = distance;
            search.m_Found = true;
        }
    };
    const auto alreadyTargeted = [&](const cSpaceEntity& candidate) {
        for (int k = 0; k < CLASS_COUNT; ++k)
            if (search.m_Has[k] && Lists(ownLists[k], &candidate))
                return true;
        return false;
    };

    const cEmpire* killEmpire = AttackingKillEmpireOf(owner);
    const bool killRuleApplies = group && !group->m_MilitaryBase && IsComputer(owner) && killEmpire;
    const bool acceptsFarVisible = presetWeaponInfo && IsComputer(owner);
    // Works out in the first pass what both passes ask of a candidate. Every test is a plain reading, so asking them
    // in another order, or asking the attacker test where the other tests already accepted, changes nothing.
    const auto weigh = [&](cCandidate& entry) {
        const cGroup* other = entry.m_Group;
        const cEmpire* otherOwner = other->GetOwner();
        if (other == &searcher || otherOwner == owner)
            return;
        const bool visible = other->IsVisibleTo(owner);
        if (!visible)
            return;
        const bool plain = other->m_AttackableByAI && !other->m_Hidden && IsAtWar(owner, otherOwner);
        const cShip* leader = other->GetFirstShip();
        const bool led = leader && !leader->IsKindOf<cDiplomat>();
        // Whoever attacks the searcher may be fought back, at war or not: in a game of several machines the
        // attacker's own relation is not asked.
        const auto attacker = [&] {
            return other->GetController().m_CommandMode == cGroupController::ATTACK &&
                   AnyListHolds(ListsOf(*other), &searcher);
        };
        const bool firstPass = (plain && led) || attacker();
        if (!firstPass && !plain)
            return;
        if (alreadyTargeted(*other))
            return;
        if (planet || presetWeaponInfo)
            entry.m_DistanceSq = DistanceSq(searcher.GetPosition(), other->GetPosition()) - ownRadius;
        if (entry.m_DistanceSq > limit && !(acceptsFarVisible && visible))
            return;
        entry.m_Eligible = true;
        entry.m_SecondPassOnly = !firstPass;
    };

    const auto pass = [&](bool first) {
        for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
        {
            if (!it->m_Group)
                continue;
            if (first)
                weigh(*it);
            if (!it->m_Eligible || (first && it->m_SecondPassOnly))
                continue;
            if (first && killRuleApplies && search.m_Found && killEmpire != it->m_Group->GetOwner())
                continue;
            take(*it->m_Group, it->m_DistanceSq, &*it);
        }
    };
    // Where every candidate that the second pass would take the first took already, in the same order, and the choice
    // between two groups draws nothing and only asks whether one is at most the other in each of its measures, the
    // second pass ends where the first did: the best of each class stays the last candidate of its kind of measures
    // that the first met, since any later candidate at most as good would have taken its place then. A measure that
    // is no number is not at most itself, and breaks that.
    const auto secondPassRepeatsFirst = [&] {
        if ((group && cGameDataHolder::Get().m_Difficulty == DIFFICULTY_HARD) || KillEmpireOf(owner))
            return false;
        return std::ranges::none_of(candidates, [&](cCandidate& entry) {
            if (!entry.m_Eligible)
                return false;
            const cTargetHealth& health = entry.Health(*this);
            return entry.m_SecondPassOnly || std::isnan(entry.m_DistanceSq) || std::isnan(health.m_Percent) ||
                   std::isnan(health.m_HP);
        });
    };
    pass(true);
    if (!search.m_Found || !AllEmpty(ownLists))
    {
        if (!secondPassRepeatsFirst())
            pass(false);
#ifndef NDEBUG
        else
        {
            // The checked build walks the second pass all the same.
            const cSearch first = search;
            pass(false);
            if (search.m_Best != first.m_Best || search.m_BestDistance != first.m_BestDistance)
            {
                std::fprintf(stderr, "Entity %x: a target search's second pass changed what the first found\n",
                             searcher.GetID());
                std::abort();
            }
        }
#endif
    }

    if (!search.m_Found && group && LoadSearcherFlags(searcher) && m_Weapons.m_CanKill)
    {
        search.m_Has = {m_Weapons.m_IsCannon, m_Weapons.m_IsTurret, m_Weapons.m_IsBlaster};
        if (const cAIPlanetHolder* planets = GetSystemPlanets(group->GetSolarSystemID()))
        {
            const std::vector<cPlanet*> list = planets->GetEntities();
            for (auto it = list.rbegin(); it != list.rend(); ++it)
            {
                cPlanet& target = **it;
                const cEmpire* targetOwner = target.GetOwner();
                if (targetOwner == owner || !IsAtWar(owner, targetOwner) || target.m_Hidden ||
                    targetOwner == cEmpire::GetOwnerlessEmpire() ||
                    target.GetSolarSystemID() != group->GetSolarSystemID() ||
                    (killEmpire && killEmpire != targetOwner) || alreadyTargeted(target))
                    continue;
                const float distance = DistanceSq(searcher.GetPosition(), target.GetPosition());
                if (distance > limit && !(presetWeaponInfo && IsComputer(owner)))
                    continue;
                take(target, distance, nullptr);
            }
        }
    }

    LoadSearcherFlags(searcher);
    m_BestCannonTarget = search.m_Best[CLASS_CANNON];
    m_BestTurretTarget = search.m_Best[CLASS_TURRET];
    m_BestBlasterTarget = search.m_Best[CLASS_BLASTER];
    return search.m_Found;
}

cSpaceEntity* cAIManager::AI_SelectTargetGroup(cSpaceEntity& searcher, cSpaceEntity& current, float currentDistance,
                                               cSpaceEntity& candidate, float candidateDistance, float accuracy,
                                               bool preferSmaller)
{
    return SelectTargetGroup(searcher, {current, currentDistance, cTargetHealth::Of(current), ClassSizeOf(current)},
                             {candidate, candidateDistance, cTargetHealth::Of(candidate), ClassSizeOf(candidate)},
                             accuracy, preferSmaller);
}

cAIManager::cTargetHealth cAIManager::cTargetHealth::Of(const cSpaceEntity& entity)
{
    return {entity.GetHPPercent(), entity.GetHP()};
}

cAIManager::cHealthMemo::cHealthMemo() : m_Outer(!Get().m_HealthMemoOpen)
{
    cAIManager& manager = Get();
    manager.m_HealthMemoOpen = true;
    const cTimerServer& timer = GameTimerServer();
    if (!m_Outer || manager.m_HealthMemoRun == std::pair(timer.m_RefreshCount, timer.m_Time))
        return;
    manager.m_HealthMemoRun = {timer.m_RefreshCount, timer.m_Time};
    manager.m_HealthMemo.clear();
}

cAIManager::cHealthMemo::~cHealthMemo()
{
    if (m_Outer)
        Get().m_HealthMemoOpen = false;
}

cAIManager::cTargetHealth cAIManager::HealthOf(const cSpaceEntity& entity)
{
    if (!m_HealthMemoOpen)
        return cTargetHealth::Of(entity);
    const auto [known, added] = m_HealthMemo.try_emplace(entity.GetID());
    if (added)
        known->second = cTargetHealth::Of(entity);
#ifndef NDEBUG
    // The checked build sums the health up again every time.
    if (const cTargetHealth now = cTargetHealth::Of(entity);
        std::bit_cast<uint32_t>(now.m_Percent) != std::bit_cast<uint32_t>(known->second.m_Percent) ||
        std::bit_cast<uint32_t>(now.m_HP) != std::bit_cast<uint32_t>(known->second.m_HP))
    {
        std::fprintf(stderr, "Entity %x: its health changed while the target searches kept it\n", entity.GetID());
        std::abort();
    }
#endif
    return known->second;
}

cSpaceEntity* cAIManager::SelectTargetGroup(cSpaceEntity& searcher, const cWeighedTarget& current,
                                            const cWeighedTarget& candidate, float accuracy, bool preferSmaller)
{
    PROFILE_SCOPE("AI", "AI_SelectTargetGroup");
    cSpaceEntity& b = current.m_Entity;
    cSpaceEntity& c = candidate.m_Entity;
    if (const cEmpire* kill = KillEmpireOf(searcher.GetOwner());
        kill && !(b.GetOwner() == kill && c.GetOwner() == kill))
        return b.GetOwner() != kill && c.GetOwner() == kill ? &c : nullptr;
    auto* group = KindCast<cGroup>(&searcher);
    const bool hard = group && cGameDataHolder::Get().m_Difficulty == DIFFICULTY_HARD;
    const bool bySize =
        preferSmaller ? candidate.m_ClassSize <= current.m_ClassSize : candidate.m_ClassSize >= current.m_ClassSize;
    const bool weaker =
        candidate.m_Health.m_Percent <= current.m_Health.m_Percent && candidate.m_Health.m_HP <= current.m_Health.m_HP;
    bool wins = false;
    if (accuracy > HIGH_ACCURACY)
    {
        if (weaker)
            wins = hard ? AI_IsThisTargetBetter(*group, b, c, !preferSmaller, true) : bySize;
    }
    else if (candidate.m_Distance <= current.m_Distance && weaker)
        wins = hard ? AI_IsThisTargetBetter(*group, b, c, true, true) : bySize;
    else
        wins = hard && AI_IsThisTargetBetter(*group, b, c, true, true);
    return wins ? &c : nullptr;
}

cSpaceEntity* cAIManager::AI_SelectTargetPlanet(cSpaceEntity& searcher, cSpaceEntity& current,
                                                float /*currentDistance*/, cSpaceEntity& candidate,
                                                float /*candidateDistance*/, float /*accuracy*/, bool /*preferSmaller*/)
{
    PROFILE_SCOPE("AI", "AI_SelectTargetPlanet");
    const bool currentArmed = AI_GetWeaponInfo(&current, true);
    const bool candidateArmed = AI_GetWeaponInfo(&candidate, true);
    LoadSearcherFlags(searcher);
    bool wins = !candidateArmed && currentArmed;
    if (const cEmpire* kill = KillEmpireOf(searcher.GetOwner());
        kill && !(current.GetOwner() == kill && candidate.GetOwner() == kill))
        wins = wins && candidate.GetOwner() == kill && current.GetOwner() != kill;
    return wins ? &candidate : nullptr;
}

bool cAIManager::AI_IsThisAttackerBetter(const cGroup& searcher, const cSpaceEntity& first,
                                         const cSpaceEntity& second) const
{
    const auto aimsAtSearcher = [&](const cSpaceEntity& entity) {
        const auto* group = KindCast<cGroup>(&entity);
        return group && group->GetController().GetAttackTarget(nullptr) == &searcher;
    };
    if (first.IsKindOf<cGroup>())
        return aimsAtSearcher(second) && !aimsAtSearcher(first);
    if (first.IsKindOf<cPlanet>())
        return aimsAtSearcher(second);
    return false;
}
