#include "game/AI/AIFleet.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerChannels.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "game/AI/AIEmpire.h"
#include "game/AI/AIEntityHolder.h"
#include "game/AI/AIGroup.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Core/SavedLinks.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Special/Spy.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/SpyMissionServer.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/Pods/Pod.h"
#include "game/Pods/Weapon/WeaponPod.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// The fleet's radius when it has no member far out, and the square that its search starts from.
constexpr float DEFAULT_GUARDED_DISTANCE = 2000;
constexpr float DEFAULT_GUARDED_DISTANCE_SQUARED = DEFAULT_GUARDED_DISTANCE * DEFAULT_GUARDED_DISTANCE;

using tOffsets = std::vector<tVec3<float>>;

// Races 0, 1 and 3 keep their groups close; race 2 spreads its large ships far along the flagship's sides.
const tOffsets CLOSE_FORMATION{{-1000, 0, 0}, {0, 0, 600}, {0, 0, -600}, {0, 600, 0},
                               {0, -600, 0},  {600, 0, 0}, {-600, 0, 0}};
const tOffsets WIDE_SMALL_FORMATION{{-1000, 0, 0}, {0, 0, 6000}, {0, 0, -6000}, {0, 600, 0},
                                    {0, -600, 0},  {600, 0, 0},  {-600, 0, 0}};
const tOffsets WIDE_LARGE_FORMATION{{-1000, 0, 0}, {0, 0, 16000}, {0, 0, -16000}, {0, 1600, 0},
                                    {0, -1600, 0}, {1600, 0, 0},  {-1600, 0, 0}};

int FormationSetOfRace(int raceID)
{
    return raceID <= 1 ? 0 : raceID - 1;
}

/// The ticks come more often on the harder levels; -1 for a level that has none.
int TickChannelOfDifficulty(int difficulty)
{
    switch (difficulty)
    {
    case 0:
        return CHANNEL_GAME_10S;
    case 1:
        return CHANNEL_GAME_2S;
    case 2:
        return CHANNEL_GAME_1HZ;
    default:
        return -1;
    }
}
} // namespace

cAIFleet::cAIFleet()
{
    FillFormationOffsets();
    SetAttackMode(0);
    SetMode(MODE_IDLE);
}

cAIFleet::cAIFleet(cAIEmpire* ai) : m_AI(ai)
{
    FillFormationOffsets();
    SetAttackMode(0);
    SetMode(MODE_IDLE);
    AssignNewID();
}

cAIFleet::~cAIFleet()
{
    GameTimerServer().RemoveAll(this);
    SetGuardedEntity(nullptr);
    RemoveAllGroups();
}

void cAIFleet::FillFormationOffsets()
{
    for (int set = 0; set < FORMATION_SETS; ++set)
        for (int size = 0; size < CLASS_SIZES; ++size)
            m_FormationOffsets[set][size] = CLOSE_FORMATION;
    constexpr int RACE_2_SET = 1;
    m_FormationOffsets[RACE_2_SET][0] = WIDE_SMALL_FORMATION;
    for (int size = 1; size < CLASS_SIZES; ++size)
        m_FormationOffsets[RACE_2_SET][size] = WIDE_LARGE_FORMATION;
}

const std::vector<tVec3<float>>& cAIFleet::GetFormationOffsets(int raceID, int classSize) const
{
    static const tOffsets none;
    const int set = FormationSetOfRace(raceID);
    if (raceID < 0 || set >= FORMATION_SETS || classSize < 1 || classSize > CLASS_SIZES)
        return none;
    return m_FormationOffsets[set][classSize - 1];
}

void cAIFleet::RegisterTicks()
{
    const int channel = TickChannelOfDifficulty(cGameDataHolder::Get().m_Difficulty);
    if (channel < 0)
        return;
    GameTimerServer().Add(MakeCallback<&cAIFleet::Refresh>(this), channel);
    GameTimerServer().Add(MakeCallback<&cAIFleet::RareRefresh>(this), channel);
}

void cAIFleet::Start()
{
    SetMode(MODE_ATTACK);
    RegisterTicks();
    // The wait is given in seconds and counted in ticks, which come more slowly on the easier levels.
    const int difficulty = cGameDataHolder::Get().m_Difficulty;
    if (difficulty == 0 && m_AIWaitTimeBeforeFirstAttack != 0)
        m_AIWaitTimeBeforeFirstAttack /= 10;
    else if (difficulty == 1 && m_AIWaitTimeBeforeFirstAttack != 0)
        m_AIWaitTimeBeforeFirstAttack /= 2;
}

