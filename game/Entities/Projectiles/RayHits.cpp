#include "COMMON/Factory/Products.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Entities/Core/SolarSystemObstacles.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Projectiles/RayReach.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Ships/SolarSystemGroups.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SatelliteEntity.h"
#include "game/Entities/Space/SolarSystemPlanets.h"
#include "game/Pods/SatelliteControllerPod.h"
#include "game/Pods/ShieldPod.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

// The two hit tests of every shot. Both gather candidates whose bounding spheres the ray passes, order them by the
// squared distance of their centres from the ray's origin, and take the first whose pods the ray meets.
//
// The full walk below does exactly that over every group of the solar system. The search after it gives the same
// answer, and asks the pods of the same candidates, while it visits only the groups that could hold a candidate
// nearer than the answer: every machine of a network game must strike the same pod, and a pod's hit volume keeps
// the place where it was last asked.

namespace
{
struct cHitCandidate
{
    cSpaceEntity* m_Entity;
    float m_Key; ///< Squared distance of its centre from the ray's origin.
};

/// Shared by every ray test, so that none allocates once the list is large enough.
std::vector<cHitCandidate>& HitCandidates()
{
    static std::vector<cHitCandidate> candidates;
    return candidates;
}

/// The centre that GetWorldPosition gives, read in place: every ray asks it of each group of the solar system and each
/// ship of the groups it passes, and a call for it would cost more than the test.
tVec3<float> CentreOf(const cSpaceEntity& entity)
{
    const cModel* model = entity.GetModel();
    return model ? model->GetWorldMatrix().Translation() : tVec3<float>{0, 0, 0};
}

/// The bounding sphere against the ray, whose direction has unit length; the key is kept for the sort.
[[gnu::always_inline]] inline bool PassesSphereTest(const tVec3<float>& centre, float radius, const line3& ray,
                                                    float& key)
{
    const tVec3<float> offset = centre - ray.point;
    const float along = Dot(offset, ray.direction);
    key = offset.LengthSq();
    return along + radius >= 0 && key - along * along < radius * radius;
}

[[gnu::always_inline]] inline bool PassesSphereTest(const cSpaceEntity& entity, const line3& ray, float& key)
{
    // The radius first, so that nothing of the sum waits across its call.
    const float radius = entity.GetRadius();
    return PassesSphereTest(CentreOf(entity), radius, ray, key);
}

void AddIfHit(cSpaceEntity& entity, const line3& ray, std::vector<cHitCandidate>& list)
{
    float key = 0;
    if (PassesSphereTest(entity, ray, key))
        list.push_back({&entity, key});
}

/// An in-place quicksort by key, with the first record of each range as the pivot. It is not stable; every machine
/// sorts alike.
void SortHitCandidates(std::vector<cHitCandidate>& list, int first, int last)
{
    while (first < last)
    {
        const float pivot = list[static_cast<size_t>(first)].m_Key;
        int i = first;
        int j = last;
        do
        {
            while (list[static_cast<size_t>(i)].m_Key < pivot && i < last)
                ++i;
            while (pivot < list[static_cast<size_t>(j)].m_Key && j > first)
                --j;
            if (i <= j)
            {
                if (i != j)
                    std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
                ++i;
                --j;
            }
        } while (i < j);
        SortHitCandidates(list, first, j);
        first = i;
    }
}

const cGroup* GroupOfTarget(const cSpaceEntity* target)
{
    const cShip* targetShip = KindCast<cShip>(target);
    return targetShip ? targetShip->GetGroup() : nullptr;
}

/// A ship of the group as the full walk tests it.
void AddShipIfHit(const cGroup& group, cShip* ship, const line3& ray, const cGroup* targetGroup,
                  const cSpaceEntity* source, std::vector<cHitCandidate>& list)
{
    // The sphere first: it turns most ships away, and only those it lets through are asked whether they live.
    float key = 0;
    if (ship && (&group == targetGroup || ship != source) && PassesSphereTest(*ship, ray, key) && ship->IsAlive())
        list.push_back({ship, key});
}

void CollectShips(const cGroup& group, const line3& ray, const cGroup* targetGroup, const cSpaceEntity* source,
                  std::vector<cHitCandidate>& list)
{
    for (cShip* ship : group.GetMembers())
        AddShipIfHit(group, ship, ray, targetGroup, source, list);
}

/// The same, of the ships in the slots of the group's entry that the look at them let through: the entry holds every
/// ship of the group as it stands, and the look is wrong only towards letting a ship through.
void CollectShips(const cGroup& group, const cSolarSystemGroups::cEntry& entry, unsigned slots, const line3& ray,
                  const cGroup* targetGroup, const cSpaceEntity* source, std::vector<cHitCandidate>& list)
{
    if (slots == cRayReach::ALL_SLOTS)
    {
        CollectShips(group, ray, targetGroup, source, list);
        return;
    }
    const std::vector<cShip*>& members = group.GetMembers();
    for (unsigned left = slots; left != 0; left &= left - 1)
    {
        // A ship that has left the group stays in the entry until the group is measured again, and may be gone by
        // then: it is only compared. Until then the entry holds the members in their order, so that the member in the
        // same place is nearly always the one.
        const size_t slot = static_cast<size_t>(std::countr_zero(left));
        const cShip* held = entry.m_Ships.m_Ship[slot];
        if (slot < members.size() && members[slot] == held)
            AddShipIfHit(group, members[slot], ray, targetGroup, source, list);
        else if (const auto member = std::ranges::find(members, held); member != members.end())
            AddShipIfHit(group, *member, ray, targetGroup, source, list);
    }
}

void CollectGroups(const line3& ray, const cSpaceEntity* target, const cSpaceEntity* source, int solarSystemID)
{
    const cGroup* targetGroup = GroupOfTarget(target);
    // Each test reads the groups as they stand: a group that has moved or grown since the last test, in the same
    // moment of game time, is tested where it is now.
    for (cGroup& group : AllProducts<cGroup>())
    {
        if (group.GetSolarSystemID() != solarSystemID || group.m_Hidden)
            continue;
        // The target's group is not tested as a whole, and the source is not skipped there.
        float key = 0;
        if (&group == targetGroup || PassesSphereTest(group, ray, key))
            CollectShips(group, ray, targetGroup, source, HitCandidates());
    }
}

/// How far from its centre a planet can be hit: its ground, or one of its satellites, whose pods the planet's own
/// satellite controllers answer for. A satellite circles well above the ground, so a shot aimed at it passes beside the
/// planet's own sphere, and would otherwise never be asked.
float PlanetReach(const cPlanet& planet, const tVec3<float>& centre)
{
    float reach = planet.GetRadius();
    for (int i = 0; i < planet.GetBuildingCount(); ++i)
        if (const auto* controller = KindCast<cSatelliteControllerPod>(planet.GetBuildingAt(i)))
            if (const cSatelliteEntity* satellite = controller->GetSatellite(); satellite && satellite->IsAlive())
                reach = std::max(reach, Distance(CentreOf(*satellite), centre) + satellite->GetRadius());
    return reach;
}

void AddPlanetIfHit(cPlanet& planet, const line3& ray, const cPlanet* host, std::vector<cHitCandidate>& list)
{
    if (&planet == host)
        return;
    const tVec3<float> centre = CentreOf(planet);
    float key = 0;
    if (PassesSphereTest(centre, PlanetReach(planet, centre), ray, key))
        list.push_back({&planet, key});
}

/// A satellite's shots pass through its own planet.
const cPlanet* HostOf(const cSpaceEntity* source)
{
    const auto* satellite = KindCast<cSatelliteEntity>(source);
    return satellite ? satellite->GetHostPlanet() : nullptr;
}

/// In the order of the world's planets, as the sort of the full walk needs for candidates of the same key.
void CollectPlanets(const line3& ray, const cSpaceEntity* source, int solarSystemID, std::vector<cHitCandidate>& list)
{
    const cPlanet* host = HostOf(source);
    for (cPlanet& planet : AllProducts<cPlanet>())
        if (planet.GetSolarSystemID() == solarSystemID)
            AddPlanetIfHit(planet, ray, host, list);
}

#ifndef NDEBUG
/// Stops unless the solar system's list holds each of the world's planets of the solar system once, and no other: a
/// planet that it misses would be passed over by every ray that the search follows, not only by the one that hits it.
void CheckPlanetList(int solarSystemID)
{
    const std::vector<cPlanet*>& listed = cSolarSystemPlanets::Of(solarSystemID);
    bool once = true;
    size_t inSystem = 0;
    for (const cPlanet& planet : AllProducts<cPlanet>())
    {
        const bool here = planet.GetSolarSystemID() == solarSystemID;
        once = once && std::ranges::count(listed, &planet) == (here ? 1 : 0);
        inSystem += here ? 1 : 0;
    }
    if (once && inSystem == listed.size())
        return;
    std::fprintf(stderr, "The planets' list of solar system %d is not that of the world's planets\n", solarSystemID);
    std::abort();
}
#endif

/// The same from the solar system's own list, in its order: the search hands candidates of the same key to the full
/// walk. Laid out in the search, which runs for every ray.
[[gnu::always_inline]] inline void CollectPlanetsOfList(const line3& ray, const cSpaceEntity* source, int solarSystemID,
                                                        std::vector<cHitCandidate>& list)
{
#ifndef NDEBUG
    // The checked build compares the list with the world's planets as well.
    CheckPlanetList(solarSystemID);
#endif
    const cPlanet* host = HostOf(source);
    for (cPlanet* planet : cSolarSystemPlanets::Of(solarSystemID))
        AddPlanetIfHit(*planet, ray, host, list);
}

void SortHitCandidates()
{
    std::vector<cHitCandidate>& candidates = HitCandidates();
    if (candidates.size() >= 2)
        SortHitCandidates(candidates, 0, static_cast<int>(candidates.size()) - 1);
}

/// FindFirstHit of candidates sorted already.
bool FindFirstHitSorted(cRayHit& result, const line3& ray)
{
    for (const cHitCandidate& candidate : HitCandidates())
    {
        tVec3<float> position, normal;
        if (cPod* pod = candidate.m_Entity->FindPodHitByRay(ray, &position, &normal))
        {
            result = {candidate.m_Entity, pod, position, normal, DistanceSq(position, ray.point)};
            return true;
        }
    }
    return false;
}

bool FindFirstHit(cRayHit& result, const line3& ray)
{
    SortHitCandidates();
    return FindFirstHitSorted(result, ray);
}

/// Whether a hit on the entity's pod strikes the target: the target itself, or the satellite controller through which
/// a planet answers for its satellite when the satellite is the target.
bool StrikesTarget(const cSpaceEntity* entity, const cPod* pod, const cSpaceEntity* target)
{
    if (entity == target)
        return true;
    const auto* controller = KindCast<cSatelliteControllerPod>(pod);
    return target && controller && controller->GetSatellite() == target;
}

/// The entity other than the target that FindFirstHit would give; null when it gives the target or nothing. When the
/// target is the last candidate left, it is either the first hit or nothing is: the answer is null, and its pods need
/// not be asked. The candidates are sorted already.
cSpaceEntity* SortedFirstHitOtherThan(const cSpaceEntity* target, const line3& ray)
{
    const std::vector<cHitCandidate>& candidates = HitCandidates();
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        cSpaceEntity* entity = candidates[i].m_Entity;
        if (entity == target && i + 1 == candidates.size())
            return nullptr;
        tVec3<float> position, normal;
        if (const cPod* pod = entity->FindPodHitByRay(ray, &position, &normal))
            return StrikesTarget(entity, pod, target) ? nullptr : entity;
    }
    return nullptr;
}

