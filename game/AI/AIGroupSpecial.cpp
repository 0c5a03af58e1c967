#include "game/AI/AIGroup.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/System/Random.h"
#include "COMMON/System/RndSelect.h"
#include "game/AI/AIEmpire.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Space/Objects/Wreckage.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Special/DevProbe.h"
#include "game/Entities/Special/EMPProbe.h"
#include "game/Entities/Special/Infector.h"
#include "game/Entities/Special/Kamikaze.h"
#include "game/Entities/Special/ResBase.h"
#include "game/Entities/Special/SMC.h"
#include "game/Entities/Special/SSProbe.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"

#include <functional>

namespace
{
/// The yes/no draws of the special units.
constexpr int DRAW_CHANNEL = 15;
/// The weighted choices of probes, bases and special attackers.
constexpr int CHOICE_CHANNEL = 23;
/// A later candidate replaces the choice so far with these chances, in hundred-and-firsts.
constexpr int FAVOURED_REPLACEMENT = 26;
constexpr int ANY_REPLACEMENT = 60;

constexpr float SIGNALLER_HEIGHT = 20000.0f;
constexpr float PROBE_HEIGHT = 5000.0f;
constexpr float SYSTEM_PROBE_HEIGHT = 20000.0f;
constexpr float BASE_HEIGHT_OVER_PLANET = 1000.0f;
constexpr int NEW_POST_CHANCE = 10;
constexpr int JUMP_TO_POST_CHANCE = 20;
constexpr int CARRIER_SEEK_CHANCE = 10;
/// A deployed devastation probe is set off when more groups than this stand near it.
constexpr int DEV_PROBE_CROWD = 2;
constexpr int EMPIRE_MODE_GUARD = 1;

bool IsAtWar(const cEmpire* from, const cEmpire* to)
{
    return from && to && from->GetRelation(*to) == RELATION_WAR;
}

/// The usable jump nodes of a solar system that lead somewhere, in the product holder's order.
std::vector<cJumpNode*> JumpNodesOf(int solarSystemID)
{
    std::vector<cJumpNode*> nodes;
    for (cJumpNode& node : AllProducts<cJumpNode>())
        if (node.IsAlive() && node.GetSolarSystemID() == solarSystemID && node.IsUsable() && node.GetOtherNode())
            nodes.push_back(&node);
    return nodes;
}

int FarSystemOf(const cJumpNode& node)
{
    return node.GetOtherNode()->GetSolarSystemID();
}

template <class T, class Test> T* FirstPassing(const std::vector<T*>& candidates, Test passes)
{
    for (T* candidate : candidates)
        if (passes(*candidate))
            return candidate;
    return nullptr;
}

/// The first candidate that passes, replaced by each later one that passes with the chance given.
template <class T, class Test> T* ReplacementChoice(const std::vector<T*>& candidates, int chance, Test passes)
{
    T* choice = nullptr;
    for (T* candidate : candidates)
        if (passes(*candidate) && (!choice || Random(DRAW_CHANNEL, 0, 100) < chance))
            choice = candidate;
    return choice;
}

/// The planets of a solar system, from the holder's last entry to its first.
std::vector<cPlanet*> PlanetsOf(int solarSystemID)
{
    const cAIPlanetHolder* holder = cAIManager::Get().GetSystemPlanets(solarSystemID);
    if (!holder)
        return {};
    return {holder->GetEntities().rbegin(), holder->GetEntities().rend()};
}

std::vector<cGroup*> GroupsOf(int solarSystemID)
{
    const cAIGroupHolder* holder = cAIManager::Get().GetSystemGroups(solarSystemID);
    if (!holder)
        return {};
    return {holder->GetEntities().rbegin(), holder->GetEntities().rend()};
}

bool AnyPlanet(int solarSystemID, const std::function<bool(const cPlanet&)>& test)
{
    for (const cPlanet* planet : PlanetsOf(solarSystemID))
        if (test(*planet))
            return true;
    return false;
}

/// Whether a planet of any solar system waits for the empire's colonists.
bool AnyColonisablePlanet(const cEmpire& owner)
{
    for (const cPlanet& planet : AllProducts<cPlanet>())
        if (planet.CanColonise(owner))
            return true;
    return false;
}

bool IsFreeAsteroid(const cMineableAsteroid& asteroid, int solarSystemID)
{
    return asteroid.IsAlive() && asteroid.GetSolarSystemID() == solarSystemID && !asteroid.m_Occupied &&
           asteroid.m_Capacity > 0;
}

cMineableAsteroid* NearestFreeAsteroid(int solarSystemID, const tVec3<float>& here)
{
    cMineableAsteroid* nearest = nullptr;
    float best = 0;
    for (cMineableAsteroid& asteroid : AllProducts<cMineableAsteroid>())
        if (IsFreeAsteroid(asteroid, solarSystemID))
            if (const float d = DistanceSq(here, asteroid.GetPosition()); !nearest || d < best)
            {
                nearest = &asteroid;
                best = d;
            }
    return nearest;
}

cWreckage* NearestWreck(int solarSystemID, const tVec3<float>& here)
{
    cWreckage* nearest = nullptr;
    float best = 0;
    for (cWreckage& wreck : AllProducts<cWreckage>())
        if (wreck.IsAlive() && wreck.GetSolarSystemID() == solarSystemID)
            if (const float d = DistanceSq(here, wreck.GetPosition()); !nearest || d < best)
            {
                nearest = &wreck;
                best = d;
            }
    return nearest;
}

tVec3<float> Raised(const tVec3<float>& position, float height)
{
    return {position.x, position.y, position.z + height};
}
} // namespace