void cAIFleet::Startup()
{
    // A member that the saved game no longer holds is dropped, and so is one listed twice or one that names another
    // fleet or none: the fleet would hear of its end once, or not at all, and order its group after it had gone.
    std::vector<cAIGroup*> members;
    for (cAIGroup* member : m_AIGroupsArray)
        if (member && member->GetGroup() && member->m_Fleet == this &&
            std::ranges::find(members, member) == members.end())
            members.push_back(member);
    m_AIGroupsArray = std::move(members);
    SavedLinks().Renew();
    if (m_FlagShip && !LeadsGroup(*m_FlagShip))
        m_FlagShip = nullptr;
    // Only the handlers are chosen again: what the mode setters also clear (a raid's target, the jump's exit) was
    // saved and stays.
    SelectHandlers();
    RegisterTicks();
}

cSavedLinks cAIFleet::SavedLinks() const
{
    cSavedLinks links(*this);
    // A member that names another fleet or none, or whose group is gone, is no link. Each subscription is made again
    // in its place, so that it names its member: with another one the fleet would let the wrong member go.
    std::vector<cEntity*> groups;
    for (const cAIGroup* member : m_AIGroupsArray)
        if (member && member->GetGroup() && member->m_Fleet == this)
            groups.push_back(member->GetGroup());
    links.Follow<&cAIFleet::OnGroupDeath>(
        ENTITY_EVENT_DESTROYED, std::move(groups),
        [](cEntity& group) -> cRoot* { return static_cast<cGroup&>(group).GetAI(); }, cSavedLinks::LOADED_REMADE);
    links.Follow<&cAIFleet::OnGuardedEntityDeath>(ENTITY_EVENT_DESTROYED, {m_GuardedEntity});
    links.Follow<&cAIFleet::OnGuardedEntityDeath>(ENTITY_EVENT_CHANGED, {m_GuardedEntity});
    return links;
}

bool cAIFleet::Leads(const cAIGroup& member) const
{
    return std::ranges::find(m_AIGroupsArray, &member) != m_AIGroupsArray.end();
}

bool cAIFleet::LeadsGroup(const cGroup& group) const
{
    return std::ranges::any_of(m_AIGroupsArray, [&](const cAIGroup* member) { return member->GetGroup() == &group; });
}

bool cAIFleet::KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const
{
    return SavedLinks().Keeps(source, event, handler).value_or(true);
}

bool cAIFleet::IsActive() const
{
    const cEmpire* owner = m_AI ? m_AI->GetOwnerEmpire() : nullptr;
    return !cGameDataHolder::Get().m_AIControllOff && owner && owner->m_AIControlOn && owner->IsComputerPlayer();
}

void cAIFleet::SetMode(int mode)
{
    switch (mode)
    {
    case MODE_IDLE:
    case MODE_HOLD:
        m_Mode = mode;
        m_ModeHandler = nullptr;
        break;
    case 1:
    case 2:
    case MODE_ATTACK:
        m_Mode = MODE_ATTACK;
        m_ModeHandler = &cAIFleet::RunAttackHandler;
        break;
    case MODE_SPY:
        m_Mode = mode;
        m_ModeHandler = &cAIFleet::InSpyMode;
        break;
    case MODE_JUMP:
        m_Mode = mode;
        m_ModeHandler = &cAIFleet::JumpMode;
        m_TargetJumpNode = nullptr;
        break;
    case MODE_SCOUT:
        m_Mode = mode;
        m_ModeHandler = &cAIFleet::InScoutMode;
        m_Scout = true;
        break;
    case MODE_MINES:
        m_Mode = mode;
        m_ModeHandler = &cAIFleet::DeployMine;
        break;
    default:
        break;
    }
    ApplyKindModes();
}

