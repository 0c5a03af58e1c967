// Whether a group may carry a command out now, and which command a click on an entity gives it.

#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Special/Diplomat.h"
#include "game/Entities/Special/Infector.h"
#include "game/Entities/Special/Kamikaze.h"
#include "game/Entities/Special/SMC.h"
#include "game/Entities/Special/Spy.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/World.h"

namespace
{
/// What the entity rules ask of the two owners and of the keys, computed once for a test.
struct cCommandContext
{
    cSpaceEntity* m_Target = nullptr; ///< After the redirect to a ship's group.
    const cEmpire* m_Owner = nullptr;
    const cEmpire* m_TargetOwner = nullptr;
    bool m_War = false;
    bool m_NeutralRelation = false;
    bool m_SameOwner = false;
    bool m_Ctrl = false;
    bool m_Shift = false;
    bool m_Forced = false;

    bool NoKey() const { return !m_Ctrl && !m_Shift; }
};

cCommandContext MakeContext(const cGroup& group, cSpaceEntity* target, bool forced, cOrderKeys keys)
{
    cCommandContext context;
    context.m_Target = target->GetControlUnit();
    context.m_Owner = group.GetOwner();
    context.m_TargetOwner = context.m_Target ? context.m_Target->GetOwner() : nullptr;
    if (context.m_Owner && context.m_TargetOwner)
    {
        const int relation = context.m_Owner->GetRelation(*context.m_TargetOwner);
        context.m_War = relation == RELATION_WAR;
        context.m_NeutralRelation =
            relation == RELATION_NEUTRAL && context.m_TargetOwner != cEmpire::GetOwnerlessEmpire();
    }
    context.m_SameOwner = context.m_TargetOwner == context.m_Owner;
    context.m_Forced = forced;
    context.m_Ctrl = !forced && keys.m_Ctrl;
    context.m_Shift = !forced && !context.m_Ctrl && keys.m_Shift;
    return context;
}

bool IsPlanetOfNobody(const cCommandContext& c)
{
    return c.m_TargetOwner == cEmpire::GetOwnerlessEmpire();
}
/// The attack rule, whose first deciding step ends the test.
bool CanAttack(const cGroup& g, const cCommandContext& c)
{
    const cShip* lead = g.GetFirstShip();
    cSpaceEntity& t = *c.m_Target;
    const bool planet = t.IsKindOf<cPlanet>();
    if (!g.m_AttackCapable || c.m_Shift)
        return false;
    if (planet && lead && (lead->IsKindOf<cInfector>() || lead->IsKindOf<cKamikaze>()))
        return false;
    if (!planet && lead && lead->IsKindOf<cSMC>())
        return false;
    if (planet && IsPlanetOfNobody(c))
        return false;
    if (g.m_MineBase && !g.m_Deployed)
        return false;
    if (t.IsKindOf<cShip>() || !t.IsAttackable())
        return false;
    // A group without ships is no target.
    if (const auto* group = KindCast<cGroup>(&t); group && group->GetShipCount() == 0)
        return false;
    const bool keyOrForced = c.m_Ctrl || c.m_Forced;
    if (planet && !c.m_War && !(keyOrForced && (c.m_SameOwner || c.m_NeutralRelation)))
        return false;
    if (t.IsKindOf<cGroup>() && !c.m_War)
    {
        if (!keyOrForced && c.m_Owner && c.m_Owner->IsHumanPlayer())
            return false;
        if (!c.m_NeutralRelation)
            return false;
    }
    return !t.m_Hidden;
}

} // namespace

bool cGroupController::IsCommandBlocked() const
{
    if (m_Group->m_ProductionTarget || m_Group->m_Hidden)
        return true;
    for (const cShip* ship : m_Group->GetMembers())
        if (ship->IsAlive())
            return false;
    return true;
}

bool cGroupController::CanExecuteCommand(int command, bool /*forced*/) const
{
    if (command == STOP)
        return true;
    if (command == SIGNALLER_JUMP)
        return m_Group->m_MoveCapable && m_Group->GetOwner() && m_Group->GetOwner()->HasDeployedJumpNodeSignaller();
    return false;
}

bool cGroupController::CanExecutePosCommand(int command, tVec3<float> /*position*/, bool /*forced*/) const
{
    return !IsCommandBlocked() && command == MOVE && m_Group->m_MoveCapable;
}

