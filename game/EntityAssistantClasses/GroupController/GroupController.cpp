#include "game/EntityAssistantClasses/GroupController/GroupController.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/System/ProfileScope.h"
#include "game/AI/AIGroup.h"
#include "game/AI/TargetListHolders.h"
#include "game/Entities/Core/SavedLinks.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/EntityAssistantClasses/GroupController/CommandModeCursors.h"
#include "game/EntityAssistantClasses/GroupController/FormationTable.h"
#include "game/EntityAssistantClasses/SpyMissionServer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{
/// Farther out than any place that a level has or a group heads for; the unset place lies within it.
constexpr float MAX_PLACE_COORDINATE = 1e9f;

/// Written so that a value that is not a number fails every comparison.
bool IsPlace(const tVec3<float>& place)
{
    return std::fabs(place.x) <= MAX_PLACE_COORDINATE && std::fabs(place.y) <= MAX_PLACE_COORDINATE &&
           std::fabs(place.z) <= MAX_PLACE_COORDINATE;
}

/// Alive, and no group that has lost its last ship: such a group stays alive until it is deleted.
bool IsAttackable(const cSpaceEntity* entity)
{
    const auto* group = KindCast<cGroup>(entity);
    return entity->IsAlive() && (!group || group->GetShipCount() > 0);
}
} // namespace

cGroupController::cGroupController() = default;

cGroupController::cGroupController(cGroup* group) : m_Group(group)
{
    m_FormationMatrix = Mat4x4FromQuat(RotateToAxis(Vec3UnitX, 0, Vec3UnitX));
    cCommandModeCursors::Get();
    SetFormation(&cFormationTable::Get().GetAt(cFormationTable::DEFAULT_FORMATION));
    AssignNewID();
}

cGroupController::~cGroupController()
{
    // An unfinished controller's group never took its orders.
    if (m_Group && !IsUnfinished())
    {
        RemoveEventHandler();
        OrderCommand(STOP);
    }
    RemoveFromTimers();
    // The STOP reaches the lists only through the ships; a group without ships must not leave subscriptions.
    ClearAllTargetLists();
    ClearTargetEntity();
}

void cGroupController::RegisterMembers(cMemberTable& members) const
{
    cProduct::RegisterMembers(members);
    members.AddMember("ScenarioStarted", &cGroupController::m_ScenarioStarted);
    members.AddMember("TimerState", &cGroupController::m_TimerState);
    members.AddMember("Group", &cGroupController::m_Group);
    members.AddMember("TargetEntity", &cGroupController::m_TargetEntity);
    members.AddMember("CommandMode", &cGroupController::m_CommandMode);
    members.AddMember("TargetEntityCannonArray", &cGroupController::m_TargetEntityCannonArray);
    members.AddMember("TargetEntityTurretArray", &cGroupController::m_TargetEntityTurretArray);
    members.AddMember("TargetEntityBlasterArray", &cGroupController::m_TargetEntityBlasterArray);
    members.AddMember("TargetPos", &cGroupController::m_TargetPos);
    members.AddMember("LastFormationTargetPos", &cGroupController::m_LastFormationTargetPos);
    members.AddMember("FormationVector", &cGroupController::m_FormationVector);
    members.AddMember("DirectionVector", &cGroupController::m_DirectionVector);
    members.AddMember("RefreshFormationNeeded", &cGroupController::m_RefreshFormationNeeded);
    members.AddMember("NextTargetPos", &cGroupController::m_NextTargetPos);
    members.AddCallback<&cGroupController::EventHandler>("EventHandler");
    members.AddCallback<&cGroupController::OnTargetLost>("OnTargetLost");
    members.AddCallback<&cGroupController::OnRemoveTargetEntityCannon>("OnRemoveTargetEntityCannon");
    members.AddCallback<&cGroupController::OnRemoveTargetEntityTurret>("OnRemoveTargetEntityTurret");
    members.AddCallback<&cGroupController::OnRemoveTargetEntityBlaster>("OnRemoveTargetEntityBlaster");
    members.AddCallback<&cGroupController::RemoveTargetEntityCannon>("RemoveTargetEntityCannon");
    members.AddCallback<&cGroupController::RemoveTargetEntityTurret>("RemoveTargetEntityTurret");
    members.AddCallback<&cGroupController::RemoveTargetEntityBlaster>("RemoveTargetEntityBlaster");
}

void cGroupController::StartScenario()
{
    m_Group->GetEvents().Add(cEvent::Make<&cGroupController::EventHandler>(ENTITY_EVENT_ARRIVED, this, 2));
    m_Group->GetEvents().Purge();
    m_ScenarioStarted = true;
    m_Group->CenterOnShips();
    if (m_CommandMode == STOP)
        m_TargetPos = m_Group->GetPosition();
    UpdateTimers();
}