void cAIGroup::SelectModeHandler(int mode)
{
    switch (mode)
    {
    case GroupModeMineAsteroids:
        m_ModeHandler = &cAIGroup::MineAsteroids;
        break;
    case GroupModeProbe:
        SelectProbeMission();
        break;
    case GroupModeCollectWreckage:
        m_ModeHandler = &cAIGroup::CollectWreckage;
        break;
    case GroupModeColonize:
        m_ModeHandler = &cAIGroup::Colonize;
        break;
    case GroupModeInhibitJumpNode:
        m_ModeHandler = &cAIGroup::InhibitJumpNode;
        break;
    case GroupModeSignalJumpNode:
        m_ModeHandler = &cAIGroup::SignalJumpNode;
        break;
    case GroupModeMilitaryBase:
        m_ModeHandler = &cAIGroup::MilitaryBaseMode;
        break;
    default:
        break;
    }
}

void cAIGroup::SelectProbeMission()
{
    const cShip* first = m_OwnerGroup ? m_OwnerGroup->GetFirstShip() : nullptr;
    if (const auto* probe = KindCast<cDevProbe>(first))
    {
        m_ModeHandler = &cAIGroup::DevProbeMission;
        if (probe->m_Keys.m_Distance != 0)
            m_GuardedDistance = static_cast<float>(probe->m_Keys.m_Distance);
    }
    else if (first && first->IsKindOf<cEMPProbe>())
        m_ModeHandler = &cAIGroup::EMPProbeMission;
    else if (first && first->IsKindOf<cSSProbe>())
        m_ModeHandler = &cAIGroup::SSProbeMission;
    else
        m_ModeHandler = &cAIGroup::ProbeMission;
}

cAIGroup::cHandler cAIGroup::SpecialAttackHandler() const
{
    const cShip* first = m_OwnerGroup ? m_OwnerGroup->GetFirstShip() : nullptr;
    if (!first)
        return nullptr;
    if (first->IsKindOf<cKamikaze>())
        return &cAIGroup::KamikazeAttack;
    if (first->IsKindOf<cSMC>())
        return &cAIGroup::SMCAttack;
    if (first->IsKindOf<cInfector>())
        return &cAIGroup::InfectorAttack;
    return nullptr;
}

