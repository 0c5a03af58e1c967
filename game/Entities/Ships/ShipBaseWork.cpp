#include "COMMON/Factory/Products.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/System/Logs.h"
#include "game/AI/AIGroup.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/GroupWorld.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Space/Objects/Wreckage.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/DroneController.h"
#include "game/GameLogic/GameUI.h"

#include <cmath>

namespace
{
constexpr int MONEY_SOURCE_RECYCLING = 2;
constexpr int DRONES_PER_TARGET = 5;

/// Ships whose missing hit points are below this are not worth a repair.
constexpr float REPAIR_THRESHOLD = 0.01f;

/// The wreck of a battleship holds twice the research.
constexpr int DOUBLE_RESEARCH_CLASS = 4;

void ChangeInhibition(cSpaceEntity* entity, int change)
{
    auto* node = KindCast<cJumpNode>(entity);
    if (!node)
        return;
    node->m_InhibitedCounter += change;
    if (cJumpNode* other = node->GetOtherNode())
        other->m_InhibitedCounter = node->m_InhibitedCounter;
}
} // namespace

void cShip::SetDeployedNear(cSpaceEntity* entity)
{
    if (cSpaceEntity* old = m_DeployedNear.Get())
    {
        m_DeployedNear.Clear();
        if (auto* asteroid = KindCast<cMineableAsteroid>(old))
            asteroid->m_Occupied = false;
        SetDeployed(false);
        if (IsJumpNodeInhibitor())
            ChangeInhibition(old, -1);
    }
    m_DeployedNear.Set(entity);
    if (IsMineBase())
    {
        if (entity)
            StartMiningEffect(*entity);
        else
            StopMiningEffect();
    }
    if (entity)
    {
        if (auto* asteroid = KindCast<cMineableAsteroid>(entity))
            asteroid->m_Occupied = true;
        SetDeployed(true);
        if (IsJumpNodeInhibitor())
            ChangeInhibition(entity, +1);
    }
    if (m_Group)
        m_Group->UpdateCapabilities();
}

void cShip::DeployedNearDeath()
{
    // The entity fires this as it is destroyed; the ship still leaves it as it would leave any other.
    SetDeployedNear(nullptr);
}

void cShip::LandOnPlanet(cPlanet& planet)
{
    const tVec3<float> target = planet.GetPosition();
    const float distance = Distance(GetPosition(), target);
    const float radius = planet.m_Diameter / 2;
    m_LandingStartDistance = distance - radius;
    m_LandingPlanetPos = target;
    m_LandingPlanetSize = radius;
    m_SelfDestroyAndLanding = true;
    SetTargetPosition(target);
    // A landed ship is not lost. Its removal counts nothing rather than taking a loss back here: the record may
    // freeze at the end of the level while the ship is still on its way down, and a loss taken back would stay.
    m_LossWaived = true;
}

void cShip::EndTripAt(cSpaceEntity* target)
{
    if (auto* node = KindCast<cJumpNode>(target))
    {
        if (m_Group)
            node->StartJump(*m_Group);
        return;
    }
    auto* planet = KindCast<cPlanet>(target);
    if (!planet || !m_ForceSelfDestroyAndLanding)
        return;
    if (m_Group && m_Group->m_Hero)
        m_Group->m_Hero->Unassign(false);
    LandOnPlanet(*planet);
}

void cShip::RepairNearbyShips(float dt)
{
    cDroneController* drones = GetDroneController();
    if (!drones || !IsActiveRepairBase() || !m_Owner)
        return;
    cShip* best = nullptr;
    if (m_Group && !m_Group->IsInCombat())
    {
        const float reach = m_Group->GetRadarRange();
        const float reachSq = reach * reach;
        float bestRatio = 100000000.0f;
        const tVec3<float> here = GetPosition();
        for (cShip& candidate : AllProducts<cShip>())
        {
            if (!candidate.IsAlive() || !candidate.IsRepairable() ||
                candidate.GetSolarSystemID() != GetSolarSystemID() || !candidate.m_Owner ||
                m_Owner->GetRelation(*candidate.m_Owner) != RELATION_ALLIANCE ||
                candidate.GetMaxHP() - candidate.GetHP() <= REPAIR_THRESHOLD ||
                DistanceSq(here, candidate.GetPosition()) > reachSq || !candidate.m_Group)
                continue;
            const float ratio = candidate.GetHP() / candidate.GetMaxHP();
            if (ratio < bestRatio)
            {
                best = &candidate;
                bestRatio = ratio;
            }
        }
    }
    drones->RecallAll();
    if (!best)
    {
        SetLastRepairedGroup(nullptr);
        return;
    }
    cGroup* repaired = best->m_Group;
    const float factor = 1 + m_Group->GetModifier(MODIFIER_REPAIR_RATE) * 0.01f;
    for (cShip* member : std::vector<cShip*>(repaired->GetMembers()))
    {
        member->RepairHP(member->GetMaxHP() * Type().m_RepairRate * factor * dt, -1);
        drones->AssignDronesToTarget(member, DRONES_PER_TARGET);
    }
    SetLastRepairedGroup(repaired);
}

