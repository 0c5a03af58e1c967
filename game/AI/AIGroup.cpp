#include "game/AI/AIGroup.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Core/SavedLinks.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/World.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "game/Script/Script.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
/// From this version a saved patrol position is 16 bytes; before it, back to 24, one more word followed.
constexpr int VERSION_PATROL_LIST = 24;
constexpr int VERSION_SHORT_PATROL_RECORD = 32;
constexpr size_t PATROL_RECORD_BYTES = 16;
constexpr size_t OLD_PATROL_RECORD_BYTES = 20;
constexpr float DEFAULT_GUARD_DISTANCE = 2000.0f;
constexpr float ARRIVED_AT_PATROL_SQ = 500.0f * 500.0f;

/// The handlers of the five fighting jobs for each attack mode, in the order of the slots.
struct cHandlerSet
{
    cAIGroup::cHandler m_GuardPos;
    cAIGroup::cHandler m_GuardEntity;
    cAIGroup::cHandler m_Patrol;
    cAIGroup::cHandler m_Attack;
    cAIGroup::cHandler m_GuardArea;
};

constexpr cHandlerSet HANDLER_SETS[] = {
    {&cAIGroup::GuardPosStepWatchful, &cAIGroup::GuardEntityStepWatchful, &cAIGroup::PatrolStepWatchful,
     &cAIGroup::AttackStepWatchful, &cAIGroup::GuardAreaStepWatchful},
    {&cAIGroup::GuardPosStepNormal, &cAIGroup::GuardEntityStepNormal, &cAIGroup::PatrolStepNormal,
     &cAIGroup::AttackStepNormal, &cAIGroup::GuardAreaStepNormal},
    {&cAIGroup::GuardPosStepAggressive, &cAIGroup::GuardEntityStep, &cAIGroup::PatrolStep, &cAIGroup::AggressiveAttack,
     &cAIGroup::AggressiveGuardArea},
};

/// Every handler that a group's computer player can run, numbered for the save by its place here; 0 is none. The
/// numbers stand in saved games: a new handler goes at the end.
constexpr cAIGroup::cHandler SAVED_HANDLERS[] = {
    nullptr,
    &cAIGroup::IdleModeStep,
    &cAIGroup::RefillModeStep,
    &cAIGroup::GuardPosStepAggressive,
    &cAIGroup::GuardEntityStep,
    &cAIGroup::PatrolStep,
    &cAIGroup::AggressiveAttack,
    &cAIGroup::AggressiveGuardArea,
    &cAIGroup::GuardPosStepWatchful,
    &cAIGroup::GuardPosStepNormal,
    &cAIGroup::GuardEntityStepWatchful,
    &cAIGroup::GuardEntityStepNormal,
    &cAIGroup::PatrolStepWatchful,
    &cAIGroup::PatrolStepNormal,
    &cAIGroup::AttackStepWatchful,
    &cAIGroup::AttackStepNormal,
    &cAIGroup::GuardAreaStepWatchful,
    &cAIGroup::GuardAreaStepNormal,
    &cAIGroup::MineAsteroids,
    &cAIGroup::CollectWreckage,
    &cAIGroup::Colonize,
    &cAIGroup::InhibitJumpNode,
    &cAIGroup::SignalJumpNode,
    &cAIGroup::ProbeMission,
    &cAIGroup::DevProbeMission,
    &cAIGroup::EMPProbeMission,
    &cAIGroup::SSProbeMission,
    &cAIGroup::MilitaryBaseMode,
    &cAIGroup::KamikazeAttack,
    &cAIGroup::SMCAttack,
    &cAIGroup::InfectorAttack,
};

/// Written for a handler missing from the list, which a load then chooses again from the modes.
constexpr uint8_t UNNAMED_HANDLER = 0xFF;

uint8_t HandlerNumber(cAIGroup::cHandler handler)
{
    const auto found = std::ranges::find(SAVED_HANDLERS, handler);
    return found == std::end(SAVED_HANDLERS) ? UNNAMED_HANDLER
                                             : static_cast<uint8_t>(found - std::begin(SAVED_HANDLERS));
}

std::optional<cAIGroup::cHandler> ReadHandler(cByteReader& reader)
{
    const uint8_t number = reader.Read<uint8_t>();
    if (number == UNNAMED_HANDLER)
        return std::nullopt;
    if (number >= std::size(SAVED_HANDLERS))
        reader.Fail(CStringFormat("A group's computer player names the unknown handler %d", number));
    return SAVED_HANDLERS[number];
}