void cAIGroup::MineAsteroids()
{
    if (!IsOwnerComputer())
        return;
    cGroup& group = *m_OwnerGroup;
    if (!group.m_MineBase)
    {
        m_GuardedPos = group.GetPosition();
        SetMode(GroupModeGuardPos);
        return;
    }
    cGroupController& controller = group.GetController();
    const int system = group.GetSolarSystemID();
    if (!group.m_Deployed && controller.m_CommandMode != cGroupController::MINING_STATION_DEPLOY &&
        controller.m_CommandMode != cGroupController::JUMP && !group.FindJumpNodeFor())
    {
        if (cMineableAsteroid* asteroid = NearestFreeAsteroid(system, group.GetPosition()))
            controller.ExecuteEntityCommand(cGroupController::MINING_STATION_DEPLOY, asteroid);
        else if (cJumpNode* node = FirstPassing(JumpNodesOf(system), [](const cJumpNode& candidate) {
                     for (const cMineableAsteroid& asteroid : AllProducts<cMineableAsteroid>())
                         if (IsFreeAsteroid(asteroid, FarSystemOf(candidate)))
                             return true;
                     return false;
                 }))
            controller.ExecuteEntityCommand(cGroupController::JUMP, node);
        else
            m_ThisGroupMustDie = true;
    }
    const auto* worked = KindCast<cMineableAsteroid>(group.GetDeployedTarget());
    if (group.m_Deployed && worked && worked->m_Capacity == 0 && !group.FindJumpNodeFor())
    {
        group.Undeploy();
        controller.ExecuteCommand(cGroupController::STOP);
    }
}

void cAIGroup::CollectWreckage()
{
    cGroup& group = *m_OwnerGroup;
    cGroupController& controller = group.GetController();
    if (!group.m_WreckageBase || controller.m_CommandMode == cGroupController::JUMP)
        return;
    const int system = group.GetSolarSystemID();
    const cWreckage* wreck = NearestWreck(system, group.GetPosition());
    if (!wreck)
    {
        if (cJumpNode* node = FirstPassing(JumpNodesOf(system), [](const cJumpNode& candidate) {
                for (const cWreckage& far : AllProducts<cWreckage>())
                    if (far.IsAlive() && far.GetSolarSystemID() == FarSystemOf(candidate))
                        return true;
                return false;
            }))
            controller.ExecuteEntityCommand(cGroupController::JUMP, node);
        return;
    }
    const cShip* first = group.GetFirstShip();
    const float reach = first ? first->Type().m_ResCollectDistance : 0;
    if (Distance(group.GetPosition(), wreck->GetPosition()) >= reach - group.GetOuterRadius())
        MoveTo(wreck->GetPosition());
}

void cAIGroup::Colonize()
{
    cGroup& group = *m_OwnerGroup;
    const cEmpire* owner = group.GetOwner();
    cGroupController& controller = group.GetController();
    const int command = controller.m_CommandMode;
    const bool free =
        command != cGroupController::JUMP && command != cGroupController::COLONISATION && !group.FindJumpNodeFor();
    // A planet that somebody else has taken meanwhile is given up at once.
    const bool lost = command == cGroupController::COLONISATION && controller.m_TargetEntity &&
                      controller.m_TargetEntity->GetOwner() != cEmpire::GetOwnerlessEmpire();
    if (!group.m_Colonization || !IsOwnerComputer() || !(free || lost))
        return;
    const int system = group.GetSolarSystemID();
    cPlanet* nearest = nullptr;
    float best = 0;
    for (cPlanet* planet : PlanetsOf(system))
        if (planet->CanColonise(*owner))
            if (const float d = DistanceSq(group.GetPosition(), planet->GetPosition()); !nearest || d < best)
            {
                nearest = planet;
                best = d;
            }
    if (nearest)
    {
        controller.ExecuteEntityCommand(cGroupController::COLONISATION, nearest);
        return;
    }
    const std::vector<cJumpNode*> nodes = JumpNodesOf(system);
    cJumpNode* node = ReplacementChoice(nodes, FAVOURED_REPLACEMENT, [&](const cJumpNode& candidate) {
        return AnyPlanet(FarSystemOf(candidate), [&](const cPlanet& planet) { return planet.CanColonise(*owner); });
    });
    // A colony ship looks beyond the next systems only while some planet is left to settle: with none anywhere it
    // went through any jump node and back for ever, and an empire that held no planet was never beaten.
    if (!node && AnyColonisablePlanet(*owner))
        node = ReplacementChoice(nodes, ANY_REPLACEMENT, [](const cJumpNode&) { return true; });
    if (node)
        controller.ExecuteEntityCommand(cGroupController::JUMP, node);
    else
        m_ThisGroupMustDie = true;
}