cSpaceEntity* FirstHitOtherThan(const cSpaceEntity* target, const line3& ray)
{
    SortHitCandidates();
    return SortedFirstHitOtherThan(target, ray);
}

void CollectObstacles(const line3& ray, int solarSystemID, std::vector<cHitCandidate>& list)
{
    if (solarSystemID >= 0)
        for (cSpaceEntity* obstacle : cSolarSystemObstacles::Of(solarSystemID).GetEntities())
            if (obstacle->IsAlive())
                AddIfHit(*obstacle, ray, list);
}

void CollectAll(const line3& ray, const cSpaceEntity* target, const cSpaceEntity* source, int solarSystemID)
{
    HitCandidates().clear();
    CollectGroups(ray, target, source, solarSystemID);
    CollectObstacles(ray, solarSystemID, HitCandidates());
    CollectPlanets(ray, source, solarSystemID, HitCandidates());
}

void CollectPlanetsAndTarget(const line3& ray, cSpaceEntity* target, const cSpaceEntity* source, int solarSystemID)
{
    HitCandidates().clear();
    CollectPlanets(ray, source, solarSystemID, HitCandidates());
    if (target && target->IsAlive())
        AddIfHit(*target, ray, HitCandidates());
}

/// The same from the solar system's list of planets, sorted. False when the order of the candidates is not settled by
/// their keys alone, which happens only where two different entities have the same key or a key is not a number: the
/// sort leaves such candidates in an order that follows the order of collection, which only the world's planets give.
bool CollectPlanetsOfListAndTarget(const line3& ray, cSpaceEntity* target, const cSpaceEntity* source,
                                   int solarSystemID)
{
    std::vector<cHitCandidate>& candidates = HitCandidates();
    candidates.clear();
    CollectPlanetsOfList(ray, source, solarSystemID, candidates);
    if (target && target->IsAlive())
        AddIfHit(*target, ray, candidates);
    SortHitCandidates();
    for (size_t i = 0; i < candidates.size(); ++i)
        if (std::isnan(candidates[i].m_Key) || (i > 0 && candidates[i].m_Key == candidates[i - 1].m_Key &&
                                                candidates[i].m_Entity != candidates[i - 1].m_Entity))
            return false;
    return true;
}