cJumpNode* UsableNodeAt(const tVec3<float>& position, int solarSystemID, bool lastWins)
{
    cJumpNode* found = nullptr;
    for (cJumpNode& node : AllProducts<cJumpNode>())
        if (node.IsUsable() && node.GetSolarSystemID() == solarSystemID && node.GetPosition() == position)
        {
            found = &node;
            if (!lastWins)
                break;
        }
    return found;
}
} // namespace

cAIGroup::cWeaponInfo cAIGroup::GetWeaponInfo(const cGroup& group)
{
    // The pod type codes of the three kinds of weapon, as the target lists sort them.
    static constexpr int cannons[] = {39, 44, 51, 54, 65, 79, 93};
    static constexpr int turrets[] = {40, 45, 52, 55, 66, 80, 94};
    static constexpr int blasters[] = {41, 42, 46, 47, 48, 49, 50, 53, 56, 67, 81, 95};
    const auto isIn = [](int code, const auto& codes) { return std::ranges::find(codes, code) != std::end(codes); };
    cWeaponInfo info;
    for (const cShip* ship : group.GetMembers())
        for (const tProductPtr<cPod>& pod : ship->GetPods())
        {
            if (!KindCast<cWeaponPod>(pod.get()))
                continue;
            const int code = pod->GetPodTypeID();
            info.m_Cannon = info.m_Cannon || isIn(code, cannons);
            info.m_Turret = info.m_Turret || isIn(code, turrets);
            info.m_Blaster = info.m_Blaster || isIn(code, blasters);
        }
    info.m_HasWeapon = info.m_Cannon || info.m_Turret || info.m_Blaster;
    return info;
}

cAIGroup::cAIGroup()
{
    Initialise();
}

cAIGroup::cAIGroup(cGroup* group) : m_OwnerGroup(group)
{
    Initialise();
    if (m_OwnerGroup)
        m_OwnerGroup->m_AttackTargetType = 0;
    AssignNewID();
}

void cAIGroup::Initialise()
{
    SetMode(GroupModeGuardPos);
    m_OrigMode = m_Mode;
    m_EscapeTimer = 0;
    SetAttackMode(AttackModeAggressive);
}

cAIGroup::~cAIGroup()
{
    if (m_GroupScript)
        m_GroupScript->Stop();
    GameTimerServer().RemoveAll(this);
    SetGuardedEntity(nullptr);
    SetEscapeTargetGroup(nullptr);
}

void cAIGroup::RegisterMembers(cMemberTable& members) const
{
    cProduct::RegisterMembers(members);
    members.AddMember("Fleet", &cAIGroup::m_Fleet);
    members.AddMember("Mode", &cAIGroup::m_Mode);
    members.AddMember("AttackMode", &cAIGroup::m_AttackMode);
    members.AddMember("OrigMode", &cAIGroup::m_OrigMode);
    members.AddMember("PatrolMode", &cAIGroup::m_PatrolMode);
    members.AddMember("PatrolIrany", &cAIGroup::m_PatrolIrany);
    members.AddMember("PatrolNr", &cAIGroup::m_PatrolNr);
    members.AddMember("EscapeTimer", &cAIGroup::m_EscapeTimer);
    members.AddMember("InStoryAIMode", &cAIGroup::m_InStoryAIMode);
    members.AddMember("InMoveToGuardPos", &cAIGroup::m_InMoveToGuardPos);
    members.AddMember("GuardPos", &cAIGroup::m_GuardPos);
    members.AddMember("GuardEntity", &cAIGroup::m_GuardEntity);
    members.AddMember("Patrol", &cAIGroup::m_Patrol);
    members.AddMember("Attack", &cAIGroup::m_Attack);
    members.AddMember("Refill", &cAIGroup::m_Refill);
    members.AddMember("Scout", &cAIGroup::m_Scout);
    members.AddMember("TargetSeek", &cAIGroup::m_TargetSeek);
    members.AddMember("GuardedEntity", &cAIGroup::m_GuardedEntity);
    members.AddMember("EscapeTargetGroup", &cAIGroup::m_EscapeTargetGroup);
    members.AddMember("GuardedPos", &cAIGroup::m_GuardedPos);
    members.AddMember("GuardedEntityOffset", &cAIGroup::m_GuardedEntityOffset);
    members.AddMember("GuardedDistance", &cAIGroup::m_GuardedDistance);
    members.AddCallback<&cAIGroup::OnGuardedEntityDeath>("OnGuardedEntityDeath");
    members.AddCallback<&cAIGroup::OnEscapeTargetGroupDeath>("OnEscapeTargetGroupDeath");
    members.AddCallback<&cAIGroup::OnTargetArrived>("OnTargetArrived");
    members.AddMember("RefillPlanet", &cAIGroup::m_RefillPlanet);
    members.AddMember("ThisGroupMustDie", &cAIGroup::m_ThisGroupMustDie);
}

