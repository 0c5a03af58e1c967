#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Mat4x4.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/GroupWorld.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/Drone.h"
#include "game/EntityAssistantClasses/DroneController.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/ViewModes.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace
{
/// The channel from which mine positions are drawn.
constexpr int MINE_CHANNEL = 11;

/// Seconds between two mines of a laying group.
constexpr float MINE_INTERVAL = 5.0f;

/// The running minima start far beyond any distance in a solar system.
constexpr float FAR_AWAY_SQ = 1e20f;

/// An undeployed probe or military base neither sees nor counts as an enemy in sight, unless its type says so.
bool PassesProbeRule(const cGroup& group)
{
    if (!(group.m_Probe || group.m_MilitaryBase) || group.m_Deployed)
        return true;
    const cShip* first = group.GetFirstShip();
    return first && first->IsRadarRangeForceVisible();
}

void SeeAllies(std::vector<uint8_t>& sees, const cEmpire* owner)
{
    if (!owner)
        return;
    for (int ally : owner->m_AlliesArray)
        if (ally >= 0 && ally < static_cast<int>(sees.size()))
            sees[ally] = 1;
}

/// Whether SeeAllies would mark nothing that is not marked yet.
bool SeesAllAllies(const std::vector<uint8_t>& sees, const cEmpire* owner)
{
    if (!owner)
        return true;
    for (int ally : owner->m_AlliesArray)
        if (ally >= 0 && ally < static_cast<int>(sees.size()) && !sees[ally])
            return false;
    return true;
}

/// The subscriptions that a group's enemies held at its last sight tick, for those that it lists again to take over.
/// Of the entries of one identifier the first stands for it. The tick lists the groups of the solar system in the same
/// order each time, so an enemy that stays is mostly the one after the last taken; any other is found in the entries
/// sorted by identifier, which are sorted only then. Each group is asked for once.
class cKeptSubscriptions
{
public:
    void Reserve(size_t count) { m_Kept.reserve(count); }
    void Add(int id, cEvent* subscription) { m_Kept.emplace_back(id, subscription); }

    /// The group's subscription, which then no longer stands here; null if it has none.
    cEvent* Take(int id)
    {
        // The entries before the next one were taken in turn, each for another group, so an entry of this group there
        // is its first.
        if (m_Next < m_Kept.size() && m_Kept[m_Next].first == id)
        {
#ifndef NDEBUG
            // The checked build looks it up among the sorted entries as well.
            if (FindFirst(id) != &m_Kept[m_Next])
            {
                std::fprintf(stderr, "Group %x: an enemy's kept subscription is not the first of its own\n", id);
                std::abort();
            }
#endif
            return std::exchange(m_Kept[m_Next++].second, nullptr);
        }
        std::pair<int, cEvent*>* found = FindFirst(id);
        return found ? std::exchange(found->second, nullptr) : nullptr;
    }

    /// Marks the subscriptions that no group took as removed.
    void RemoveUntaken()
    {
        if (std::ranges::none_of(m_Kept, [](const std::pair<int, cEvent*>& entry) { return entry.second; }))
            return;
        Sort();
        for (size_t index : m_ByID)
            if (cEvent* subscription = m_Kept[index].second)
                subscription->m_Removed = true;
    }

private:
    /// The first entry of the identifier, or null.
    std::pair<int, cEvent*>* FindFirst(int id)
    {
        Sort();
        const auto found = std::ranges::lower_bound(m_ByID, id, {}, [&](size_t index) { return m_Kept[index].first; });
        return found != m_ByID.end() && m_Kept[*found].first == id ? &m_Kept[*found] : nullptr;
    }

    void Sort()
    {
        if (m_Sorted)
            return;
        m_Sorted = true;
        for (size_t index = 0; index < m_Kept.size(); ++index)
            m_ByID.push_back(index);
        const auto idAt = [&](size_t index) { return m_Kept[index].first; };
        std::ranges::stable_sort(m_ByID, {}, idAt);
        const auto repeats = std::ranges::unique(m_ByID, {}, idAt);
        m_ByID.erase(repeats.begin(), repeats.end());
    }

    std::vector<std::pair<int, cEvent*>> m_Kept; ///< As the last tick listed them.
    std::vector<size_t> m_ByID;                  ///< The first entry of each identifier, once sorted.
    bool m_Sorted = false;
    size_t m_Next = 0;
};

/// The groups of the solar system in the holder's order, in a list that every sight tick fills anew, so that none
/// allocates once it is long enough. Nothing that the tick does with the list makes or ends a group.
const std::vector<cGroup*>& GroupsOfSystem(int solarSystemID)
{
    static std::vector<cGroup*> groups;
    groups.clear();
    if (solarSystemID != -1)
        for (cGroup& group : AllProducts<cGroup>())
            if (group.GetSolarSystemID() == solarSystemID)
                groups.push_back(&group);
    return groups;
}
} // namespace