/// The full walk of NewRayIntersect.
bool FullWalkFirstHit(cRayHit& result, const line3& ray, const cSpaceEntity* target, const cSpaceEntity* source,
                      int solarSystemID)
{
    result = {};
    CollectAll(ray, target, source, solarSystemID);
    return FindFirstHit(result, ray);
}

/// The full walk of FindLineOfFireBlocker.
cSpaceEntity* FullWalkBlocker(const line3& ray, const cSpaceEntity* target, const cSpaceEntity* source,
                              int solarSystemID)
{
    CollectAll(ray, target, source, solarSystemID);
    return FirstHitOtherThan(target, ray);
}

/// The full walk of NewRayIntersectPlanet, over the world's planets.
bool PlanetWalkFirstHit(cRayHit& result, const line3& ray, cSpaceEntity* target, const cSpaceEntity* source,
                        int solarSystemID)
{
    result = {};
    CollectPlanetsAndTarget(ray, target, source, solarSystemID);
    return FindFirstHit(result, ray);
}

/// The full walk of IsLineOfFireBlockedByPlanet.
bool PlanetWalkBlocked(const line3& ray, cSpaceEntity* target, const cSpaceEntity* source, int solarSystemID)
{
    CollectPlanetsAndTarget(ray, target, source, solarSystemID);
    return FirstHitOtherThan(target, ray) != nullptr;
}