void cAIGroup::Save(cByteWriter& writer) const
{
    cProduct::Save(writer);
    writer.Write<int32_t>(static_cast<int32_t>(m_PatrolPositions.size()));
    for (const cPatrolPos& patrol : m_PatrolPositions)
    {
        writer.Write(patrol.m_Position.x);
        writer.Write(patrol.m_Position.y);
        writer.Write(patrol.m_Position.z);
        writer.Write<int32_t>(patrol.m_SolarSystemID);
    }
}

void cAIGroup::Load(cByteReader& reader)
{
    cProduct::Load(reader);
    // The ticks are registered as the group is read, right after its controller's, as the start registered them:
    // within a channel the callbacks run in that order.
    if (m_OwnerGroup && m_OwnerGroup->m_ScenarioStarted)
        RegisterTicks();
    const int version = cSaveGame::Get().GetLoadedVersion();
    if (version < VERSION_PATROL_LIST)
        return;
    const bool oldRecords = version < VERSION_SHORT_PATROL_RECORD;
    // A damaged count is refused before anything is allocated for it.
    const uint32_t count = reader.ReadCount(oldRecords ? OLD_PATROL_RECORD_BYTES : PATROL_RECORD_BYTES);
    for (uint32_t i = 0; i < count; ++i)
    {
        cPatrolPos patrol;
        patrol.m_Position.x = reader.Read<float>();
        patrol.m_Position.y = reader.Read<float>();
        patrol.m_Position.z = reader.Read<float>();
        patrol.m_SolarSystemID = reader.Read<int32_t>();
        if (oldRecords)
            reader.Read<int32_t>();
        m_PatrolPositions.push_back(patrol);
    }
}

void cAIGroup::ReadInstanceParameters(const cIASection& section)
{
    const auto readFlag = [&](std::string_view key, bool& flag) {
        if (const cIAItem* item = section.GetItem(key))
            flag = FloatToInt(item->GetFloat()) != 0;
    };
    readFlag("CanGuardPos", m_GuardPos);
    readFlag("CanGuardEntity", m_GuardEntity);
    readFlag("CanPatrol", m_Patrol);
    readFlag("CanAttack", m_Attack);
    readFlag("CanRefill", m_Refill);
    if (const cIAItem* item = section.GetItem("GuardedDistance"))
        m_GuardedDistance = item->GetFloat();
    if (const cIAItem* item = section.GetItem("Script"))
        m_ScriptName = item->GetString();
}

void cAIGroup::Start()
{
    if (!m_OwnerGroup)
        return;
    m_GuardedPos = m_OwnerGroup->GetPosition();
    if (HasShips())
    {
        if (const float radar = m_OwnerGroup->GetRadarRange(); radar != 0)
            m_GuardedDistance = radar;
        if (m_OwnerGroup->GetController().m_CommandMode == cGroupController::STOP && m_OwnerGroup->m_AttackCapable)
        {
            m_GuardedPos = m_OwnerGroup->GetPosition();
            SetMode(GroupModeGuardPos);
        }
    }
    OnEscapeTargetGroupDeath();
    StartGroupScript();
    RegisterTicks();
}

