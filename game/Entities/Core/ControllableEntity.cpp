#include "game/Entities/Core/ControllableEntity.h"

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Space/SpaceWorld.h"
#include "game/GameLogic/ViewModes.h"
#include "game/GameLogic/World.h"

cControllableEntity::cControllableEntity()
{
    // In the editor everything starts visible to every empire, in play to none.
    m_VisibleArray.assign(WorldEmpireCount(), ViewModes().m_EditorShown ? 1 : 0);
}

cControllableEntity::~cControllableEntity()
{
    GameTimerServer().RemoveAll(this);
}

void cControllableEntity::InitFromBase(const cBaseProduct& base)
{
    cSpaceEntity::InitFromBase(base);
    m_ForceVisible = GetBase() && GetBase()->m_ForceVisible;
}

void cControllableEntity::Startup()
{
    cSpaceEntity::Startup();
    if (m_TimerStarted)
        GameTimerServer().Add(MakeCallback<&cControllableEntity::ControllerRefreshRare>(this), CHANNEL_GAME_1HZ);
    ReplayVisibility();
}

void cControllableEntity::StartScenario()
{
    m_ScenarioStarted = true;
    cSpaceEntity::StartScenario();
    ResetForceVisible();
}

void cControllableEntity::SetHidden(bool hidden)
{
    cSpaceEntity::SetHidden(hidden);
    UpdateControllerTimer();
}

bool cControllableEntity::IsVisibleTo(const cEmpire* empire) const
{
    return IsSeenBy(empire) && !m_Hidden;
}

bool cControllableEntity::IsInShownSolarSystem() const
{
    return GetSolarSystemID() == ShownSolarSystemID() && IsVisibleTo(PlayerEmpire());
}

uint32_t cControllableEntity::ControllerRefreshRare()
{
    return TIMER_KEEP;
}

void cControllableEntity::SubscribeController()
{
    GameTimerServer().Add(MakeCallback<&cControllableEntity::ControllerRefreshRare>(this), CHANNEL_GAME_1HZ);
}

void cControllableEntity::UnsubscribeController()
{
    GameTimerServer().Remove(MakeCallback<&cControllableEntity::ControllerRefreshRare>(this), CHANNEL_GAME_1HZ);
}

bool cControllableEntity::IsNearTarget() const
{
    return false;
}

bool cControllableEntity::IsNearTargetOrIdle() const
{
    return false;
}

bool cControllableEntity::HasArrived() const
{
    return false;
}

void cControllableEntity::SetVisibleTo(const cEmpire* /*empire*/, bool /*visible*/) {}

void cControllableEntity::ResetForceVisible()
{
    m_ForceVisible = GetBase() && GetBase()->m_ForceVisible;
    UpdateControllerTimer();
}

void cControllableEntity::UpdateControllerTimer()
{
    if (!m_ScenarioStarted)
        return;
    if (!m_Hidden)
    {
        if (!m_TimerStarted)
            SubscribeController();
        m_TimerStarted = true;
        return;
    }
    if (m_TimerStarted)
        UnsubscribeController();
    m_TimerStarted = false;
}

bool cControllableEntity::IsDiscoverable() const
{
    return GetBase() && GetBase()->m_Discoverable;
}

void cControllableEntity::RegisterMembers(cMemberTable& members) const
{
    cSpaceEntity::RegisterMembers(members);
    members.AddMember("VisibleArray", &cControllableEntity::m_VisibleArray);
    members.AddMember("TimerStarted", &cControllableEntity::m_TimerStarted);
    members.AddMember("ForceVisible", &cControllableEntity::m_ForceVisible);
}

bool cControllableEntity::IsSeenBy(const cEmpire* empire) const
{
    const int index = EmpireIndex(empire);
    return index >= 0 && index < static_cast<int>(m_VisibleArray.size()) && m_VisibleArray[index] != 0;
}

// The world around it.

int cControllableEntity::EmpireIndex(const cEmpire* empire)
{
    return empire ? empire->m_EmpireID : -1;
}

const cEmpire* cControllableEntity::PlayerEmpire()
{
    return LocalPlayerEmpire();
}

int cControllableEntity::ShownSolarSystemID()
{
    const cWorld* world = cWorld::GetIfExists();
    return world ? world->m_ActSolarSystemID : -1;
}

void cControllableEntity::ReplayVisibility()
{
    // The derived kinds rebuild what they draw from the saved array. An empire beyond it sees nothing.
    const int count = WorldEmpireCount();
    for (int index = 0; index < count; ++index)
        if (const cEmpire* empire = WorldEmpire(index))
            SetVisibleTo(empire, index < static_cast<int>(m_VisibleArray.size()) && m_VisibleArray[index] != 0);
}