void cGroupController::UpdateTimers()
{
    if (!m_ScenarioStarted)
        return;
    // Both ticks are registered once, when the controller starts or is loaded, and the fast one works only while a
    // command runs. Registered at each command, the controllers' fast ticks would run in the order in which their
    // commands came, which a loaded game cannot know: it would play on unlike the saved one.
    if (m_TimerState == TIMERS_NONE)
    {
        cTimerServer& timers = GameTimerServer();
        timers.Add(MakeCallback<&cGroupController::RefreshRare>(this), CHANNEL_GAME_1HZ);
        timers.Add(MakeCallback<&cGroupController::Refresh>(this), CHANNEL_GAME_10HZ);
    }
    m_TimerState = m_CommandMode == STOP ? TIMERS_RARE : TIMERS_BOTH;
}

void cGroupController::RemoveFromTimers()
{
    GameTimerServer().RemoveAll(this);
}

void cGroupController::RemoveEventHandler()
{
    m_Group->GetEvents().Remove<&cGroupController::EventHandler>(ENTITY_EVENT_ARRIVED, this);
}

uint32_t cGroupController::RefreshRare()
{
    PROFILE_SCOPE("Entity", "GroupController_RefreshRare");
    if (m_Group->GetShipCount() == 0 || !m_Group->IsAlive())
        return TIMER_KEEP;
    if (m_RefreshFormationNeeded)
        RefreshFormation();
    else
        m_Group->CenterOnShips();
    if (m_CommandMode != STOP)
        PathFinder();
    RefreshShipsRare();
    return TIMER_KEEP;
}

uint32_t cGroupController::Refresh()
{
    PROFILE_SCOPE("Entity", "GroupController_Refresh");
    if (m_TimerState != TIMERS_BOTH || m_Group->GetShipCount() == 0 || !m_Group->IsAlive())
        return TIMER_KEEP;
    if (m_RefreshFormationNeeded)
        RefreshFormation();
    else
        m_Group->CenterOnShips();
    RefreshShips(); // may end the group, and this controller with it
    return TIMER_KEEP;
}

void cGroupController::SetFormation(const cFormation* formation)
{
    // An order may name a formation that the table lacks; the group then takes the first, as a lookup does.
    if (!formation && cFormationTable::Get().GetCount() > 0)
        formation = &cFormationTable::Get().GetAt(0);
    m_Formation = formation ? formation->shared_from_this() : nullptr;
    m_RefreshFormationNeeded = true;
    if (!m_Group)
        return;
    if (cAIGroup* ai = m_Group->GetAI(); ai && formation)
        ai->SetAttackMode(formation->GetAIAttackMode());
    m_Group->ResetAttackState();
}

void cGroupController::SetFormation(const CString& name)
{
    SetFormation(cFormationTable::Get().FindByName(name));
}

CString cGroupController::GetCommandModeCursor(int mode)
{
    return cCommandModeCursors::Get().GetCursor(mode);
}

void cGroupController::ResetCommandModeCursors()
{
    cCommandModeCursors::Destroy();
}

void cGroupController::SetTargetEntity(cSpaceEntity* entity)
{
    ClearTargetEntity();
    m_TargetEntity = entity;
    if (entity)
        SubscribeToChanges(*entity, cEventFunction::Of<&cGroupController::OnTargetLost>(), entity);
}

void cGroupController::ClearTargetEntity()
{
    if (m_TargetEntity)
        Unsubscribe(*m_TargetEntity, cEventFunction::Of<&cGroupController::OnTargetLost>());
    m_TargetEntity = nullptr;
}

cSpaceEntity* cGroupController::GetAttackTarget(const cEntity* skip) const
{
    if (m_CommandMode != ATTACK)
        return m_TargetEntity;
    for (const tArray<cSpaceEntity*>* list :
         {&m_TargetEntityBlasterArray, &m_TargetEntityTurretArray, &m_TargetEntityCannonArray})
        if (!list->IsEmpty() && IsAttackable((*list)[0]) && (*list)[0] != skip)
            return (*list)[0];
    return nullptr;
}

void cGroupController::OnShipAdded(cShip* /*ship*/)
{
    m_Group->CenterOnShips();
}

void cGroupController::OnShipRemoved(cShip* /*ship*/)
{
    m_Group->CenterOnShips();
}