void cAIGroup::InhibitJumpNode()
{
    cGroup& group = *m_OwnerGroup;
    const cEmpire* owner = group.GetOwner();
    const cAIEmpire* empireAI = owner ? owner->GetAIEmpire() : nullptr;
    if (!group.m_JumpNodeInhibitor || !empireAI || empireAI->m_Mode != EMPIRE_MODE_GUARD)
    {
        m_ThisGroupMustDie = false;
        return;
    }
    if (!IsOwnerComputer())
        return;
    const std::vector<cJumpNode*> nodes = JumpNodesOf(group.GetSolarSystemID());
    cJumpNode* node = ReplacementChoice(nodes, FAVOURED_REPLACEMENT, [&](const cJumpNode& candidate) {
        return AnyPlanet(FarSystemOf(candidate),
                         [&](const cPlanet& planet) { return IsAtWar(owner, planet.GetOwner()); });
    });
    if (!node)
        node = ReplacementChoice(nodes, ANY_REPLACEMENT, [](const cJumpNode&) { return true; });
    if (node)
        group.GetController().ExecuteEntityCommand(cGroupController::INHIBITE_JUMP_NODE, node);
    else
        group.Undeploy();
}

void cAIGroup::SignalJumpNode()
{
    cGroup& group = *m_OwnerGroup;
    if (!group.m_JumpNodeSignaller || group.m_Deployed || !IsOwnerComputer())
        return;
    cGroupController& controller = group.GetController();
    if (m_InMoveToGuardPos)
    {
        // Only an escape sets the flag here: the signaller deploys where that move ended.
        if (controller.m_CommandMode == cGroupController::STOP)
        {
            group.DeployHere();
            m_InMoveToGuardPos = false;
        }
        return;
    }
    const cEmpire* owner = group.GetOwner();
    const int system = group.GetSolarSystemID();
    if (const cPlanet* planet = ReplacementChoice(PlanetsOf(system), FAVOURED_REPLACEMENT,
                                                  [&](const cPlanet& p) { return IsAtWar(owner, p.GetOwner()); }))
    {
        const bool above = Random(DRAW_CHANNEL, 0, 100) < 50;
        MoveTo(Raised(planet->GetPosition(), above ? SIGNALLER_HEIGHT : -SIGNALLER_HEIGHT));
    }
    else if (cJumpNode* node =
                 ReplacementChoice(JumpNodesOf(system), ANY_REPLACEMENT, [](const cJumpNode&) { return true; }))
        controller.ExecuteEntityCommand(cGroupController::JUMP, node);
    else
        group.Undeploy();
}

void cAIGroup::SubscribeArrival()
{
    cEventHolder& events = m_OwnerGroup->GetEvents();
    // One subscription serves: the first arrival ends every one of them anyway.
    for (const std::unique_ptr<cEvent>& event : events.GetEvents())
        if (!event->m_Removed && event->m_ID == ENTITY_EVENT_ARRIVED &&
            event->Calls(this, cEventFunction::Of<&cAIGroup::OnTargetArrived>()))
            return;
    events.Add(cEvent::Make<&cAIGroup::OnTargetArrived>(ENTITY_EVENT_ARRIVED, this));
    if (!events.IsFiring())
        events.Purge();
}

void cAIGroup::OnTargetArrived()
{
    if (!m_OwnerGroup)
        return;
    m_OwnerGroup->GetEvents().Remove<&cAIGroup::OnTargetArrived>(ENTITY_EVENT_ARRIVED, this);
    m_OwnerGroup->DeployHere();
}

void cAIGroup::SendToEnemyPlanet(float heightOverRadius, float extraHeight)
{
    cGroup& group = *m_OwnerGroup;
    cRndSelect select(CHOICE_CHANNEL);
    const cPlanet* chosen = nullptr;
    constexpr int PLANET_WEIGHT = 30;
    for (const cPlanet* planet : PlanetsOf(group.GetSolarSystemID()))
        if (IsAtWar(planet->GetOwner(), group.GetOwner()) && select.Offer(PLANET_WEIGHT))
            chosen = planet;
    if (!chosen)
        return;
    SubscribeArrival();
    MoveTo(Raised(chosen->GetPosition(), chosen->GetRadius() * heightOverRadius + extraHeight));
}

