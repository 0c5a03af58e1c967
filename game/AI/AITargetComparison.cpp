#include "game/AI/AIManager.h"

#include "COMMON/Math/Scalar.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIGroup.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/GameDataHolder.h"

namespace
{
constexpr int COMPARISON_CHANNEL = 15;
constexpr int COMPARISON_SUCCESS_BELOW = 33;
constexpr float LOW_MORALE = 20;
constexpr float WEAK_BASE_PERCENT = 30;
constexpr int DIFFICULTY_EASY = 0;

bool Draw()
{
    return Random(COMPARISON_CHANNEL, 0, 100) < COMPARISON_SUCCESS_BELOW;
}

/// What the comparison knows of one target.
struct cTarget
{
    explicit cTarget(const cSpaceEntity& entity)
        : m_Entity(entity), m_Group(KindCast<cGroup>(&entity)), m_Planet(KindCast<cPlanet>(&entity))
    {
    }

    int ClassSize() const { return m_Group ? m_Group->m_ClassSize : 0; }
    bool IsBase() const { return m_Group && m_Group->m_MilitaryBase; }
    bool IsDeployedBase() const { return IsBase() && m_Group->m_Deployed; }
    float Morale() const { return m_Planet ? m_Planet->m_Morale : 0; }
    bool IsUnderAttack() const { return m_Planet && m_Planet->IsUnderAttack(); }
    bool Attacks(const cEmpire* side) const
    {
        const cSpaceEntity* target = m_Group ? m_Group->GetController().GetAttackTarget(nullptr) : nullptr;
        return target && target->GetOwner() == side;
    }

    const cSpaceEntity& m_Entity;
    const cGroup* m_Group;
    const cPlanet* m_Planet;
    bool m_Has = false;
    bool m_Armed = false;
    float m_DistanceSq = 0;
};

/// Prefers the smaller or the larger class; an equal class goes to a draw when ties may be broken so.
bool BySize(const cTarget& current, const cTarget& candidate, bool preferSmaller, bool randomTie)
{
    if (candidate.ClassSize() != current.ClassSize())
        return preferSmaller ? candidate.ClassSize() < current.ClassSize()
                             : candidate.ClassSize() > current.ClassSize();
    return randomTie && Draw();
}

bool EasyComparison(const cTarget& b, const cTarget& c, bool preferSmaller, bool randomTie)
{
    if (b.m_Group && c.m_Group)
        return BySize(b, c, preferSmaller, randomTie);
    if (b.m_Planet && c.m_Group)
        return !c.IsDeployedBase();
    if (b.m_Group && c.m_Planet)
        return b.IsDeployedBase();
    return false;
}

/// Two groups, by what each can shoot back with and whether each is within the searcher's reach.
bool CompareGroups(const cTarget& b, const cTarget& c, const cEmpire* side, float reachSq, bool s, bool randomTie)
{
    const auto within = [&](const cTarget& t) { return t.m_DistanceSq < reachSq; };
    const auto beyond = [&](const cTarget& t) { return t.m_DistanceSq > reachSq; };
    bool answer = false;
    if (b.m_Has && c.m_Has && b.m_Armed && c.m_Armed)
    {
        if (within(c) && within(b))
        {
            if (s)
            {
                if (c.ClassSize() < b.ClassSize())
                    answer = b.IsDeployedBase();
                else if (c.ClassSize() == b.ClassSize())
                    answer = b.IsDeployedBase() || Draw();
            }
            else if (c.IsBase())
                answer = !c.IsDeployedBase();
            else
                answer = c.ClassSize() > b.ClassSize() || (c.ClassSize() == b.ClassSize() && randomTie && Draw());
        }
        else if (within(c) && beyond(b))
            answer = s ? b.IsDeployedBase() : !c.IsDeployedBase();
        else
            answer = s && c.Attacks(side);
    }
    else if (b.m_Has && c.m_Has && !b.m_Armed && !c.m_Armed)
        answer = BySize(b, c, s, randomTie);
    else if (b.m_Has && c.m_Has && c.m_Armed)
        answer = (within(c) && !c.IsBase()) || (!s && c.Attacks(side));
    else if (b.m_Has && c.m_Has)
    {
        answer = s ? beyond(b) && b.IsDeployedBase() : beyond(b) || b.IsBase();
        if (!s && b.Attacks(side))
            answer = false;
    }
    else if (!b.m_Has && !c.m_Has)
    {
        if (!s)
            answer = BySize(b, c, false, randomTie);
        else if (c.ClassSize() < b.ClassSize())
            answer = true;
        else if (c.ClassSize() == b.ClassSize())
            answer = within(c) && within(b) ? c.m_Entity.GetHP() < b.m_Entity.GetHP() : within(c);
    }
    else if (c.m_Has)
        answer = (within(c) && !c.IsBase()) || c.Attacks(side);
    else
    {
        answer = s ? beyond(b) : beyond(b) || b.IsBase();
        if (b.Attacks(side))
            answer = false;
    }

    // A deployed base is left for last, and reached first when it is the candidate.
    if (b.IsDeployedBase() && !c.IsBase())
        answer = randomTie && Draw();
    else if (!b.IsBase() && c.IsDeployedBase())
        answer = !randomTie || !Draw();
    return answer;
}

bool ComparePlanets(const cTarget& b, const cTarget& c, bool randomTie)
{
    if (b.Morale() < LOW_MORALE || b.IsUnderAttack())
        return false;
    if (b.m_Has && !c.m_Has)
        return true;
    return randomTie && Draw();
}

bool GroupAfterPlanet(const cTarget& c, const cGroup& searcher, bool searcherCanKill)
{
    bool answer = c.Attacks(searcher.GetOwner());
    if (!c.IsBase() && c.ClassSize() <= searcher.m_ClassSize)
        answer = true;
    else if (c.IsBase() && !c.IsDeployedBase())
        answer = true;
    else if (c.IsDeployedBase() && c.m_Entity.GetHPPercent() < WEAK_BASE_PERCENT)
        answer = true;
    return answer || !searcherCanKill;
}

bool PlanetAfterGroup(const cTarget& b, const cTarget& c, const cGroup& searcher, bool searcherCanKill)
{
    bool answer = c.Morale() < LOW_MORALE || c.IsUnderAttack();
    if (b.Attacks(searcher.GetOwner()))
        answer = false;
    const cAIGroup* ai = b.m_Group->GetAI();
    const auto* fleet = ai ? KindCast<cAIFleet>(ai->m_Fleet) : nullptr;
    if (fleet && fleet->m_PlanetAttacker)
        answer = true;
    if (b.IsDeployedBase() && !c.m_Has)
        answer = true;
    else if (b.IsDeployedBase() && b.m_Entity.GetHPPercent() >= WEAK_BASE_PERCENT)
        answer = true;
    return answer && searcherCanKill;
}
} // namespace