/// A group whose ships the ray may meet, with the least squared distance from the ray's origin that the centre of one
/// of its ships can have.
using cGroupVisit = cRayReach::cGroupLook;

/// Hands out the candidates of a ray nearest first, each once no group that is left could hold a nearer one. The
/// candidates are a heap, the groups to visit a list sorted farthest first; both live as long as the program, so that a
/// search allocates nothing once they are large enough.
class cRaySearch
{
public:
    cRaySearch(const line3& ray, const cSpaceEntity* target, const cSpaceEntity* source, int solarSystemID)
        : m_Ray(ray),
          m_Groups(cSolarSystemGroups::Of(solarSystemID)),
          m_TargetGroup(GroupOfTarget(target)),
          m_Source(source),
          m_SolarSystemID(solarSystemID)
    {
        m_Pending.clear();
        CollectObstacles(ray, solarSystemID, m_Pending);
        CollectPlanetsOfList(ray, source, solarSystemID, m_Pending);
        std::ranges::make_heap(m_Pending, IsFartherCandidate);
        m_Visits.clear();
        cRayReach(ray).LookAtGroups(m_Groups, m_Visits);
        // Nothing joins the groups to visit after this: in order once, the nearest is the last.
        std::ranges::sort(m_Visits, IsFartherVisit);
    }