void cAIGroup::ProbeMission()
{
    if (!m_OwnerGroup || m_OwnerGroup->m_Deployed || !IsOwnerComputer())
        return;
    // A planet chosen afresh at every run, among two or more, would turn the probe round before it arrived.
    if (m_OwnerGroup->GetController().m_CommandMode != cGroupController::STOP)
        return;
    SendToEnemyPlanet(0.5f, PROBE_HEIGHT);
}

void cAIGroup::DevProbeMission()
{
    if (!IsOwnerComputer())
        return;
    cGroup& group = *m_OwnerGroup;
    if (!group.m_Deployed)
    {
        if (group.GetController().m_CommandMode == cGroupController::STOP)
            SendToEnemyPlanet(0.5f, 0);
        return;
    }
    int near = 0;
    const float limitSq = m_GuardedDistance * m_GuardedDistance;
    for (const cGroup* other : GroupsOf(group.GetSolarSystemID()))
        if (DistanceSq(group.GetPosition(), other->GetPosition()) - other->GetRadius() < limitSq)
            ++near;
    if (near > DEV_PROBE_CROWD)
        m_ThisGroupMustDie = true;
}

void cAIGroup::EMPProbeMission()
{
    if (!m_OwnerGroup || m_OwnerGroup->m_Deployed || !IsOwnerComputer())
        return;
    const cPlanet* chosen = nullptr;
    for (const cPlanet* planet : PlanetsOf(m_OwnerGroup->GetSolarSystemID()))
        if (planet->GetOwner() == m_OwnerGroup->GetOwner() && planet->m_MaxPopulation > 0)
            chosen = planet;
    if (!chosen)
        return;
    SubscribeArrival();
    MoveTo(chosen->GetPosition());
}

void cAIGroup::SSProbeMission()
{
    if (!m_OwnerGroup || m_OwnerGroup->m_Deployed || !IsOwnerComputer())
        return;
    // A new move at every run would lift the goal before the probe reached it, and it would never deploy.
    if (m_OwnerGroup->GetController().m_CommandMode != cGroupController::STOP)
        return;
    SubscribeArrival();
    MoveTo(Raised(m_OwnerGroup->GetPosition(), SYSTEM_PROBE_HEIGHT));
}

void cAIGroup::MilitaryBaseMode()
{
    cGroup& group = *m_OwnerGroup;
    if (!group.m_MilitaryBase || !IsOwnerComputer())
        return;
    if (group.m_Deployed && group.GetHP() == group.GetMaxHP() && !group.IsInCombat() &&
        Random(DRAW_CHANNEL, 0, 100) < NEW_POST_CHANCE)
        m_TargetSeek = true;
    if (group.m_Deployed)
        RunAttackHandler();
    if (!m_TargetSeek)
        return;
    const cEmpire* owner = group.GetOwner();
    const int system = group.GetSolarSystemID();
    cRndSelect select(CHOICE_CHANNEL);
    cSpaceEntity* chosen = nullptr;
    for (cJumpNode* node : JumpNodesOf(system))
    {
        const bool enemiesBeyond =
            AnyPlanet(FarSystemOf(*node), [&](const cPlanet& p) { return IsAtWar(owner, p.GetOwner()); });
        if (select.Offer(enemiesBeyond ? 60 : 10))
            chosen = node;
    }
    for (cPlanet* planet : PlanetsOf(system))
    {
        const bool underAttack = planet->IsUnderAttack();
        int weight = 10;
        if (IsAtWar(owner, planet->GetOwner()))
            weight = underAttack ? 100 : 40;
        else if (planet->GetOwner() == owner)
        {
            weight = underAttack ? 100 : 70;
            if (underAttack)
                chosen = planet;
        }
        if (select.Offer(weight))
            chosen = planet;
    }
    if (!chosen)
        return;
    SubscribeArrival();
    if (auto* node = KindCast<cJumpNode>(chosen))
    {
        if (Random(DRAW_CHANNEL, 0, 100) < JUMP_TO_POST_CHANCE)
            group.GetController().ExecuteEntityCommand(cGroupController::JUMP, node);
        else
            MoveTo(node->GetPosition());
    }
    else
        MoveTo(Raised(chosen->GetPosition(), chosen->GetRadius() + BASE_HEIGHT_OVER_PLANET));
    m_TargetSeek = false;
}