void cAIFleet::SelectHandlers()
{
    const int mode = m_Mode == 1 || m_Mode == 2 ? MODE_ATTACK : m_Mode;
    switch (mode)
    {
    case MODE_ATTACK:
        m_ModeHandler = &cAIFleet::RunAttackHandler;
        break;
    case MODE_SPY:
        m_ModeHandler = &cAIFleet::InSpyMode;
        break;
    case MODE_JUMP:
        m_ModeHandler = &cAIFleet::JumpMode;
        break;
    case MODE_SCOUT:
        m_ModeHandler = &cAIFleet::InScoutMode;
        break;
    case MODE_MINES:
        m_ModeHandler = &cAIFleet::DeployMine;
        break;
    default:
        m_ModeHandler = nullptr;
        break;
    }
    m_Mode = mode;
    switch (m_AttackMode)
    {
    case ATTACK_KAMIKAZE:
    case ATTACK_PLANETS:
        m_AttackModeHandler = &cAIFleet::KamikazeAttackMode;
        break;
    case ATTACK_RAID:
        m_AttackModeHandler = &cAIFleet::DiverzansAttackMode;
        break;
    default:
        m_AttackModeHandler = nullptr;
        break;
    }
}

void cAIFleet::ApplyKindModes()
{
    const cGroup* lead = m_AIGroupsArray.empty() ? nullptr : m_AIGroupsArray.front()->GetGroup();
    if (!lead)
        return;
    const cShip* first = lead->GetFirstShip();
    if (first && first->IsKindOf<cSpy>())
    {
        m_FormationComplet = true;
        if (m_Mode != MODE_JUMP)
        {
            m_Mode = MODE_SPY;
            m_ModeHandler = &cAIFleet::InSpyMode;
        }
    }
    if (lead->m_MineDeployer)
    {
        m_FormationComplet = true;
        if (m_Mode != MODE_JUMP)
        {
            m_Mode = MODE_MINES;
            m_ModeHandler = &cAIFleet::DeployMine;
        }
    }
}

void cAIFleet::SetAttackMode(int attackMode)
{
    switch (attackMode)
    {
    case ATTACK_KAMIKAZE:
        m_AttackModeHandler = &cAIFleet::KamikazeAttackMode;
        break;
    case ATTACK_PLANETS:
        m_AttackModeHandler = &cAIFleet::KamikazeAttackMode;
        m_PlanetAttacker = true;
        break;
    case ATTACK_NONE:
        m_AttackModeHandler = nullptr;
        break;
    case ATTACK_RAID:
        m_AttackModeHandler = &cAIFleet::DiverzansAttackMode;
        SetGuardedEntity(nullptr);
        m_InMoveToGuardPos = false;
        m_Diverzans = true;
        break;
    default:
        return;
    }
    m_AttackMode = attackMode;
    SetMode(m_Mode);
}

void cAIFleet::RunAttackHandler()
{
    if (m_AttackModeHandler)
        (this->*m_AttackModeHandler)();
}

void cAIFleet::SetGuardedEntity(cSpaceEntity* entity)
{
    if (m_GuardedEntity)
    {
        cEventHolder& events = m_GuardedEntity->GetEvents();
        events.Remove<&cAIFleet::OnGuardedEntityDeath>(ENTITY_EVENT_DESTROYED, this);
        events.Remove<&cAIFleet::OnGuardedEntityDeath>(ENTITY_EVENT_CHANGED, this);
        m_GuardedEntity = nullptr;
    }
    m_GuardedEntity = entity;
    if (!entity)
        return;
    // A dying entity fires its changed event first, which drops both subscriptions.
    entity->GetEvents().Add(cEvent::Make<&cAIFleet::OnGuardedEntityDeath>(ENTITY_EVENT_DESTROYED, this));
    entity->GetEvents().Add(cEvent::Make<&cAIFleet::OnGuardedEntityDeath>(ENTITY_EVENT_CHANGED, this));
    entity->GetEvents().Purge();
}

void cAIFleet::OnGuardedEntityDeath()
{
    SetGuardedEntity(nullptr);
    if (m_AttackMode != ATTACK_RAID)
        return;
    // A raid whose target is gone climbs away, each group straight up from where it is.
    for (auto member = m_AIGroupsArray.rbegin(); member != m_AIGroupsArray.rend(); ++member)
    {
        cGroup* group = (*member)->GetGroup();
        if (!group)
            continue;
        m_GuardedPos = Lifted(group->GetPosition());
        group->GetController().ExecutePosCommand(cGroupController::MOVE, m_GuardedPos);
        group->RestoreMaxSpeed();
    }
}

void cAIFleet::OnGroupDeath(cRoot* member)
{
    if (auto* ai = KindCast<cAIGroup>(member))
        RemoveGroup(ai);
}