    /// The nearest candidate left, or null when none is. It stays valid until the next call.
    const cHitCandidate* PopNearest()
    {
        for (;;)
        {
            const double bound =
                m_Visits.empty() ? std::numeric_limits<double>::infinity() : m_Visits.back().m_LeastKey;
            if (!m_Pending.empty() && static_cast<double>(m_Pending.front().m_Key) < bound)
            {
                std::ranges::pop_heap(m_Pending, IsFartherCandidate);
                m_Nearest = m_Pending.back();
                m_Pending.pop_back();
                m_Tied = !m_Pending.empty() && m_Pending.front().m_Key == m_Nearest.m_Key;
                return &m_Nearest;
            }
            if (m_Visits.empty())
                return nullptr;
            VisitNearestGroup();
        }
    }

    /// Whether another candidate has the same key as the last one handed out. The full walk's sort puts such
    /// candidates in an order that only it knows.
    bool IsTied() const { return m_Tied; }

    /// Whether no candidate is left after the last one handed out, and no group is left to visit that could hold one.
    bool IsNoneLeft() const { return m_Pending.empty() && m_Visits.empty(); }

private:
    // Objects rather than functions, so that the sort and the heaps lay the comparison out in place instead of calling
    // it through a pointer.
    static constexpr struct
    {
        bool operator()(const cHitCandidate& a, const cHitCandidate& b) const { return b.m_Key < a.m_Key; }
    } IsFartherCandidate{};
    static constexpr struct
    {
        bool operator()(const cGroupVisit& a, const cGroupVisit& b) const { return b.m_LeastKey < a.m_LeastKey; }
    } IsFartherVisit{};

    /// The group is tested as the full walk tests it, from what it holds now.
    void VisitNearestGroup()
    {
        const cGroupVisit visit = m_Visits.back();
        m_Visits.pop_back();
        const cSolarSystemGroups::cEntry& entry = m_Groups.GetEntries()[visit.m_Slot];
        const cGroup& group = *entry.m_Group;
        if (group.GetSolarSystemID() != m_SolarSystemID || group.m_Hidden)
            return;
        float key = 0;
        if (&group != m_TargetGroup && !PassesSphereTest(group, m_Ray, key))
            return;
        const size_t before = m_Pending.size();
        CollectShips(group, entry, visit.m_MayMeet, m_Ray, m_TargetGroup, m_Source, m_Pending);
        for (size_t i = before + 1; i <= m_Pending.size(); ++i)
            std::push_heap(m_Pending.begin(), m_Pending.begin() + static_cast<std::ptrdiff_t>(i), IsFartherCandidate);
    }

    static inline std::vector<cHitCandidate> m_Pending;
    static inline std::vector<cGroupVisit> m_Visits;

    const line3& m_Ray;
    const cSolarSystemGroups& m_Groups;
    const cGroup* m_TargetGroup;
    const cSpaceEntity* m_Source;
    int m_SolarSystemID;
    cHitCandidate m_Nearest{nullptr, 0};
    bool m_Tied = false;
};

bool SearchFirstHit(cRayHit& result, const line3& ray, const cSpaceEntity* target, const cSpaceEntity* source,
                    int solarSystemID)
{
    cRaySearch search(ray, target, source, solarSystemID);
    while (const cHitCandidate* candidate = search.PopNearest())
    {
        if (search.IsTied())
            return FullWalkFirstHit(result, ray, target, source, solarSystemID);
        tVec3<float> position, normal;
        if (cPod* pod = candidate->m_Entity->FindPodHitByRay(ray, &position, &normal))
        {
            result = {candidate->m_Entity, pod, position, normal, DistanceSq(position, ray.point)};
            return true;
        }
    }
    return false;
}