bool cAIManager::AI_IsThisTargetBetter(cGroup& searcher, cSpaceEntity& current, cSpaceEntity& candidate,
                                       bool preferSmaller, bool randomTie)
{
    PROFILE_SCOPE("AI", "AI_IsThisTargetBetter");
    cTarget b(current);
    cTarget c(candidate);
    if (cGameDataHolder::Get().m_Difficulty == DIFFICULTY_EASY)
        return EasyComparison(b, c, preferSmaller, randomTie);

    cAIGroupHolder* holder = GetSystemGroups(searcher.GetSolarSystemID());
    if (holder)
        holder->GetWeaponInfoOf(searcher);
    const bool searcherCanKill = holder && m_Weapons.m_CanKill;
    b.m_Has = AI_GetWeaponInfo(&current, true);
    b.m_Armed = m_Weapons.m_IsArmed;
    c.m_Has = AI_GetWeaponInfo(&candidate, true);
    c.m_Armed = m_Weapons.m_IsArmed;
    const tVec3<float> here = searcher.GetPosition();
    b.m_DistanceSq = DistanceSq(here, current.GetPosition());
    c.m_DistanceSq = DistanceSq(here, candidate.GetPosition());
    const cShip* first = searcher.GetFirstShip();
    const float reachSq = first ? first->m_MaxWeaponReachSq : 0;

    bool answer = false;
    if (b.m_Group && c.m_Group)
        answer = CompareGroups(b, c, searcher.GetOwner(), reachSq, preferSmaller, randomTie);
    else if (b.m_Planet && c.m_Planet)
        answer = ComparePlanets(b, c, randomTie);
    else if (b.m_Planet && c.m_Group)
        answer = GroupAfterPlanet(c, searcher, searcherCanKill);
    else if (b.m_Group && c.m_Planet)
        answer = PlanetAfterGroup(b, c, searcher, searcherCanKill);

    if (holder)
        holder->GetWeaponInfoOf(searcher);
    return answer;
}
