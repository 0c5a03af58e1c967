#include "game/Entities/Special/Spy.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/MemberTable.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/GroupWorld.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/SpyMission.h"
#include "game/EntityAssistantClasses/SpyMissionServer.h"

#include <algorithm>

namespace
{
/// The share of a mission's time after which counter-intelligence first looks for the spy.
constexpr float COUNTER_INTELLIGENCE_SHARE = 0.7f;

/// The mission that a spy may leave for another at any time.
constexpr const char* TRAINING_MISSION = "TRAINING";

// What a mission may aim at.
enum eTargetType : int
{
    TARGET_NONE = 0,
    TARGET_PLANET = 1, ///< of an empire that is no ally
    TARGET_ANY_PLANET = 2,
    TARGET_GROUP = 3, ///< of an empire that is no ally
    TARGET_PLANET_OR_GROUP = 4,
};

void SaveMission(cByteWriter& writer, const cSpyMission* mission)
{
    writer.Write<uint8_t>(mission ? 1 : 0);
    if (mission)
        writer.WriteZString(mission->m_Name.View());
}

const cSpyMission* LoadMission(cByteReader& reader)
{
    if (reader.Read<uint8_t>() == 0)
        return nullptr;
    return cSpyMissionServer::Get().FindMission(reader.ReadZString());
}
} // namespace

cSpy::cSpy() : m_ForceVisibleTimeArray(WorldEmpires().size(), 0.0f) {}

void cSpy::Save(cByteWriter& writer) const
{
    cShip::Save(writer);
    SaveMission(writer, m_CurrentMission);
    SaveMission(writer, m_DefaultMission);
}

void cSpy::Load(cByteReader& reader)
{
    cShip::Load(reader);
    m_CurrentMission = LoadMission(reader);
    m_DefaultMission = LoadMission(reader);
}

void cSpy::RegisterMembers(cMemberTable& members) const
{
    cShip::RegisterMembers(members);
    members.AddCallback<&cSpy::StopMission>("StopMission");
    members.AddMember("MissionStatus", &cSpy::m_MissionStatus);
    members.AddMember("TargetSpaceEntity", &cSpy::m_TargetSpaceEntity);
    members.AddMember("TargetEmpire", &cSpy::m_TargetEmpire);
    members.AddMember("RemainingTime", &cSpy::m_RemainingTime);
    members.AddMember("CounterIntCheckTime", &cSpy::m_CounterIntCheckTime);
    members.AddMember("Success4AI", &cSpy::m_Success4AI);
    members.AddMember("ForceVisibleTimeArray", &cSpy::m_ForceVisibleTimeArray);
    members.AddMember("NoDeathMessage", &cSpy::m_NoDeathMessage);
}

void cSpy::Startup()
{
    cShip::Startup();
}

void cSpy::SetSolarSystem(int solarSystemID)
{
    cShip::SetSolarSystem(solarSystemID);
}

void cSpy::Death()
{
    cShip::Death();
}

uint32_t cSpy::ControllerRefresh()
{
    return cShip::ControllerRefresh();
}

bool cSpy::IsForcedVisibleTo(const cEmpire* empire) const
{
    if (cShip::IsForcedVisibleTo(empire))
        return true;
    const int index = empire ? empire->m_EmpireID : -1;
    return index >= 0 && index < static_cast<int>(m_ForceVisibleTimeArray.size()) && m_ForceVisibleTimeArray[index] > 0;
}

bool cSpy::IsIdleOrTraining() const
{
    return m_MissionStatus == MISSION_IDLE ||
           (m_MissionStatus == MISSION_RUNNING && m_CurrentMission &&
            m_CurrentMission == cSpyMissionServer::Get().FindMission(TRAINING_MISSION));
}

bool cSpy::IsForceVisible() const
{
    return std::ranges::any_of(m_ForceVisibleTimeArray, [](float time) { return time > 0; });
}

bool cSpy::CanDoMission(const cSpyMission& mission) const
{
    const cGroup* group = GetGroup();
    return !group || mission.m_MinRank <= group->m_Rank;
}