cSpaceEntity* SearchBlocker(const line3& ray, const cSpaceEntity* target, const cSpaceEntity* source, int solarSystemID)
{
    cRaySearch search(ray, target, source, solarSystemID);
    while (const cHitCandidate* candidate = search.PopNearest())
    {
        if (search.IsTied())
            return FullWalkBlocker(ray, target, source, solarSystemID);
        // The target as the last candidate is the first hit or nothing is: its pods are not asked. Where groups are
        // left to visit, its pods are asked before them: a pod that the ray meets ends the search as well, and the
        // visits would only tell whether anything lies behind it.
        if (candidate->m_Entity == target && search.IsNoneLeft())
            return nullptr;
        // Which pod the ray meets matters only where a pod stands for another entity; that entity answers with it.
        if (const cPod* pod = candidate->m_Entity->FindAnyPodHitByRay(ray))
            return StrikesTarget(candidate->m_Entity, pod, target) ? nullptr : candidate->m_Entity;
    }
    return nullptr;
}

/// Whether the space entity's own FindPodHitByRay, which a ship does not override, gives a pod: whether one of its
/// surface pods, in their order, meets the ray ahead, or holds its origin without being a shield. It asks for the
/// point, as FindPodHitByRay does, since that decides between the two, and stops at the first pod that tells.
bool MeetsAnyPod(const cShip& ship, const line3& ray)
{
    if (ship.m_Status == cSpaceEntity::STATUS_DYING)
        return false;
    const cRayProbe probe(ray);
    for (const tProductPtr<cPod>& pod : ship.GetPods())
    {
        auto* surface = KindCast<cSurfacePod>(pod.get());
        if (!surface)
            continue;
        tVec3<float> hitPoint;
        const int answer = surface->IntersectProbe(&hitPoint, nullptr, probe);
        if (answer == cSurfacePod::RAY_HIT ||
            (answer == cSurfacePod::RAY_STARTS_INSIDE && !surface->IsKindOf<cShieldPod>()))
            return true;
    }
    return false;
}

#ifndef NDEBUG
[[noreturn]] void ReportDifference(const char* test, const line3& ray)
{
    std::fprintf(
        stderr,
        "%s: the search and the full walk differ for the ray from (%.9g, %.9g, %.9g) along (%.9g, %.9g, %.9g)\n", test,
        ray.point.x, ray.point.y, ray.point.z, ray.direction.x, ray.direction.y, ray.direction.z);
    std::abort();
}

bool IsSameBits(const tVec3<float>& a, const tVec3<float>& b)
{
    return std::bit_cast<std::array<uint32_t, 3>>(a) == std::bit_cast<std::array<uint32_t, 3>>(b);
}

bool IsSameHit(bool hit, const cRayHit& result, bool fullHit, const cRayHit& full)
{
    return fullHit == hit && full.m_Entity == result.m_Entity && full.m_Pod == result.m_Pod &&
           IsSameBits(full.m_Position, result.m_Position) && IsSameBits(full.m_Normal, result.m_Normal) &&
           std::bit_cast<uint32_t>(full.m_DistanceSq) == std::bit_cast<uint32_t>(result.m_DistanceSq);
}

/// The checked build answers every ray both ways.
void CheckFirstHit(bool hit, const cRayHit& result, const line3& ray, const cSpaceEntity* target,
                   const cSpaceEntity* source, int solarSystemID)
{
    cRayHit full;
    const bool fullHit = FullWalkFirstHit(full, ray, target, source, solarSystemID);
    if (!IsSameHit(hit, result, fullHit, full))
        ReportDifference("NewRayIntersect", ray);
}

void CheckPlanetFirstHit(bool hit, const cRayHit& result, const line3& ray, cSpaceEntity* target,
                         const cSpaceEntity* source, int solarSystemID)
{
    cRayHit full;
    const bool fullHit = PlanetWalkFirstHit(full, ray, target, source, solarSystemID);
    if (!IsSameHit(hit, result, fullHit, full))
        ReportDifference("NewRayIntersectPlanet", ray);
}