bool cGroupController::CanExecuteSpyCommand(int command, cSpaceEntity* target, const cSpyMission* mission,
                                            bool /*forced*/) const
{
    if (!target || IsCommandBlocked() || target->m_Hidden)
        return false;
    cSpaceEntity* unit = target->GetControlUnit();
    const auto* spy = KindCast<cSpy>(m_Group->GetFirstShip());
    return command == SPYING && spy && mission && unit && spy->CanTarget(*mission, unit);
}

bool cGroupController::CanExecuteEntityCommand(int command, cSpaceEntity* target, bool forced, cOrderKeys keys) const
{
    if (!target || IsCommandBlocked() || target->m_Hidden)
        return false;
    const cCommandContext c = MakeContext(*m_Group, target, forced, keys);
    cSpaceEntity* t = c.m_Target;
    if (!t)
        return false;
    const cGroup& g = *m_Group;
    const cShip* lead = g.GetFirstShip();

    switch (command)
    {
    case COLONISATION:
    {
        const auto* planet = KindCast<cPlanet>(t);
        return g.m_Colonization && c.NoKey() && IsPlanetOfNobody(c) && planet && c.m_Owner &&
               planet->CanColonise(*c.m_Owner);
    }
    case POPULATION_TRANSPORT:
    {
        const auto* planet = KindCast<cPlanet>(t);
        return g.m_PopulationTransporter && c.NoKey() && planet && c.m_SameOwner &&
               planet->m_Population < planet->m_MaxPopulation;
    }
    case ATTACK:
        return CanAttack(g, c);
    case GUARD:
        return !c.m_Ctrl && g.m_MoveCapable && g.m_AttackCapable && (t->IsKindOf<cGroup>() || t->IsKindOf<cPlanet>()) &&
               (!c.m_War || c.m_Shift || forced) && t != m_Group;
    case JUMP:
    {
        const auto* node = KindCast<cJumpNode>(t);
        return g.m_JumpCapable && c.NoKey() && node && node->IsUsable();
    }
    case MILITARY_BASE_DEPLOY:
        return g.m_SelfDeployable && c.NoKey() && !g.m_Deployed && g.m_MilitaryBase && t->IsKindOf<cPlanet>();
    case MINING_STATION_DEPLOY:
    {
        const auto* asteroid = KindCast<cMineableAsteroid>(t);
        return g.m_SelfDeployable && c.NoKey() && !g.m_Deployed && g.m_MineBase && asteroid && !asteroid->m_Occupied;
    }
    case INHIBITE_JUMP_NODE:
        return g.m_SelfDeployable && g.m_JumpNodeInhibitor && c.NoKey() && !g.m_Deployed && t->IsKindOf<cJumpNode>();
    case MINE_DEPLOY:
        return g.m_MineDeployer && c.NoKey();
    case JUMP_NODE_APPROACH:
    {
        const auto* node = KindCast<cJumpNode>(t);
        return g.m_MineDeployer && c.NoKey() && node && node->m_Active && node->GetOtherNode() &&
               node->GetOtherNode()->m_Active;
    }
    case DIPLOMATIC_MISSION:
    {
        const auto* diplomat = KindCast<cDiplomat>(lead);
        return diplomat && diplomat->CanTargetPlanet(t);
    }
    default:
        return false;
    }
}

int cGroupController::GetDefaultCommand(cSpaceEntity* target, cOrderKeys keys) const
{
    const cWorld* world = cWorld::GetIfExists();
    const cEmpire* me = world ? world->GetOwnEmpire() : nullptr;
    if (!target || !m_Group->m_PlayerCanCommand || m_Group->GetOwner() != me || !target->IsVisibleTo(me))
        return STOP;
    if (const auto* spy = KindCast<cSpy>(m_Group->GetFirstShip()))
        if (CanExecuteSpyCommand(SPYING, target, spy->m_DefaultMission, false))
            return SPYING;
    for (int command : {ATTACK, JUMP, COLONISATION, POPULATION_TRANSPORT, MINING_STATION_DEPLOY, INHIBITE_JUMP_NODE,
                        GUARD, DIPLOMATIC_MISSION})
        if (CanExecuteEntityCommand(command, target, false, keys))
            return command;
    if (const auto* group = KindCast<cGroup>(target);
        group && group->m_JumpNodeSignaller && group->m_Deployed && CanExecuteCommand(SIGNALLER_JUMP, false))
        return SIGNALLER_JUMP;
    return STOP;
}

CString cGroupController::GetDefaultCommandName(cSpaceEntity* target, cOrderKeys keys) const
{
    return GetCommandModeCursor(GetDefaultCommand(target, keys));
}