void cAIGroup::Startup()
{
    m_GuardedEntityID = m_GuardedEntity ? m_GuardedEntity->GetID() : NO_ENTITY_ID;
    // The handlers are chosen again from the saved modes, but the loaded game goes on as the saved one did: the
    // saved members stay as they were, escapes included, and the ticks keep their rates.
    const int mode = m_Mode;
    const int origMode = m_OrigMode;
    const int escapeTimer = m_EscapeTimer;
    const bool inStory = m_InStoryAIMode;
    const bool inMove = m_InMoveToGuardPos;
    const float guardedDistance = m_GuardedDistance;
    const tVec3<float> offset = m_GuardedEntityOffset;
    SetAttackMode(m_AttackMode);
    SetMode(m_Mode);
    m_Mode = mode;
    m_OrigMode = origMode;
    m_EscapeTimer = escapeTimer;
    m_InStoryAIMode = inStory;
    m_InMoveToGuardPos = inMove;
    m_GuardedDistance = guardedDistance;
    m_GuardedEntityOffset = offset;
    m_ModeHandler = m_LoadedModeHandler.value_or(m_ModeHandler);
    m_AttackHandler = m_LoadedAttackHandler.value_or(m_AttackHandler);
    m_LoadedModeHandler.reset();
    m_LoadedAttackHandler.reset();
    BindPatrolJumpNodes();
    RenewLoadedLinks();
}

void cAIGroup::RenewLoadedLinks()
{
    // A damaged save can name a fleet that does not lead the group, which would never let it go; and it can lack
    // the subscriptions that clear the links to the guarded group and the escape target when they go.
    const auto* fleet = KindCast<cAIFleet>(m_Fleet);
    if (!fleet || !fleet->Leads(*this))
        m_Fleet = nullptr;
    SavedLinks().Renew();
}

cSavedLinks cAIGroup::SavedLinks() const
{
    cSavedLinks links(*this);
    links.Follow<&cAIGroup::OnEscapeTargetGroupDeath>(ENTITY_EVENT_DESTROYED, {m_EscapeTargetGroup});
    // A planet outlives the game, and is guarded without a subscription.
    cSpaceEntity* guarded = m_GuardedEntity && m_GuardedEntity->IsKindOf<cGroup>() ? m_GuardedEntity : nullptr;
    links.Follow<&cAIGroup::OnGuardedEntityDeath>(ENTITY_EVENT_DESTROYED, {guarded});
    // Subscribed only while the group waits for an arrival, so never made here.
    links.Follow(cEventFunction::Of<&cAIGroup::OnTargetArrived>(), ENTITY_EVENT_ARRIVED, {m_OwnerGroup}, {});
    return links;
}

bool cAIGroup::KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const
{
    return SavedLinks().Keeps(source, event, handler).value_or(true);
}

void cAIGroup::SaveHandlers(cByteWriter& writer) const
{
    writer.Write(HandlerNumber(m_ModeHandler));
    writer.Write(HandlerNumber(m_AttackHandler));
}

void cAIGroup::LoadHandlers(cByteReader& reader)
{
    m_LoadedModeHandler = ReadHandler(reader);
    m_LoadedAttackHandler = ReadHandler(reader);
}

void cAIGroup::StartGroupScript()
{
    cWorld* world = cWorld::GetIfExists();
    if (m_ScriptName.IsEmpty() || !world)
        return;
    m_GroupScript = std::make_unique<CScript>(world->GetScriptHost());
    m_GroupScript->SetUnit([group = m_OwnerGroup] { return group->m_StringID; });
    m_GroupScript->RunScript(m_ScriptName);
}

void cAIGroup::RegisterTicks()
{
    GameTimerServer().Add(MakeCallback<&cAIGroup::Refresh>(this), CHANNEL_GAME_5HZ, 1, 1.0f);
    GameTimerServer().Add(MakeCallback<&cAIGroup::RareRefresh>(this), CHANNEL_GAME_1HZ, 1, 1.0f);
}

void cAIGroup::BindPatrolJumpNodes()
{
    for (cPatrolPos& patrol : m_PatrolPositions)
        patrol.m_JumpNode = UsableNodeAt(patrol.m_Position, patrol.m_SolarSystemID, true);
}

bool cAIGroup::HasShips() const
{
    return m_OwnerGroup && m_OwnerGroup->GetShipCount() > 0;
}

bool cAIGroup::IsOwnerComputer() const
{
    const cEmpire* owner = m_OwnerGroup ? m_OwnerGroup->GetOwner() : nullptr;
    return owner && owner->IsComputerPlayer();
}

