#include "game/AI/AIFleet.h"

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "game/AI/AIEmpire.h"
#include "game/AI/AIGroup.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"

#include <algorithm>
#include <cmath>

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
} // namespace

cAIFleet::cAIFleet()
{
    FillFormationOffsets();
}

cAIFleet::cAIFleet(cAIEmpire* ai) : m_AI(ai)
{
    FillFormationOffsets();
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
}

void cAIFleet::OnGuardedEntityDeath()
{
    SetGuardedEntity(nullptr);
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
    if (m_FlagShip == member)
        m_FlagShip = nullptr;
    MeasureMembers();
}

void cAIFleet::RemoveAllGroups()
{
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
    float farthestSquared = DEFAULT_GUARDED_DISTANCE_SQUARED;
    for (auto member = m_AIGroupsArray.rbegin(); member != m_AIGroupsArray.rend(); ++member)
    {
        const cGroup* group = (*member)->GetGroup();
        if (!group)
            continue;
        farthestSquared = std::max(farthestSquared, (group->GetPosition() - m_GuardedPos).LengthSq());
        const cGroup* flagship = m_FlagShip ? m_FlagShip->GetGroup() : nullptr;
        if (!flagship || group->m_ClassSize > flagship->m_ClassSize)
            m_FlagShip = *member;
    }
    m_GuardedDistance = std::sqrt(farthestSquared);
}

void cAIFleet::OnGroupDeath(cRoot* member)
{
    if (auto* ai = KindCast<cAIGroup>(member))
        RemoveGroup(ai);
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
