// What the group controller does when its group arrives and when the entity of its command changes.

#include "COMMON/System/ProfileScope.h"
#include "game/AI/AIGroup.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Special/Diplomat.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/GroupController/PathFinderContext.h"
#include "game/GameLogic/World.h"
#include "game/Script/Script.h"

namespace
{
/// The value that the arrival event carries to the controller.
constexpr int ARRIVAL_VALUE = 2;

bool IsLanding(const cGroup& group)
{
    const cShip* lead = group.GetFirstShip();
    return lead && lead->m_SelfDestroyAndLanding;
}
} // namespace

void cGroupController::EventHandler(int value)
{
    if (value == ARRIVAL_VALUE)
        CompleteArrival();
}

void cGroupController::CompleteArrival()
{
    cShip* lead = m_Group->GetFirstShip();
    switch (m_CommandMode)
    {
    case JUMP:
        if (auto* node = KindCast<cJumpNode>(m_TargetEntity))
            node->StartJump(*m_Group);
        OrderCommand(STOP);
        break;
    case COLONISATION:
    {
        auto* planet = KindCast<cPlanet>(m_TargetEntity);
        if (!planet || planet->GetOwner() != cEmpire::GetOwnerlessEmpire())
        {
            OrderCommand(STOP);
            break;
        }
        if (!lead || IsLanding(*m_Group))
            break;
        if (m_Group->m_Hero)
            m_Group->m_Hero->Unassign(false);
        planet->Colonise(m_Group->GetOwner(), m_Group->m_NumberOfTransportedPersons);
        if (cEmpire* owner = lead->GetOwner())
            owner->GetStatistics().m_PlanetsColonised += 1;
        lead->LandOnPlanet(*planet);
        break;
    }
    case POPULATION_TRANSPORT:
    {
        // People land only on a planet that is still their owner's; one that changed hands in flight stops them.
        auto* planet = KindCast<cPlanet>(m_TargetEntity);
        if (!planet || planet->GetOwner() != m_Group->GetOwner())
        {
            ExecuteCommand(STOP);
            break;
        }
        if (!lead || IsLanding(*m_Group))
            break;
        lead->LandOnPlanet(*planet);
        planet->AddPopulation(m_Group->m_NumberOfTransportedPersons);
        break;
    }
    case MINING_STATION_DEPLOY:
        if (const auto* asteroid = KindCast<cMineableAsteroid>(m_TargetEntity);
            asteroid && m_Group->m_MineBase && !m_Group->m_Deployed && !asteroid->m_Occupied)
            m_Group->SetDeployedNear(m_TargetEntity);
        ExecuteCommand(STOP);
        break;
    case MILITARY_BASE_DEPLOY:
        // A military base deploys where it arrived, at its planet. Every machine runs this, so it deploys locally
        // instead of sending the message that the player's button sends.
        if (KindCast<cPlanet>(m_TargetEntity) && !m_Group->m_MineBase && !m_Group->m_Deployed)
            m_Group->DeployHere();
        else
            ExecuteCommand(STOP);
        break;
    case INHIBITE_JUMP_NODE:
        if (KindCast<cJumpNode>(m_TargetEntity))
            m_Group->SetDeployedNear(m_TargetEntity);
        ExecuteCommand(STOP);
        break;
    case JUMP_NODE_APPROACH:
        if (auto* node = KindCast<cJumpNode>(m_TargetEntity))
            m_Group->StartDeployMinesAt(node);
        ExecuteCommand(STOP);
        break;
    case DIPLOMATIC_MISSION:
        if (auto* diplomat = KindCast<cDiplomat>(lead); diplomat && m_TargetEntity)
        {
            diplomat->m_Target.Set(m_TargetEntity);
            diplomat->OnArrival();
        }
        break;
    default:
        break;
    }
}

void cGroupController::OnTargetLost(cEntity* entity)
{
    const auto* target = KindCast<cSpaceEntity>(entity);
    const cAIGroup* ai = m_Group->GetAI();
    const auto* group = KindCast<cGroup>(entity);
    const bool stillValid = target && target->IsAlive() && (!group || group->GetShipCount() > 0) &&
                            (target->IsVisibleTo(m_Group->GetOwner()) || (ai && ai->m_InStoryAIMode)) &&
                            target->GetSolarSystemID() == m_Group->GetSolarSystemID() &&
                            target->GetOwner() != m_Group->GetOwner();
    if (stillValid)
        return;

    ClearTargetEntity();
    if (m_CommandMode == ATTACK)
        SetTargetEntity(GetAttackTarget(entity));
    if (!m_TargetEntity)
        ExecuteCommand(STOP);
    if (cAIGroup* record = m_Group->GetAI())
        record->m_InStoryAIMode = false;
}

bool cGroupController::PathFinder()
{
    PROFILE_SCOPE("Entity", "PathFinder");
    if (m_CommandMode == STOP || !m_Group->m_MoveCapable)
        return true;
    cPathFinderContext context(*m_Group, *this);
    const bool arrived = context.Solve();
    if (!arrived)
        return false;

    if (m_CommandMode == MOVE)
        ExecuteCommand(STOP);
    // A handler of the arrival may end the group, and this controller with it.
    if (!m_Group->GetEvents().Fire(ENTITY_EVENT_ARRIVED))
        return true;
    m_Group->GetEvents().Purge();
    if (cWorld* world = cWorld::GetIfExists(); world && world->GetMainScript())
        world->GetMainScript()->OnDestinationReached(m_Group->GetStringID());
    if (m_CommandMode == DIPLOMATIC_MISSION)
        ExecuteCommand(STOP);
    return true;
}