uint32_t cGroup::RareRefresh()
{
    if (!IsAlive())
        return 0;
    PROFILE_SCOPE("Entity", "Group_RareRefresh");
    const float dt = GameTimerServer().GetFrameTime();
    // The subscriptions that other groups dropped from their enemy lists since the last tick go now, once for all.
    GetEvents().Purge();
    UpdateRankFromXP();
    if (m_DeployMinesMode)
        LayMines(dt);
    if (!m_Members.empty() && !ViewModes().m_EditorShown)
        UpdateSight();
    m_InBattleTime = std::max(m_InBattleTime - dt, 0.0f);
    m_InBattleTimeWithoutFieldDamage = std::max(m_InBattleTimeWithoutFieldDamage - dt, 0.0f);
    return 0;
}

void cGroup::LayMines(float dt)
{
    m_DeployMinesTime -= dt;
    if (m_DeployMinesTime > 0)
        return;
    m_DeployMinesTime = MINE_INTERVAL;
    for (cShip* ship : std::vector<cShip*>(m_Members))
    {
        cDroneController* drones = ship->GetDroneController();
        const cSpaceEntity* anchor = ship;
        if (const auto* node = drones ? KindCast<cJumpNode>(drones->m_TargetJumpNode) : nullptr; node && node->m_Active)
            if (const cJumpNode* other = node->GetOtherNode(); other && other->m_Active)
                anchor = other;
        const mat4x4 rotation = Mat4x4FromQuat(anchor->GetRotation());
        tVec3<float> point = anchor->GetPosition() + rotation.Row(0) * m_CachedSize;
        if (!drones || drones->GetActiveDroneCount() >= drones->GetMaxDroneCount())
            continue;
        const int range = FloatToInt(ship->Type().m_MineDeployRange);
        point.z += static_cast<float>(Random(MINE_CHANNEL, -range, range));
        point.y += static_cast<float>(Random(MINE_CHANNEL, -range, range));
        point.x += static_cast<float>(Random(MINE_CHANNEL, -range, range));
        drones->SendDroneToPosition(point);
    }
}