void cGroupController::Save(cByteWriter& writer) const
{
    cProduct::Save(writer);
    for (uint32_t word : m_ReservedRotation)
        writer.Write(word);
    for (const auto& row : m_FormationMatrix.m)
        for (float value : row)
            writer.Write(value);
    writer.Write<uint8_t>(m_SpyMission ? 1 : 0);
    if (m_SpyMission)
        writer.WriteZString(m_SpyMission->m_Name);
    writer.Write<uint8_t>(m_Formation ? 1 : 0);
    if (m_Formation)
        writer.WriteZString(m_Formation->m_Key);
}

void cGroupController::Load(cByteReader& reader)
{
    cProduct::Load(reader);
    for (uint32_t& word : m_ReservedRotation)
        word = reader.Read<uint32_t>();
    for (auto& row : m_FormationMatrix.m)
        for (float& value : row)
            value = reader.Read<float>();
    m_SpyMission = nullptr;
    if (reader.Read<uint8_t>() != 0)
        m_SpyMission = cSpyMissionServer::Get().FindMission(reader.ReadZString());
    m_Formation = nullptr;
    if (reader.Read<uint8_t>() != 0)
        if (const cFormation* formation = cFormationTable::Get().FindByName(reader.ReadZString()))
            m_Formation = formation->shared_from_this();
    // The members are read by now. A place or a formation that no group has would reach every ship of the group
    // through its moves and its formation.
    for (const tVec3<float>* place :
         {&m_TargetPos, &m_LastFormationTargetPos, &m_NextTargetPos, &m_FormationVector, &m_DirectionVector})
        if (!IsPlace(*place))
            reader.Fail("A group's controller holds a place that no group can have");
    for (const auto& row : m_FormationMatrix.m)
        if (!std::ranges::all_of(row, [](float value) { return std::isfinite(value); }))
            reader.Fail("A group's formation is turned by values that are no numbers");
    m_TimerState = TIMERS_NONE;
    UpdateTimers();
}

void cGroupController::Startup()
{
    cProduct::Startup();
    // A reference that did not resolve loads as null. A damaged save can name an entity twice in a list, whose end
    // would take it out once and leave the other in place.
    for (tArray<cSpaceEntity*>* list :
         {&m_TargetEntityCannonArray, &m_TargetEntityTurretArray, &m_TargetEntityBlasterArray})
    {
        tArray<cSpaceEntity*> distinct;
        for (cSpaceEntity* entity : *list)
            if (entity && !distinct.Contains(entity))
                distinct.Add(entity);
        *list = std::move(distinct);
        for (const cSpaceEntity* entity : *list)
            cTargetListHolders::Get().Add(*entity, *this);
    }
    SavedLinks().Renew();
}

bool cGroupController::KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const
{
    // A handler that no link has is subscribed to nothing: a damaged save can give one, which the controller would
    // never take back when it goes.
    return SavedLinks().Keeps(source, event, handler).value_or(false);
}

cSavedLinks cGroupController::SavedLinks() const
{
    cSavedLinks links(*this);
    // Each subscription is made again in the place of the loaded one, which lacks its parameter: the target's and the
    // lists' hear only of what concerns the owner's empire.
    auto* self = const_cast<cGroupController*>(this);
    links.Follow(
        cEventFunction::Of<&cGroupController::EventHandler>(), ENTITY_EVENT_ARRIVED,
        {m_ScenarioStarted ? m_Group : nullptr},
        [self](cEntity&) { return cEvent::Make<&cGroupController::EventHandler>(ENTITY_EVENT_ARRIVED, self, 2); },
        cSavedLinks::LOADED_REMADE);
    const auto changes = [this](cEventFunction handler) {
        return [this, handler](cEntity& entity) { return MakeChangeSubscription(handler, &entity); };
    };
    const cEventFunction onTargetLost = cEventFunction::Of<&cGroupController::OnTargetLost>();
    links.Follow(onTargetLost, ENTITY_EVENT_CHANGED, {m_TargetEntity}, changes(onTargetLost),
                 cSavedLinks::LOADED_REMADE);
    for (const auto& [list, handler] : TargetLists())
        links.Follow(handler, ENTITY_EVENT_CHANGED, cSavedLinks::Each(*list), changes(handler),
                     cSavedLinks::LOADED_REMADE);
    return links;
}

std::array<cGroupController::cTargetList, 3> cGroupController::TargetLists() const
{
    return {{{&m_TargetEntityCannonArray, cEventFunction::Of<&cGroupController::OnRemoveTargetEntityCannon>()},
             {&m_TargetEntityTurretArray, cEventFunction::Of<&cGroupController::OnRemoveTargetEntityTurret>()},
             {&m_TargetEntityBlasterArray, cEventFunction::Of<&cGroupController::OnRemoveTargetEntityBlaster>()}}};
}
