#include "game/AI/AIEmpire.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerKinds.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIGroup.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/World.h"

#include <algorithm>

namespace
{
constexpr int RANDOM_CHANNEL_EMPIRE = 20;

/// Draws of Random(channel, 0, 100) below this make peace.
constexpr int PEACE_BELOW = 2;
/// Seconds by which the waits before the first attack shrink at each slow tick.
constexpr int WAIT_STEP = 5;
/// A lone ship in battle with fewer hit points than this is scrapped for its worth.
constexpr float DOOMED_HIT_POINTS = 5.0f;

void WriteGateLine(const char* format, const cEmpire& empire)
{
    AILog.Write(format, empire.m_StringID, empire.IsComputerPlayer() ? 1 : 0, empire.m_AIControlOn ? 1 : 0,
                cGameDataHolder::Get().m_AIControllOff ? 1 : 0);
}
} // namespace

uint32_t cAIEmpire::Refresh()
{
    PROFILE_SCOPE("AI", "Empire_Refresh");
    WriteGateLine("AI refresh: %s  AIControlled: %d  AIControlOn: %d  AIControllOff: %d", *m_OwnerEmpire);
    if (!IsActive())
        return TIMER_KEEP;
    CountDownWaits();
    CountUnits(nullptr);
    PlanetSettings();
    return TIMER_KEEP;
}

void cAIEmpire::CountDownWaits()
{
    for (int* wait : {&m_AIWaitTimeBeforeFirstAttackWatchful, &m_AIWaitTimeBeforeFirstAttackNormal,
                      &m_AIWaitTimeBeforeFirstAttackKamikaze, &m_AIWaitTimeBeforeFirstAttack})
        if (*wait > 0)
            *wait = std::max(0, *wait - WAIT_STEP);
}

uint32_t cAIEmpire::RareRefresh()
{
    if (!IsActive())
        return TIMER_KEEP;
    PROFILE_SCOPE("AI", "Empire_RareRefresh");
    if (m_EnableDiplomatic)
        ConductDiplomacy();
    ScrapDoomedLoneShips();
    DisbandEmptyFleets();
    CreateFleets();
    FleetSettings();
    return TIMER_KEEP;
}

uint32_t cAIEmpire::ResearchRefresh()
{
    WriteGateLine("AI Researchrefresh: %s  AIControlled: %d  AIControlOn: %d  AIControllOff: %d", *m_OwnerEmpire);
    if (!IsActive())
        return TIMER_KEEP;
    PROFILE_SCOPE("AI", "Empire_ResearchRefresh");
    AssignNewHeroes();
    ResearchSettings();
    return TIMER_KEEP;
}

void cAIEmpire::ConductDiplomacy()
{
    const cWorld* world = cWorld::GetIfExists();
    if (!world)
        return;
    cEmpire& own = *m_OwnerEmpire;
    for (cEmpire* other : world->m_Empires)
    {
        if (!other || other == &own)
            continue;
        const int relation = other->GetRelation(own);
        if (other->IsComputerPlayer())
        {
            if (relation == RELATION_NEUTRAL)
                own.SetWantedRelation(*other, RELATION_ALLIANCE, false);
            else if (relation == RELATION_WAR && other != m_KillEmpire &&
                     other->GetWantedRelation(own) == RELATION_NEUTRAL &&
                     Random(RANDOM_CHANNEL_EMPIRE, 0, 100) < PEACE_BELOW)
                own.SetWantedRelation(*other, RELATION_NEUTRAL, false);
        }
        else if (other->IsHumanPlayer())
        {
            if (relation == RELATION_NEUTRAL)
            {
                if (other->GetWantedRelation(own) == RELATION_ALLIANCE)
                    own.SetWantedRelation(*other, RELATION_ALLIANCE, true);
            }
            else if (relation == RELATION_WAR && other != m_KillEmpire)
            {
                if (other->GetWantedRelation(own) == RELATION_NEUTRAL &&
                    Random(RANDOM_CHANNEL_EMPIRE, 0, 100) < PEACE_BELOW)
                    own.SetWantedRelation(*other, RELATION_NEUTRAL, true);
                if (other->GetWantedRelation(own) == RELATION_ALLIANCE &&
                    Random(RANDOM_CHANNEL_EMPIRE, 0, 100) < PEACE_BELOW)
                    own.SetWantedRelation(*other, RELATION_NEUTRAL, true);
            }
        }
    }
}

void cAIEmpire::ScrapDoomedLoneShips()
{
    std::vector<int> ids;
    for (const cGroup* group : cAIManager::Get().GetGroupsOfEmpire(*m_OwnerEmpire))
        ids.push_back(group->GetID());
    for (auto id = ids.rbegin(); id != ids.rend(); ++id)
    {
        cGroup* group = FindProductByID<cGroup>(*id);
        const cAIGroup* ai = group ? group->GetAI() : nullptr;
        if (!ai || !group->IsInBattle() || group->GetShipCount() != 1 || group->GetHP() >= DOOMED_HIT_POINTS ||
            !ai->m_Fleet || group->m_Invulnerable || group->m_JumpNodeInhibitor || group->m_JumpNodeSignaller)
            continue;
        ScrapGroup(*group, "AddMoney --- cAIEmpire::RareRefresh");
    }
}

void cAIEmpire::OnEntityDeath(cRoot* group)
{
    CountUnits(KindCast<cGroup>(group));
}

void cAIEmpire::OnProductionFinished(cRoot* /*product*/)
{
    ResumeRefillingGroups();
    CountUnits(nullptr);
    CreateFleets();
    FleetSettings();
}

void cAIEmpire::OnGuardedEntityDeath()
{
    SetGuardedEntity(nullptr);
    FleetSettings();
}

void cAIEmpire::ResumeRefillingGroups()
{
    std::vector<cGroup*> groups = cAIManager::Get().GetGroupsOfEmpire(*m_OwnerEmpire);
    for (auto entry = groups.rbegin(); entry != groups.rend(); ++entry)
    {
        cGroup* group = *entry;
        cAIGroup* ai = group->GetAI();
        if (!ai || group->m_ProductionTarget || ai->m_Mode != AI_MODE_REFILL)
            continue;
        ResumeFromRefill(*group);
    }
}

void cAIEmpire::ResumeFromRefill(cGroup& group)
{
    cAIGroup& ai = *group.GetAI();
    const int difficulty = cGameDataHolder::Get().m_Difficulty;
    ai.SetAttackMode(AttackModeAggressive);
    ai.SetMode(ai.m_OrigMode);
    group.m_AttackTargetType = difficulty == 0 ? 2 : difficulty == 1 ? 1 : 0;
}