void cGroup::UpdateSight()
{
    const cGameParameters& parameters = cGameParameters::Get();
    const std::vector<cEmpire*>& empires = WorldEmpires();
    if (m_Hidden)
    {
        for (cEmpire* empire : empires)
            SetVisibleTo(empire, false);
        m_SpeedBoostMultiplier = parameters.SpeedBoostMinMultiplier;
        return;
    }
    // The list is rebuilt from nothing, but an enemy that stays keeps its subscription: dropping and adding it again
    // for every pair of groups at every tick would cost an allocation each.
    cKeptSubscriptions kept;
    kept.Reserve(m_EnemyInRadarRangeArray.size());
    for (cEnemy& entry : m_EnemyInRadarRangeArray)
        if (entry.m_Group && entry.m_Subscription && !entry.m_Subscription->m_Removed)
            kept.Add(entry.m_Group->GetID(), entry.m_Subscription);
        else
            Unsubscribe(entry);
    m_EnemyInRadarRangeArray.clear();
    std::vector<uint8_t> sees(empires.size(), 0);
    for (size_t i = 0; i < empires.size(); ++i)
        sees[i] = empires[i] == m_Owner || HasShipWith(empires[i]) || m_Signed || m_ForceVisible;
    SeeAllies(sees, m_Owner);
    if (IsDebugAllView() && IsSinglePlayer())
        if (const cEmpire* own = OwnEmpire(); own && own->m_EmpireID >= 0 && own->m_EmpireID < int(sees.size()))
            sees[own->m_EmpireID] = 1;
    if (m_Discoverable)
        for (size_t i = 0; i < empires.size(); ++i)
            sees[i] = sees[i] || IsSeenBy(empires[i]);
    cSolarSystem* system = GetSolarSystem();
    if (!m_Sneak && system)
        for (size_t i = 0; i < empires.size(); ++i)
            sees[i] = sees[i] || (m_Owner && system->CanSeeEmpire(*empires[i], *m_Owner));

    float nearestEnemy = FAR_AWAY_SQ;
    float nearestPlanet = FAR_AWAY_SQ;
    if (!system || !system->m_HideRadarRange)
    {
        const tVec3<float> here = GetPosition();
        const std::vector<cGroup*>& groups = GroupsOfSystem(GetSolarSystemID());
        for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        {
            cGroup* other = *it;
            if (other->m_Members.empty() || other->m_Hidden)
                continue;
            const float distanceSq = DistanceSq(here, other->GetPosition());
            const bool atWar = m_Owner && other->m_Owner && other->m_Owner->GetRelation(*m_Owner) == RELATION_WAR;
            if (other != this && other->m_AttackableByAI && atWar && (!other->m_Sneak || other->HasShipWith(m_Owner)) &&
                PassesProbeRule(*other))
            {
                cEvent* subscription = kept.Take(other->GetID());
                if (!subscription)
                    subscription = &other->GetEvents().Add(
                        cEvent::Make<&cGroup::OnExistsEnemyInRadarrangeDeath>(ENTITY_EVENT_CHANGED, this, other));
                m_EnemyInRadarRangeArray.push_back({other, distanceSq, subscription});
            }
            if (atWar && distanceSq < nearestEnemy)
                nearestEnemy = distanceSq;
            // The group's radar can only tell empires that do not see this one yet.
            if (!m_Sneak && !SeesAllAllies(sees, other->m_Owner))
            {
                const float radar = other->GetRadarRange();
                if (distanceSq <= radar * radar && PassesProbeRule(*other))
                    SeeAllies(sees, other->m_Owner);
            }
        }
        const std::vector<cPlanet*>& planets = cAIManager::Get().GetPlanetsOfSystem(GetSolarSystemID());
        for (auto it = planets.rbegin(); it != planets.rend(); ++it)
        {
            const cPlanet* planet = *it;
            const float distanceSq = DistanceSq(here, planet->GetPosition());
            const float radar = planet->GetRadarRange() + planet->GetRadius();
            if (distanceSq < radar * radar && !m_Sneak)
                SeeAllies(sees, planet->GetOwner());
            nearestPlanet = std::min(nearestPlanet, distanceSq);
        }
    }
    kept.RemoveUntaken();
    for (size_t i = 0; i < empires.size(); ++i)
        SetVisibleTo(empires[i], sees[i] != 0);
    UpdateSpeedBoost(nearestPlanet, nearestEnemy);
}

void cGroup::UpdateSpeedBoost(float nearestPlanetSq, float nearestEnemySq)
{
    const cGameParameters& parameters = cGameParameters::Get();
    const float distance = std::min(std::sqrt(nearestPlanetSq), std::sqrt(nearestEnemySq));
    if (distance < parameters.SpeedBoostMinDist)
        m_SpeedBoostMultiplier = parameters.SpeedBoostMinMultiplier;
    else if (distance > parameters.SpeedBoostMaxDist)
        m_SpeedBoostMultiplier = parameters.SpeedBoostMaxMultiplier;
    else
    {
        // Rules whose two distances are one leave no way to blend: at that distance the boost has not begun. The
        // blend keeps its order of operations, so that a game plays to the same state as before.
        const float width = parameters.SpeedBoostMaxDist - parameters.SpeedBoostMinDist;
        m_SpeedBoostMultiplier = parameters.SpeedBoostMinMultiplier;
        if (width > 0)
            m_SpeedBoostMultiplier += (parameters.SpeedBoostMaxMultiplier - parameters.SpeedBoostMinMultiplier) *
                                      (distance - parameters.SpeedBoostMinDist) / width;
    }
}

uint32_t cGroup::Refresh1()
{
    PROFILE_SCOPE("Entity", "Group_Refresh1");
    RecalculateModifiers();
    return 0;
}

uint32_t cGroup::SizeRefresh()
{
    if (!IsAlive())
        return 0;
    PROFILE_SCOPE("Entity", "Group_SizeRefresh");
    RecalculateSize();
    return 0;
}