void cAIGroup::SetMode(int mode)
{
    m_EscapeTimer = 0;
    const int previous = m_Mode;
    const auto enter = [&](cHandler handler, bool capability, bool keepsOrigin) {
        if (!capability)
            return false;
        if (keepsOrigin)
            m_OrigMode = previous;
        m_Mode = mode;
        if (!keepsOrigin)
            m_OrigMode = m_Mode;
        m_ModeHandler = handler;
        return true;
    };
    switch (mode)
    {
    case GroupModeIdle:
        m_Mode = GroupModeIdle;
        m_ModeHandler = &cAIGroup::IdleModeStep;
        break;
    case GroupModeGuardPos:
        if (enter(m_GuardPosHandler, m_GuardPos, false))
        {
            m_InMoveToGuardPos = true;
            m_InStoryAIMode = false;
        }
        break;
    case GroupModeGuardEntity:
        if (enter(m_GuardEntityHandler, m_GuardEntity, false))
            m_GuardedEntityOffset = {0, 0, 0};
        break;
    case GroupModePatrol:
        enter(m_PatrolHandler, m_Patrol, false);
        break;
    case GroupModeAttack:
        if (m_Attack)
        {
            m_Mode = mode;
            m_ModeHandler = m_AttackHandler;
        }
        break;
    case GroupModeRefill:
        enter(&cAIGroup::RefillModeStep, m_Refill, true);
        break;
    case GroupModeGuardArea:
        if (enter(m_GuardAreaHandler, m_GuardPos, false))
            m_InMoveToGuardPos = true;
        break;
    case GroupModeSignalJumpNode:
    case GroupModeMilitaryBase:
        enter(nullptr, true, true);
        SelectModeHandler(mode);
        m_InMoveToGuardPos = false;
        break;
    case GroupModeMineAsteroids:
    case GroupModeProbe:
    case GroupModeCollectWreckage:
    case GroupModeColonize:
    case GroupModeInhibitJumpNode:
        enter(nullptr, true, true);
        SelectModeHandler(mode);
        break;
    default:
        m_Mode = GroupModeIdle;
        m_ModeHandler = &cAIGroup::IdleModeStep;
        break;
    }
    if (!m_OwnerGroup)
        return;
    if (m_OwnerGroup->m_WreckageBase && (m_Mode != GroupModePatrol || m_PatrolPositions.empty()))
    {
        m_ModeHandler = &cAIGroup::CollectWreckage;
        m_Mode = m_OrigMode = GroupModeCollectWreckage;
    }
    if (m_OwnerGroup->m_MineBase)
    {
        m_ModeHandler = &cAIGroup::MineAsteroids;
        m_OrigMode = m_Mode;
        m_Mode = mode;
    }
    if (m_OwnerGroup->m_Colonization)
    {
        if (m_Mode >= GroupModeInhibitJumpNode)
        {
            m_ModeHandler = &cAIGroup::IdleModeStep;
            m_Mode = GroupModeIdle;
        }
        else if (m_Mode != GroupModePatrol)
        {
            m_ModeHandler = &cAIGroup::Colonize;
            m_Mode = m_OrigMode = GroupModeColonize;
        }
    }
    // Special attackers of a computer player attack, whatever they were asked and whatever they may.
    if (IsOwnerComputer())
        if (const cHandler special = SpecialAttackHandler())
        {
            m_AttackHandler = special;
            m_Mode = GroupModeAttack;
            m_ModeHandler = m_AttackHandler;
        }
}

void cAIGroup::SetAttackMode(int attackMode)
{
    m_EscapeTimer = 0;
    if (attackMode >= AttackModeWatchful && attackMode <= AttackModeAggressive)
    {
        const cHandlerSet& set = HANDLER_SETS[attackMode];
        m_GuardPosHandler = set.m_GuardPos;
        m_GuardEntityHandler = set.m_GuardEntity;
        m_PatrolHandler = set.m_Patrol;
        m_AttackHandler = set.m_Attack;
        m_GuardAreaHandler = set.m_GuardArea;
        m_AttackMode = attackMode;
        if (HasShips())
        {
            const float reach = std::sqrt(m_OwnerGroup->GetFirstShip()->m_MaxWeaponReachSq);
            const float radar = attackMode == AttackModeWatchful ? 0 : m_OwnerGroup->GetRadarRange();
            if (radar != 0)
                m_GuardedDistance = radar;
            else if (reach != 0)
                m_GuardedDistance = reach;
            else if (attackMode != AttackModeWatchful && m_GuardedDistance == 0)
                m_GuardedDistance = DEFAULT_GUARD_DISTANCE;
        }
    }
    if (const cHandler special = SpecialAttackHandler())
        m_AttackHandler = special;
    switch (m_Mode)
    {
    case GroupModeGuardPos:
        m_ModeHandler = m_GuardPosHandler;
        break;
    case GroupModeGuardEntity:
        m_ModeHandler = m_GuardEntityHandler;
        break;
    case GroupModePatrol:
        m_ModeHandler = m_PatrolHandler;
        break;
    case GroupModeAttack:
        m_ModeHandler = m_AttackHandler;
        break;
    case GroupModeGuardArea:
        m_ModeHandler = m_GuardAreaHandler;
        break;
    default:
        break;
    }
}