int cSpy::GetMissionChance(const cSpyMission& mission) const
{
    const cGroup* group = GetGroup();
    if (!group || !CanDoMission(mission))
        return 0;
    const int low = mission.GetMinChance(*this);
    const int high = mission.GetMaxChance(*this);
    const int ranks = mission.m_MaxRank - mission.m_MinRank;
    float share = 1;
    if (ranks > 0)
        share =
            std::clamp(static_cast<float>(group->m_Rank - mission.m_MinRank) / static_cast<float>(ranks), 0.0f, 1.0f);
    const float chance = static_cast<float>(low) + static_cast<float>(high - low) * share;
    return std::clamp(FloatToInt(chance), 0, 100);
}

int cSpy::GetMissionProgress() const
{
    if (m_MissionStatus != MISSION_RUNNING || !m_CurrentMission)
        return 0;
    const int duration = m_CurrentMission->GetMissionTime(*this);
    if (duration <= 0)
        return 0;
    const float done = 100.0f - m_RemainingTime * 100.0f / static_cast<float>(duration);
    return std::clamp(FloatToInt(done), 0, 100);
}

bool cSpy::CanTarget(const cSpyMission& mission, const cSpaceEntity* target) const
{
    if (!IsIdleOrTraining() || mission.m_TargetType == TARGET_NONE || !target)
        return false;
    // Neither an ally's nor nobody's.
    const cEmpire* owner = target->GetOwner();
    const bool hostileOwner = owner && owner != cEmpire::GetOwnerlessEmpire() &&
                              !(m_Owner && owner->GetRelation(*m_Owner) == RELATION_ALLIANCE);
    const bool planet = target->IsKindOf<cPlanet>();
    const int type = mission.m_TargetType;
    if ((type == TARGET_PLANET || type == TARGET_PLANET_OR_GROUP) && planet && hostileOwner)
        return true;
    if (type == TARGET_ANY_PLANET && planet)
        return true;
    return (type == TARGET_GROUP || type == TARGET_PLANET_OR_GROUP) && target->IsKindOf<cGroup>() && hostileOwner;
}

void cSpy::StartMission(const cSpyMission* mission, cSpaceEntity* target)
{
    if (m_MissionStatus == MISSION_RECOVERING)
        return;
    if (m_TargetSpaceEntity)
        m_TargetSpaceEntity->GetEvents().Remove<&cSpy::StopMission>(ENTITY_EVENT_CHANGED, this);
    if (!target || (mission && CanTarget(*mission, target)))
    {
        m_CurrentMission = mission;
        m_MissionStatus = MISSION_RUNNING;
        m_TargetSpaceEntity = target;
        m_TargetEmpire = target ? target->GetOwner() : nullptr;
        m_RemainingTime = mission ? static_cast<float>(mission->GetMissionTime(*this)) : 0;
        m_CounterIntCheckTime = COUNTER_INTELLIGENCE_SHARE * m_RemainingTime;
    }
    else
    {
        m_CurrentMission = nullptr;
        m_TargetSpaceEntity = nullptr;
        m_TargetEmpire = nullptr;
        m_MissionStatus = MISSION_IDLE;
    }
    if (m_TargetSpaceEntity)
    {
        auto event = cEvent::Make<&cSpy::StopMission>(ENTITY_EVENT_CHANGED, this);
        event->m_Param = m_Owner ? m_Owner->m_EmpireID : cEvent::ANY_PARAM;
        m_TargetSpaceEntity->GetEvents().Add(std::move(event));
        m_TargetSpaceEntity->GetEvents().Purge();
    }
}

void cSpy::StopMission()
{
    if (m_TargetSpaceEntity)
        m_TargetSpaceEntity->GetEvents().Remove<&cSpy::StopMission>(ENTITY_EVENT_CHANGED, this);
    m_CurrentMission = nullptr;
    m_MissionStatus = MISSION_IDLE;
    m_TargetSpaceEntity = nullptr;
    m_TargetEmpire = nullptr;
}