uint32_t cGroup::GFXRefresh()
{
    if (!IsAlive())
        return 0;
    PROFILE_SCOPE("Entity", "Group_GFXRefresh");
    m_DisplayTimer += AnimTimerServer().GetFrameTime();
    return 0;
}

uint32_t cGroup::GFXRefreshFast()
{
    if (!IsAlive())
        return 0;
    PROFILE_SCOPE("Entity", "Group_GFXRefreshFast");
    constexpr float SHOWN = 64.0f;
    constexpr float SHOWN_AFTER_SELECTION = 2.0f;
    constexpr float FADE_PER_SECOND = 128.0f;
    const float dt = AnimTimerServer().GetFrameTime();
    m_FadeTarget = ViewModes().IsHighlighting() || m_DisplayTimer < SHOWN_AFTER_SELECTION ? SHOWN : 0.0f;
    if (m_FadeValue > m_FadeTarget)
        m_FadeValue = std::max(m_FadeValue - FADE_PER_SECOND * dt, m_FadeTarget);
    if (m_FadeValue < m_FadeTarget)
        m_FadeValue = std::min(m_FadeValue + FADE_PER_SECOND * dt, m_FadeTarget);
    return 0;
}

void cGroup::SetVisibleTo(const cEmpire* empire, bool visible)
{
    if (!empire || empire->m_EmpireID < 0)
        return;
    const bool value = !m_Hidden && visible;
    const size_t index = static_cast<size_t>(empire->m_EmpireID);
    if (index >= m_VisibleArray.size())
        m_VisibleArray.resize(index + 1, 0);
    if ((m_VisibleArray[index] != 0) == value)
        return;
    m_VisibleArray[index] = value ? 1 : 0;
    for (cShip* ship : std::vector<cShip*>(m_Members))
        ship->SetVisibleTo(empire, value);
    if (m_HighlightOn && !value && empire == OwnEmpire())
        GameUI().DropFromSelection(*this);
    if (!value)
        FireChanged(empire->m_EmpireID);
}

void cGroup::OnExistsEnemyInRadarrangeDeath(cGroup* enemy)
{
    RemoveEnemy(enemy);
}

void cGroup::Unsubscribe(cEnemy& entry)
{
    if (!entry.m_Group)
        return;
    if (entry.m_Subscription)
    {
        entry.m_Subscription->m_Removed = true;
        return;
    }
    // An entry of a loaded game that has not started knows only its group: its subscription came back with the
    // enemy's record.
    const cEventFunction handler = cEventFunction::Of<&cGroup::OnExistsEnemyInRadarrangeDeath>();
    for (const std::unique_ptr<cEvent>& event : entry.m_Group->GetEvents().GetEvents())
        if (event->m_ID == ENTITY_EVENT_CHANGED && !event->m_Removed && event->Calls(this, handler))
            event->m_Removed = true;
}

void cGroup::RemoveEnemy(cGroup* enemy)
{
    for (size_t i = m_EnemyInRadarRangeArray.size(); i-- > 0;)
    {
        if (m_EnemyInRadarRangeArray[i].m_Group != enemy)
            continue;
        Unsubscribe(m_EnemyInRadarRangeArray[i]);
        if (enemy)
            enemy->GetEvents().Purge();
        m_EnemyInRadarRangeArray[i] = m_EnemyInRadarRangeArray.back();
        m_EnemyInRadarRangeArray.pop_back();
        return;
    }
}

void cGroup::ClearEnemies()
{
    // The subscriptions are only marked: each enemy purges its own holder at its next slow tick. Purging here would
    // walk every enemy's holder for every group that clears its list, at a cost that grows with the cube of the
    // groups in a solar system.
    for (size_t i = m_EnemyInRadarRangeArray.size(); i-- > 0;)
        Unsubscribe(m_EnemyInRadarRangeArray[i]);
    m_EnemyInRadarRangeArray.clear();
}

bool cGroup::IsEnemyNear(const cGroup* enemy, float maxDistanceSq) const
{
    for (size_t i = m_EnemyInRadarRangeArray.size(); i-- > 0;)
        if (m_EnemyInRadarRangeArray[i].m_Group == enemy &&
            (m_EnemyInRadarRangeArray[i].m_DistanceSq <= maxDistanceSq || enemy->m_Signed))
            return true;
    return false;
}