void cAIFleet::AddGroup(cAIGroup* member)
{
    cGroup* group = member->GetGroup();
    m_AIGroupsArray.push_back(member);
    group->m_AttackTargetType = 0;
    if (m_Mode != MODE_SPY)
        m_GuardedPos = group->GetPosition();
    member->m_Fleet = this;
    group->GetEvents().Add(cEvent::Make<&cAIFleet::OnGroupDeath>(ENTITY_EVENT_DESTROYED, this, member));
    group->GetEvents().Purge();
    MeasureMembers();
    m_ScoutDistance = m_GuardedDistance / 2;
    const cShip* first = group->GetFirstShip();
    if (first && first->IsKindOf<cSpy>())
        m_Spy = true;
    if (group->m_MineDeployer)
        m_MineDeployer = true;
    // A group that its system does not list adds nothing: the record would hold another entity's summary.
    cAIGroupHolder* holder = cAIManager::Get().GetSystemGroups(group->GetSolarSystemID());
    if (!holder || !holder->Contains(*group))
        return;
    holder->GetWeaponInfoOf(*group);
    const cAIWeaponFlags& weapons = cAIManager::Get().m_Weapons;
    m_IsCannon = m_IsCannon || weapons.m_IsCannon;
    m_IsTurret = m_IsTurret || weapons.m_IsTurret;
    m_IsBlaster = m_IsBlaster || weapons.m_IsBlaster;
    m_IsMissile = m_IsMissile || weapons.m_IsMissile;
    m_CanKill = m_CanKill || weapons.m_CanKill;
    m_HasWeapon = m_HasWeapon || weapons.m_HasWeapon;
}

void cAIFleet::RemoveGroup(cAIGroup* member)
{
    if (const auto place = std::find(m_AIGroupsArray.begin(), m_AIGroupsArray.end(), member);
        place != m_AIGroupsArray.end())
    {
        *place = m_AIGroupsArray.back();
        m_AIGroupsArray.pop_back();
    }
    member->LeaveFleet();
    cGroup* group = member->GetGroup();
    if (group && group->IsAlive())
        group->GetEvents().Remove<&cAIFleet::OnGroupDeath>(ENTITY_EVENT_DESTROYED, this);
    if (!m_AIGroupsArray.empty() && m_AIGroupsArray.front()->GetGroup())
        m_GuardedPos = m_AIGroupsArray.front()->GetGroup()->GetPosition();
    if (m_FlagShip == group)
        m_FlagShip = nullptr;
    MeasureMembers();
}

void cAIFleet::RemoveAllGroups()
{
    // A fleet of a load that failed before its pointers were set holds empty places for its members.
    std::erase(m_AIGroupsArray, nullptr);
    while (!m_AIGroupsArray.empty())
    {
        cAIGroup* member = m_AIGroupsArray.front();
        if (cGroup* group = member->GetGroup())
            group->m_New4AI = true;
        RemoveGroup(member);
    }
}

void cAIFleet::MeasureMembers()
{
    float reachSq = DEFAULT_GUARDED_DISTANCE_SQUARED;
    for (auto member = m_AIGroupsArray.rbegin(); member != m_AIGroupsArray.rend(); ++member)
    {
        cGroup* group = (*member)->GetGroup();
        if (!group || !group->IsAlive() || !group->GetFirstShip())
            continue;
        reachSq = std::max(reachSq, group->GetFirstShip()->m_MaxWeaponReachSq);
        if (!m_FlagShip || m_FlagShip->m_ClassSize < group->m_ClassSize)
            m_FlagShip = group;
    }
    m_GuardedDistance = std::sqrt(reachSq);
}

tVec3<float> cAIFleet::Lifted(tVec3<float> position)
{
    constexpr float RAID_HEIGHT = 20000;
    position.z = RAID_HEIGHT;
    return position;
}

cAIWeaponFlags cAIFleet::SummaryOf(const cGroup& group)
{
    cAIManager& manager = cAIManager::Get();
    cAIGroupHolder* holder = manager.GetSystemGroups(group.GetSolarSystemID());
    // A group that its system's list lacks (on its way between systems, or listed nowhere yet) has no cached flags.
    // Left alone, the record would hold whatever the last summary put there, another entity's weapons; summed afresh,
    // the group is judged by its own.
    if (holder && holder->Contains(group))
        holder->GetWeaponInfoOf(group);
    else
        manager.AI_GetWeaponInfo(&group, false);
    return manager.m_Weapons;
}

