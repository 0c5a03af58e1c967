#include "game/Entities/Special/Spy.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/GroupWorld.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Space/SpaceWorld.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/EntityAssistantClasses/SpyMission.h"
#include "game/EntityAssistantClasses/SpyMissionServer.h"
#include "game/GameLogic/GameUI.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>

namespace
{
/// The share of a mission's time after which counter-intelligence first looks for the spy.
constexpr float COUNTER_INTELLIGENCE_SHARE = 0.7f;

/// The mission that a spy may leave for another at any time.
constexpr const char* TRAINING_MISSION = "TRAINING";
/// The counter-intelligence mission's place in the table.
constexpr int COUNTER_INTELLIGENCE_INDEX = 1;
constexpr int SPY_CHANNEL = 8;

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

cSpy::~cSpy()
{
    StopMission();
}

void cSpy::SetSolarSystem(int solarSystemID)
{
    std::ranges::fill(m_ForceVisibleTimeArray, 0.0f);
    cShip::SetSolarSystem(solarSystemID);
}

void cSpy::Death()
{
    cShip::Death();
    if (m_NoDeathMessage || !m_Owner || m_Owner != OwnEmpire())
        return;
    const cSolarSystem* system = GetSolarSystem();
    AddAdvisorMessage("SPY_SHOTDOWN", {system ? system->GetName() : CString()});
}

uint32_t cSpy::ControllerRefresh()
{
    // A landing removes and destroys the ship from inside the movement: that result must reach the timer server.
    if (const uint32_t moved = cShip::ControllerRefresh(); moved != TIMER_KEEP || !IsAlive())
        return moved;
    PROFILE_SCOPE("Entity", "Spy_ControllerRefresh");
    const float dt = GameTimerServer().GetFrameTime();
    const cGameParameters& parameters = cGameParameters::Get();
    if (m_MissionStatus == MISSION_RUNNING && m_CurrentMission && m_CurrentMission->m_TargetType != TARGET_NONE &&
        m_TargetSpaceEntity)
    {
        const float distanceSq = (GetPosition() - m_TargetSpaceEntity->GetPosition()).LengthSq();
        const float reach =
            GetRadius() + parameters.SpyRangeMultiplier * m_TargetSpaceEntity->GetRadius() + parameters.SpyRangeAdder;
        if (reach * reach > distanceSq)
        {
            const float step = dt * parameters.SpyDebugSpeedBoost;
            if (m_RemainingTime > 0)
            {
                m_RemainingTime -= step;
                if (m_RemainingTime <= 0)
                {
                    if (m_CurrentMission->m_Infinite)
                    {
                        m_RemainingTime = static_cast<float>(m_CurrentMission->GetMissionTime(*this));
                        m_CounterIntCheckTime = COUNTER_INTELLIGENCE_SHARE * m_RemainingTime;
                    }
                    CompleteMission();
                    // An outcome may have ended the spy's own group or the spy.
                    if (!IsAlive())
                        return 0;
                }
            }
            // Counter-intelligence weighs the spy's group's rank and modifiers: a spy outside a group has neither.
            if (m_MissionStatus == MISSION_RUNNING && m_CurrentMission && m_CurrentMission->m_CounterInfGet &&
                m_CounterIntCheckTime > 0 && GetGroup())
            {
                m_CounterIntCheckTime -= step;
                if (m_CounterIntCheckTime <= 0 && CounterIntelligenceCheck())
                {
                    m_NoDeathMessage = true;
                    Death();
                    return 0;
                }
            }
        }
    }
    if (m_MissionStatus == MISSION_RECOVERING && m_RemainingTime > 0)
    {
        m_RemainingTime -= dt;
        if (m_RemainingTime <= 0)
        {
            m_MissionStatus = MISSION_IDLE;
            StopMission();
        }
    }
    RefreshRevelation(dt);
    return 0;
}

void cSpy::RefreshRevelation(float dt)
{
    cGroup* group = GetGroup();
    const char* name = group ? group->GetStringID().c_str() : "";
    bool visible = false;
    const size_t empires = std::min(m_ForceVisibleTimeArray.size(), WorldEmpires().size());
    for (size_t i = 0; i < empires; ++i)
    {
        float& time = m_ForceVisibleTimeArray[i];
        if (!(time > 0))
            continue;
        time -= dt;
        if (time <= 0)
        {
            time = 0;
            MultiLog.Write("%s Spy nem lathatova valt!", name);
        }
        else
            visible = true;
    }
    if (visible)
        MultiLog.Write("%s Spy lathatova valt!", name);
    if (group)
        group->m_Signed = visible;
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

bool cSpy::HasFinishedMission() const
{
    if (m_MissionStatus == MISSION_IDLE)
        return true;
    return m_MissionStatus == MISSION_RUNNING && m_CurrentMission && !m_CurrentMission->m_Infinite &&
           m_RemainingTime <= 0;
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

bool cSpy::CanDoMissionByName(const CString& name) const
{
    if (!GetGroup())
        return true;
    const cSpyMission* mission = cSpyMissionServer::Get().FindMission(name);
    return mission && CanDoMission(*mission);
}

bool cSpy::IsForceVisibleToOwnEmpire() const
{
    const cEmpire* own = OwnEmpire();
    const int index = own ? own->m_EmpireID : -1;
    return index >= 0 && index < static_cast<int>(m_ForceVisibleTimeArray.size()) && m_ForceVisibleTimeArray[index] > 0;
}

float cSpy::GetChance(const cSpyMission& mission) const
{
    const cGroup* group = GetGroup();
    if (!group || !CanDoMission(mission))
        return 0;
    if (mission.m_SpecialCheck)
        return 100;
    const int low = mission.GetMinChance(*this);
    const int high = mission.GetMaxChance(*this);
    // The table refuses a mission with a roll whose ranks span nothing.
    const int ranks = std::max(mission.m_MaxRank - mission.m_MinRank, 1);
    int chance = low + ((high - low) * (group->m_Rank - mission.m_MinRank)) / ranks;
    chance = std::max(chance, low);
    chance = std::min(chance, high);
    return static_cast<float>(chance);
}

bool cSpy::RollChance()
{
    const int roll = Random(SPY_CHANNEL, 0, 99);
    const float chance = GetCurrentChance();
    const CString line =
        CStringFormat("Spy Rnd Chance: %3.0f Chance: %3.0f", static_cast<double>(roll), static_cast<double>(chance));
    DebugLog.Write("%s (a spy of '%s')", line, m_Owner ? m_Owner->GetName() : CString());
    // The roll tells whoever reads it that a spy is at work: only its owner's screen shows it.
    if (m_Owner && m_Owner == OwnEmpire())
        GameUI().ShowGeneralText(line);
    return chance > static_cast<float>(roll);
}

int cSpy::GetProgressPercent() const
{
    float whole = 0;
    if (m_MissionStatus == MISSION_RUNNING)
        whole = m_CurrentMission ? static_cast<float>(m_CurrentMission->GetMissionTime(*this)) : 0;
    else if (m_MissionStatus == MISSION_RECOVERING)
        whole = static_cast<float>(cGameParameters::Get().InjureMaxTime);
    else
        return 0;
    if (m_RemainingTime < 0 || !(whole > 0))
        return 100;
    const int done = FloatToInt(100 - 100 * m_RemainingTime / whole);
    return std::clamp(done, 0, 100);
}

void cSpy::CompleteMission()
{
    // An outcome that destroys the target ends the mission, but the empire was attacked all the same.
    cEmpire* targetEmpire = m_TargetEmpire;
    bool success = false;
    if (m_CurrentMission && !m_CurrentMission->m_SpecialCheck && !RollChance())
    {
        if (m_Owner && m_Owner == OwnEmpire())
        {
            const cSolarSystem* system = m_TargetSpaceEntity ? m_TargetSpaceEntity->GetSolarSystem() : nullptr;
            GameUI().ShowMessage("SPY_LOST_ATTACKER_" + m_CurrentMission->m_Name,
                                 {m_TargetEmpire ? m_TargetEmpire->GetName() : CString(),
                                  m_TargetSpaceEntity ? m_TargetSpaceEntity->GetName() : CString(),
                                  m_TargetSpaceEntity ? m_TargetSpaceEntity->GetName() : CString(),
                                  system ? system->GetName() : CString()});
        }
    }
    else if (m_CurrentMission)
        success = RunOutcome(m_CurrentMission->m_TableIndex);
    if (!IsAlive())
        return;
    if (success)
    {
        m_Success4AI = true;
        if (targetEmpire)
            targetEmpire->m_AttackedBySpy = true;
    }
    if (cGroup* group = GetGroup(); group && m_CurrentMission)
        group->AddXP(static_cast<float>(success ? m_CurrentMission->m_SucceedXP : m_CurrentMission->m_FailedXP));
}

bool cSpy::CounterIntelligenceCheck()
{
    cEmpire* target = m_TargetEmpire;
    const cSpyMission* counter = cSpyMissionServer::Get().GetAt(COUNTER_INTELLIGENCE_INDEX);
    if (!target || !counter)
        return false;
    std::vector<std::pair<cSpy*, int>> defenders;
    for (cSpy& spy : AllProducts<cSpy>())
        if (spy.GetOwner() == target && spy.IsAlive() && spy.m_CurrentMission == counter)
            defenders.emplace_back(&spy, spy.OwnRank());
    cSpy* best = nullptr;
    std::vector<int> defenderRanks;
    for (const auto& [spy, rank] : defenders)
    {
        defenderRanks.push_back(rank);
        // The first of the highest rank leads the defence.
        if (!best || rank > best->OwnRank())
            best = spy;
    }
    const int strength = DefenceStrength(std::move(defenderRanks));
    if (m_Owner == target)
        return false;
    const cGameParameters& parameters = cGameParameters::Get();
    const int ranks = parameters.RankNr;
    const float share = static_cast<float>(strength - OwnRank() + ranks - 1) / static_cast<float>(2 * ranks - 2);
    const int low = counter->GetMinChance(*this);
    const int high = counter->GetMaxChance(*this);
    int chance = static_cast<int>(static_cast<float>(low) + static_cast<float>(high - low) * share);
    if (const cGroup* group = GetGroup())
        chance = static_cast<int>(static_cast<float>(chance) - group->GetModifier(MODIFIER_SPY_CAUGHT));
    if (const cGroup* defence = best ? best->GetGroup() : nullptr)
        chance = static_cast<int>(static_cast<float>(chance) + defence->GetModifier(MODIFIER_SPY_DEFENSIVE));
    else
        chance = static_cast<int>(static_cast<float>(chance) + target->GetModifier(MODIFIER_SPY_DEFENSIVE));
    if (Random(SPY_CHANNEL, 0, 99) >= chance)
        return false;
    const cSolarSystem* system = m_TargetSpaceEntity ? m_TargetSpaceEntity->GetSolarSystem() : nullptr;
    const std::vector<CString> arguments{target->GetName(), CString(),
                                         m_TargetSpaceEntity ? m_TargetSpaceEntity->GetName() : CString(),
                                         system ? system->GetName() : CString()};
    const cEmpire* own = OwnEmpire();
    if (best && Random(SPY_CHANNEL, 0, 99) < parameters.CounterIntAttackerDiedChance)
    {
        if (own && m_Owner == own)
            AddAdvisorMessage("SPY_COUNTER_INT_ATTACKER_ATTACKER_DIED", arguments);
        if (own && target == own)
            AddAdvisorMessage("SPY_COUNTER_INT_DEFENDER_ATTACKER_DIED", arguments);
        return true;
    }
    const auto index = static_cast<size_t>(target->m_EmpireID);
    if (index >= m_ForceVisibleTimeArray.size())
        m_ForceVisibleTimeArray.resize(index + 1, 0.0f);
    m_ForceVisibleTimeArray[index] = parameters.SpyVisibleTime;
    if (own && m_Owner == own)
        AddAdvisorMessage("SPY_COUNTER_INT_ATTACKER_ESCAPED", arguments);
    if (own && target == own)
        AddAdvisorMessage("SPY_COUNTER_INT_DEFENDER_ESCAPED", arguments);
    RestartMission();
    return false;
}

int cSpy::DefenceStrength(std::vector<int> ranks)
{
    int strength = 1;
    int divisor = 1;
    while (!ranks.empty())
    {
        auto highest = std::ranges::max_element(ranks);
        strength += *highest / divisor;
        divisor *= 2;
        *highest = ranks.back();
        ranks.pop_back();
    }
    return strength;
}

void cSpy::RestartMission()
{
    if (m_MissionStatus != MISSION_RUNNING)
        return;
    if (m_CurrentMission && m_TargetSpaceEntity)
    {
        const cSpyMission* mission = m_CurrentMission;
        cSpaceEntity* target = m_TargetSpaceEntity;
        StopMission();
        StartMission(mission, target);
    }
    else if (cGroup* group = GetGroup())
        group->GetController().ExecuteCommand(cGroupController::STOP);
}

int cSpy::OwnRank() const
{
    const cGroup* group = GetGroup();
    return group ? group->m_Rank : 0;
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