cSpaceEntity* cAIGroup::GetGuardedEntity() const
{
    // A planet is guarded without a subscription, so its pointer is trusted only while its identifier leads to it.
    if (m_GuardedEntity && FindProductByID<cSpaceEntity>(m_GuardedEntityID) != m_GuardedEntity)
        return nullptr;
    return m_GuardedEntity;
}

void cAIGroup::SetGuardedEntity(cSpaceEntity* entity)
{
    if (cSpaceEntity* old = GetGuardedEntity())
        old->GetEvents().Remove<&cAIGroup::OnGuardedEntityDeath>(ENTITY_EVENT_DESTROYED, this);
    m_GuardedEntity = entity;
    m_GuardedEntityID = entity ? entity->GetID() : NO_ENTITY_ID;
    // A planet outlives the game, so only a guarded group is watched.
    if (m_GuardedEntity && m_GuardedEntity->IsKindOf<cGroup>())
        m_GuardedEntity->GetEvents().Add(cEvent::Make<&cAIGroup::OnGuardedEntityDeath>(ENTITY_EVENT_DESTROYED, this));
}

void cAIGroup::SetEscapeTargetGroup(cGroup* group)
{
    if (m_EscapeTargetGroup)
        m_EscapeTargetGroup->GetEvents().Remove<&cAIGroup::OnEscapeTargetGroupDeath>(ENTITY_EVENT_DESTROYED, this);
    m_EscapeTargetGroup = group;
    if (m_EscapeTargetGroup)
        m_EscapeTargetGroup->GetEvents().Add(
            cEvent::Make<&cAIGroup::OnEscapeTargetGroupDeath>(ENTITY_EVENT_DESTROYED, this));
}

void cAIGroup::OnGuardedEntityDeath()
{
    SetGuardedEntity(nullptr);
}

void cAIGroup::OnEscapeTargetGroupDeath()
{
    SetEscapeTargetGroup(nullptr);
    if (!m_OwnerGroup || !m_OwnerGroup->IsAlive())
        return;
    const cAIGroupHolder* groups = cAIManager::Get().GetSystemGroups(m_OwnerGroup->GetSolarSystemID());
    if (!groups)
        return;
    for (int i = groups->GetCount() - 1; i >= 0; --i)
    {
        cGroup* other = groups->GetEntity(i);
        if (other != m_OwnerGroup && other->GetOwner() == m_OwnerGroup->GetOwner() && other->m_MilitaryBase)
        {
            SetEscapeTargetGroup(other);
            return;
        }
    }
}

void cAIGroup::AddPatrolPos(float x, float y, float z, int solarSystemID)
{
    const tVec3<float> position{x, y, z};
    m_PatrolPositions.push_back({position, solarSystemID, UsableNodeAt(position, solarSystemID, false)});
}

bool cAIGroup::CheckPatrolPos() const
{
    if (!m_OwnerGroup || m_PatrolMode != 2 || m_PatrolNr < 0 ||
        m_PatrolNr >= static_cast<int>(m_PatrolPositions.size()))
        return false;
    return DistanceSq(m_OwnerGroup->GetPosition(), m_PatrolPositions[m_PatrolNr].m_Position) < ARRIVED_AT_PATROL_SQ &&
           m_OwnerGroup->GetController().m_CommandMode == cGroupController::STOP;
}

void cAIGroup::ForgetGroup()
{
    if (m_OwnerGroup)
        cAIManager::Get().RemoveGroup(*m_OwnerGroup);
}

void cAIGroup::RegisterGroup()
{
    if (m_OwnerGroup)
        cAIManager::Get().AddGroup(*m_OwnerGroup);
}

void cAIGroup::RefillModeStep()
{
    if (m_RefillPlanet && m_OwnerGroup && m_RefillPlanet->GetOwner() != m_OwnerGroup->GetOwner())
        SetMode(m_OrigMode);
}