bool cAIGroup::IsPriorityTarget(const cGroup& other)
{
    const cShip* first = other.GetFirstShip();
    return other.IsInCombat() || other.m_MilitaryBase ||
           (first && (first->IsVarekCommCenter() || first->IsKindOf<cResBase>()));
}

void cAIGroup::HuntGroups(bool priorityOutright)
{
    cGroup& group = *m_OwnerGroup;
    const cEmpire* owner = group.GetOwner();
    const int system = group.GetSolarSystemID();
    cRndSelect select(CHOICE_CHANNEL);
    cSpaceEntity* chosen = nullptr;
    for (cGroup* other : GroupsOf(system))
    {
        if (!IsAtWar(owner, other->GetOwner()) || other->GetShipCount() == 0 || !other->IsVisibleTo(owner))
            continue;
        const bool priority = IsPriorityTarget(*other);
        if (priority && priorityOutright)
            chosen = other;
        else if (select.Offer(priority ? 100 : 20))
            chosen = other;
    }
    if (!chosen)
        chosen = ChooseJumpNode([&](int far) {
            for (const cGroup* other : GroupsOf(far))
                if (IsAtWar(owner, other->GetOwner()))
                    return true;
            return false;
        });
    GiveHuntOrder(chosen);
}

cSpaceEntity* cAIGroup::ChooseJumpNode(const std::function<bool(int)>& holdsTarget)
{
    cRndSelect select(CHOICE_CHANNEL);
    cSpaceEntity* chosen = nullptr;
    for (cJumpNode* node : JumpNodesOf(m_OwnerGroup->GetSolarSystemID()))
        if (select.Offer(holdsTarget(FarSystemOf(*node)) ? 33 : 10))
            chosen = node;
    return chosen;
}

void cAIGroup::GiveHuntOrder(cSpaceEntity* chosen)
{
    if (!chosen)
        return;
    const int command = chosen->IsKindOf<cJumpNode>() ? cGroupController::JUMP : cGroupController::ATTACK;
    m_OwnerGroup->GetController().ExecuteEntityCommand(command, chosen);
    m_TargetSeek = false;
}

bool cAIGroup::StartsSeek(bool carrier)
{
    if (!m_TargetSeek && m_OwnerGroup->GetController().m_CommandMode == cGroupController::STOP &&
        (!carrier || Random(DRAW_CHANNEL, 0, 100) < CARRIER_SEEK_CHANCE))
        m_TargetSeek = true;
    return m_TargetSeek;
}

void cAIGroup::KamikazeAttack()
{
    if (IsOwnerComputer() && StartsSeek(false))
        HuntGroups(true);
}

void cAIGroup::InfectorAttack()
{
    if (IsOwnerComputer() && StartsSeek(false))
        HuntGroups(false);
}

void cAIGroup::SMCAttack()
{
    if (!IsOwnerComputer() || !StartsSeek(true))
        return;
    cGroup& group = *m_OwnerGroup;
    const cEmpire* owner = group.GetOwner();
    const int system = group.GetSolarSystemID();
    cAIPlanetHolder* holder = cAIManager::Get().GetSystemPlanets(system);
    cRndSelect select(CHOICE_CHANNEL);
    cSpaceEntity* chosen = nullptr;
    for (cPlanet* planet : PlanetsOf(system))
    {
        if (!IsAtWar(owner, planet->GetOwner()))
            continue;
        int weight = 10;
        if (planet->IsUnderAttack())
        {
            const int position = holder->Find(*planet);
            weight = position >= 0 && holder->GetRecord(position).m_Weapons.m_HasWeapon ? 100 : 20;
        }
        if (select.Offer(weight))
            chosen = planet;
    }
    if (!chosen)
        chosen = ChooseJumpNode(
            [&](int far) { return AnyPlanet(far, [&](const cPlanet& p) { return IsAtWar(owner, p.GetOwner()); }); });
    GiveHuntOrder(chosen);
}
