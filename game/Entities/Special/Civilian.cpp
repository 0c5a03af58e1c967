#include "game/Entities/Special/Civilian.h"

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Fields/MicroAsteroids.h"
#include "game/Entities/Space/Fields/Nebulae.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Objects/Comet.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Space/Objects/Wreckage.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Space/SpaceWorld.h"
#include "game/Entities/Special/SpaceMonster.h"
#include "game/Entities/Special/SpecialActs.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/Settings/GameParameters.h"

namespace
{
constexpr int CIVILIAN_CHANNEL = 7;
constexpr int KIND_COUNT = 3;

/// Hundredths of a second between an arrival and the next choice.
constexpr float WAIT_TIME = 200.0f;
} // namespace

cCivilian::cCivilian() : m_Kind(Random(CIVILIAN_CHANNEL, 0, KIND_COUNT - 1)) {}

cCivilian::~cCivilian()
{
    SetTarget(nullptr);
    if (cGroup* group = GetGroup())
        group->GetEvents().RemoveTarget(this);
}

void cCivilian::RegisterMembers(cMemberTable& members) const
{
    cShip::RegisterMembers(members);
    members.AddMember("Time", &cCivilian::m_Time);
    members.AddMember("State", &cCivilian::m_State);
    members.AddMember("Target", &cCivilian::m_Target);
    members.AddMember("Kind", &cCivilian::m_Kind);
    members.AddCallback<&cCivilian::OnArrival>("OnArrival");
    members.AddCallback<&cCivilian::TargetEntityDead>("TargetEntityDead");
}

void cCivilian::StartScenario()
{
    cShip::StartScenario();
    if (cGroup* group = GetGroup())
    {
        group->GetEvents().Add(cEvent::Make<&cCivilian::OnArrival>(ENTITY_EVENT_ARRIVED, this));
        group->GetEvents().Purge();
    }
}

uint32_t cCivilian::ControllerRefreshRare()
{
    if (!IsAlive() || m_UnderProduction)
        return 0;
    cShip::ControllerRefreshRare();
    const cGroup* group = GetGroup();
    if (group && group->m_DisableAIControl)
        return 0;
    PROFILE_SCOPE("Entity", "ControllerRefreshRare");
    if (m_State == STATE_WAITING)
    {
        if (m_Time >= 0)
            m_Time -= 100 * GameTimerServer().GetFrameTime();
        if (m_Time < 0)
        {
            ChooseTarget();
            m_Time = WAIT_TIME;
        }
    }
    else if (m_State == STATE_UNDER_WAY && m_MoveMode == MOVE_MODE_IDLE)
    {
        m_State = STATE_WAITING;
        m_Time = WAIT_TIME;
    }
    return 0;
}

std::vector<cSpaceEntity*> cCivilian::GatherCandidates() const
{
    std::vector<cSpaceEntity*> candidates;
    const cSolarSystem* system = GetSolarSystem();
    const auto here = [system](const cSpaceEntity& entity) {
        return entity.IsAlive() && entity.GetSolarSystem() == system;
    };
    if (system && system->CountJumpNodes() > 0)
        for (cJumpNode& node : AllProducts<cJumpNode>())
            if (here(node))
                candidates.push_back(&node);
    switch (m_Kind)
    {
    case KIND_PLANETS:
        for (cPlanet& planet : AllProducts<cPlanet>())
            if (here(planet) && !planet.IsInBattle() && planet.GetOwner() != cEmpire::GetOwnerlessEmpire())
                candidates.push_back(&planet);
        break;
    case KIND_SIGHTS:
        for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
            if (here(entity) &&
                (entity.IsKindOf<cPlanet>() || entity.IsKindOf<cSpaceMonster>() || entity.IsKindOf<cComet>() ||
                 entity.IsKindOf<cMineableAsteroid>() || entity.IsKindOf<cMicroAsteroids>() ||
                 entity.IsKindOf<cWreckage>() || entity.IsKindOf<cNebulae>()))
                candidates.push_back(&entity);
        break;
    case KIND_BATTLES:
        for (cGroup& group : AllProducts<cGroup>())
            if (here(group) && group.IsInBattle())
                candidates.push_back(&group);
        break;
    default:
        break;
    }
    return candidates;
}

void cCivilian::ChooseTarget()
{
    cGroup* group = GetGroup();
    if (!group)
        return;
    const std::vector<cSpaceEntity*> candidates = GatherCandidates();
    cSpaceEntity* choice = nullptr;
    if (!candidates.empty())
        choice = candidates[Random(CIVILIAN_CHANNEL, 0, static_cast<int>(candidates.size()) - 1)];
    SetTarget(choice);
    if (!m_Target)
        return;
    m_State = STATE_UNDER_WAY;
    const float below = m_Target->m_CachedSize + cGameParameters::Get().Trader_Planet_Distance;
    group->GetController().OrderPosCommand(cGroupController::MOVE, m_Target->GetPosition() - tVec3<float>{0, 0, below});
}

void cCivilian::SetTarget(cSpaceEntity* target)
{
    if (m_Target)
    {
        cEventHolder& events = m_Target->GetEvents();
        for (const std::unique_ptr<cEvent>& event : events.GetEvents())
            if (event->m_ID == ENTITY_EVENT_CHANGED && !event->m_Removed &&
                event->Calls(this, cEventFunction::Of<&cCivilian::TargetEntityDead>()))
                event->m_Removed = true;
        events.Purge();
    }
    m_Target = target;
    if (!m_Target)
        return;
    auto event = cEvent::Make<&cCivilian::TargetEntityDead>(ENTITY_EVENT_CHANGED, this);
    event->m_Param = m_Owner ? m_Owner->m_EmpireID : ENTITY_PARAM_ALL;
    m_Target->GetEvents().Add(std::move(event));
    m_Target->GetEvents().Purge();
}

void cCivilian::OnArrival()
{
    if (m_Target)
    {
        cSpecialActs::Count(cSpecialActs::CIVILIAN_TRIP);
        EndTripAt(m_Target);
    }
    m_State = STATE_WAITING;
    m_Time = WAIT_TIME;
}

void cCivilian::TargetEntityDead()
{
    SetTarget(nullptr);
    // While the level is taken down there is nowhere left to go.
    if (IsWorldBeingDestroyed())
        return;
    ChooseTarget();
    m_Time = WAIT_TIME;
}