void cAIFleet::RegisterMembers(cMemberTable& members) const
{
    cProduct::RegisterMembers(members);
    members.AddMember("AIGroupsArray", &cAIFleet::m_AIGroupsArray);
    members.AddMember("AI", &cAIFleet::m_AI);
    members.AddMember("Mode", &cAIFleet::m_Mode);
    members.AddMember("AttackMode", &cAIFleet::m_AttackMode);
    members.AddMember("PatrolMode", &cAIFleet::m_PatrolMode);
    members.AddMember("PatrolIrany", &cAIFleet::m_PatrolIrany);
    members.AddMember("PatrolNr", &cAIFleet::m_PatrolNr);
    members.AddMember("GuardedEntity", &cAIFleet::m_GuardedEntity);
    members.AddMember("TargetJumpNode", &cAIFleet::m_TargetJumpNode);
    members.AddMember("LastTargetJumpNode", &cAIFleet::m_LastTargetJumpNode);
    members.AddMember("GuardedPos", &cAIFleet::m_GuardedPos);
    members.AddMember("InMoveToGuardPos", &cAIFleet::m_InMoveToGuardPos);
    members.AddMember("GuardedDistance", &cAIFleet::m_GuardedDistance);
    members.AddMember("PatrolPosArray", &cAIFleet::m_PatrolPosArray);
    members.AddMember("Name", &cAIFleet::m_Name);
    members.AddCallback<&cAIFleet::OnGuardedEntityDeath>("OnGuardedEntityDeath");
    members.AddCallback<&cAIFleet::OnGroupDeath>("OnGroupDeath");
    members.AddMember("AIWaitTimeBeforeFirstAttack", &cAIFleet::m_AIWaitTimeBeforeFirstAttack);
    members.AddMember("ScoutDistance", &cAIFleet::m_ScoutDistance);
    members.AddMember("TargetPlanet", &cAIFleet::m_TargetPlanet);
    members.AddMember("FlagShip", &cAIFleet::m_FlagShip);
    members.AddMember("FormationComplet", &cAIFleet::m_FormationComplet);
    members.AddMember("Diverzans", &cAIFleet::m_Diverzans);
    members.AddMember("Scout", &cAIFleet::m_Scout);
    members.AddMember("DeployMineToJumpnode", &cAIFleet::m_DeployMineToJumpnode);
    members.AddMember("FlagshipInFormation", &cAIFleet::m_FlagshipInFormation);
    members.AddMember("Spy", &cAIFleet::m_Spy);
    members.AddMember("MineDeployer", &cAIFleet::m_MineDeployer);
    members.AddMember("InMoveToMineLayerPos", &cAIFleet::m_InMoveToMineLayerPos);
    members.AddMember("StartDeployMine", &cAIFleet::m_StartDeployMine);
    members.AddMember("DeployMinePhase", &cAIFleet::m_DeployMinePhase);
    members.AddMember("PlanetAttacker", &cAIFleet::m_PlanetAttacker);
    members.AddMember("IsCannon", &cAIFleet::m_IsCannon);
    members.AddMember("IsTurret", &cAIFleet::m_IsTurret);
    members.AddMember("IsBlaster", &cAIFleet::m_IsBlaster);
    members.AddMember("IsMissile", &cAIFleet::m_IsMissile);
    members.AddMember("CanKill", &cAIFleet::m_CanKill);
    members.AddMember("HasWeapon", &cAIFleet::m_HasWeapon);
    members.AddMember("Mennek", &cAIFleet::m_Mennek);
}

void cAIFleet::SaveSearches(cByteWriter& writer) const
{
    writer.Write<uint32_t>(static_cast<uint32_t>(m_VisitedSolarSystems.size()));
    for (const int system : m_VisitedSolarSystems)
        writer.Write<int32_t>(system);
    const cSpyMissionServer& missions = cSpyMissionServer::Get();
    int32_t spyMission = -1;
    for (int i = 0; i < missions.GetCount() && m_LastSpyMission; ++i)
        if (missions.GetAt(i) == m_LastSpyMission)
            spyMission = i;
    writer.Write(spyMission);
}

void cAIFleet::LoadSearches(cByteReader& reader)
{
    m_VisitedSolarSystems = reader.ReadArray<int32_t>(reader.ReadCount(sizeof(int32_t)));
    const int32_t spyMission = reader.Read<int32_t>();
    const cSpyMissionServer& missions = cSpyMissionServer::Get();
    m_LastSpyMission = spyMission >= 0 && spyMission < missions.GetCount() ? missions.GetAt(spyMission) : nullptr;
}