void cShip::RecycleOther(float dt)
{
    cDroneController* drones = GetDroneController();
    if (!drones || !IsWreckageBase() || !m_Owner)
        return;
    const float reachSq = Type().m_ResCollectDistance * Type().m_ResCollectDistance;
    m_UnderRecycling = false;
    if (m_MoveMode || !m_Group || m_Group->IsInCombat())
    {
        drones->RecallAll();
        return;
    }
    cWreckage* wreck = nullptr;
    const tVec3<float> here = GetPosition();
    for (cWreckage& candidate : AllProducts<cWreckage>())
        if (candidate.IsAlive() && candidate.GetSolarSystemID() == GetSolarSystemID() && candidate.GetHP() >= 0 &&
            DistanceSq(here, candidate.GetPosition()) <= reachSq)
        {
            wreck = &candidate;
            break;
        }
    if (!wreck)
    {
        drones->RecallAll();
        return;
    }
    const float money = dt * Type().m_ResCollectRate;
    int research = FloatToInt(m_Owner->GetTechLevel() * wreck->m_RP);
    if (const cBaseShip* shipType = wreck->GetShipType(); shipType && shipType->m_ClassSize == DOUBLE_RESEARCH_CLASS)
        research *= 2;
    const int wreckID = wreck->GetID();
    wreck->DamageHP1(money, nullptr);
    wreck = FindProductByID<cWreckage>(wreckID);
    if (wreck)
        wreck->m_LivingTime += 1;
    MultiLog.Write("AddMoney --- cShip::RecycleOther");
    m_Owner->AddMoney(money, MONEY_SOURCE_RECYCLING, true);
    m_NewIncome += money;
    if (!wreck || !wreck->IsAlive())
    {
        m_Owner->AddResearchPoints(static_cast<float>(research));
        if (m_Owner == OwnEmpire())
            GameUI().ShowGeneralTextWith("#iGAMESTUFF_040#", {CStringFormat("%u", static_cast<unsigned>(research))});
    }
    m_UnderRecycling = true;
    if (wreck)
        drones->AssignDronesToTarget(wreck, DRONES_PER_TARGET);
}

void cShip::StartScenarioLinks()
{
    if (IsActiveRepairBase() && !GetDroneController())
        WarningLog.Write("Warning at line: %d\nIn file: %s\n\n\n%s", __LINE__, "Entities\\Ship",
                         "No drone controller definied in base " + GetBase()->GetTypeName());
    if (IsWreckageBase() && !GetDroneController())
        WarningLog.Write("Warning at line: %d\nIn file: %s\n\n\n%s", __LINE__, "Entities\\Ship",
                         "No drone controller definied in base " + GetBase()->GetTypeName());
    if (!m_DeployedTo.IsEmpty())
    {
        cMineableAsteroid* asteroid = nullptr;
        for (cMineableAsteroid& candidate : ProductsNamed<cMineableAsteroid>(m_DeployedTo))
            if (candidate.IsAlive())
            {
                asteroid = &candidate;
                break;
            }
        // The link follows the asteroid's death, but changes neither the asteroid nor the ship's deployed state.
        m_DeployedNear.Set(asteroid);
    }
    if (m_Group && m_Group->GetAI())
    {
        const float guard = !IsMilitaryBase() || !m_Deployed ? m_Group->GetRadarRange() : std::sqrt(m_MaxWeaponReachSq);
        cAIGroup& ai = *m_Group->GetAI();
        if (ai.m_GuardedDistance < guard)
            ai.m_GuardedDistance = guard;
    }
}