void CheckBlocker(const cSpaceEntity* blocker, const line3& ray, const cSpaceEntity* target, const cSpaceEntity* source,
                  int solarSystemID)
{
    if ((FullWalkBlocker(ray, target, source, solarSystemID) != nullptr) != (blocker != nullptr))
        ReportDifference("IsLineOfFireBlocked", ray);
}
#endif
} // namespace

bool cBulletEntity::NewRayIntersect(cRayHit& result, const line3& ray, cSpaceEntity* target, cSpaceEntity* source,
                                    int solarSystemID)
{
    PROFILE_SCOPE("Bullet", "NewRayIntersect");
    result = {};
    const bool hit = SearchFirstHit(result, ray, target, source, solarSystemID);
#ifndef NDEBUG
    CheckFirstHit(hit, result, ray, target, source, solarSystemID);
#endif
    return hit;
}

bool cBulletEntity::NewRayIntersectPlanet(cRayHit& result, const line3& ray, cSpaceEntity* target, cSpaceEntity* source,
                                          int solarSystemID)
{
    PROFILE_SCOPE("Bullet", "NewRayIntersectPlanet");
    result = {};
    const bool hit = CollectPlanetsOfListAndTarget(ray, target, source, solarSystemID)
                         ? FindFirstHitSorted(result, ray)
                         : PlanetWalkFirstHit(result, ray, target, source, solarSystemID);
#ifndef NDEBUG
    CheckPlanetFirstHit(hit, result, ray, target, source, solarSystemID);
#endif
    return hit;
}

bool cBulletEntity::IsLineOfFireBlocked(const line3& ray, cSpaceEntity* target, cSpaceEntity* source, int solarSystemID)
{
    return FindLineOfFireBlocker(ray, target, source, solarSystemID) != nullptr;
}

cSpaceEntity* cBulletEntity::FindLineOfFireBlocker(const line3& ray, cSpaceEntity* target, cSpaceEntity* source,
                                                   int solarSystemID)
{
    PROFILE_SCOPE("Bullet", "NewRayIntersect");
    cSpaceEntity* blocker = SearchBlocker(ray, target, source, solarSystemID);
#ifndef NDEBUG
    CheckBlocker(blocker, ray, target, source, solarSystemID);
#endif
    return blocker;
}

bool cBulletEntity::IsLineOfFireBlockedByPlanet(const line3& ray, cSpaceEntity* target, cSpaceEntity* source,
                                                int solarSystemID)
{
    PROFILE_SCOPE("Bullet", "NewRayIntersectPlanet");
    const bool blocked = CollectPlanetsOfListAndTarget(ray, target, source, solarSystemID)
                             ? SortedFirstHitOtherThan(target, ray) != nullptr
                             : PlanetWalkBlocked(ray, target, source, solarSystemID);
#ifndef NDEBUG
    if (PlanetWalkBlocked(ray, target, source, solarSystemID) != blocked)
        ReportDifference("IsLineOfFireBlockedByPlanet", ray);
#endif
    return blocked;
}

bool cBulletEntity::IsLineOfFireSurelyBlockedBy(const line3& ray, cSpaceEntity& blocker, const cSpaceEntity* target,
                                                const cSpaceEntity* source, int solarSystemID)
{
    // Only a live ship of a group, not the target, and never where a planet's pod may stand for a satellite target.
    auto* ship = KindCast<cShip>(&blocker);
    if (!ship || !target || ship == target || KindCast<cSatelliteEntity>(target))
        return false;
    const cGroup* group = ship->GetGroup();
    if (!group || group->GetSolarSystemID() != solarSystemID || group->m_Hidden)
        return false;
    const cGroup* targetGroup = GroupOfTarget(target);
    float key = 0;
    if (group != targetGroup && (ship == source || !PassesSphereTest(*group, ray, key)))
        return false;
    if (!PassesSphereTest(*ship, ray, key) || !ship->IsAlive())
        return false;
    // Strictly nearer than the target's centre, so that every order of the sort hands the blocker out first.
    const tVec3<float> targetOffset = CentreOf(*target) - ray.point;
    if (!(key < targetOffset.LengthSq()))
        return false;
    return MeetsAnyPod(*ship, ray);
}
