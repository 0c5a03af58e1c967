#include "game/AI/AIEmpire.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "game/AI/AIFleet.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/GameDataHolder.h"

cAIEmpire::cAIEmpire() : m_AttackMode(cGameDataHolder::Get().m_Difficulty) {}

cAIEmpire::~cAIEmpire()
{
    GameTimerServer().RemoveAll(this);
    m_Fleets.clear();
}

void cAIEmpire::RegisterMembers(cMemberTable& members) const
{
    cProduct::RegisterMembers(members);
    members.AddMember("Mode", &cAIEmpire::m_Mode);
    members.AddMember("AttackMode", &cAIEmpire::m_AttackMode);
    members.AddMember("InStoryAIMode", &cAIEmpire::m_InStoryAIMode);
    members.AddMember("GuardedEntity", &cAIEmpire::m_GuardedEntity);
    members.AddMember("GuardSystem", &cAIEmpire::m_GuardSystem);
    members.AddMember("KillEmpire", &cAIEmpire::m_KillEmpire);
    members.AddMember("OccupancySystem", &cAIEmpire::m_OccupancySystem);
    members.AddMember("JumpNodeSignallerNr", &cAIEmpire::m_JumpNodeSignallerNr);
    members.AddMember("JumpNodeInhibitorNr", &cAIEmpire::m_JumpNodeInhibitorNr);
    members.AddMember("FighterShip", &cAIEmpire::m_FighterShip);
    members.AddMember("MerchantShip", &cAIEmpire::m_MerchantShip);
    members.AddMember("SpyShip", &cAIEmpire::m_SpyShip);
    members.AddMember("ColonyShip", &cAIEmpire::m_ColonyShip);
    members.AddMember("MiningShip", &cAIEmpire::m_MiningShip);
    members.AddMember("MineLayerShip", &cAIEmpire::m_MineLayerShip);
    members.AddMember("WreckRecycler", &cAIEmpire::m_WreckRecycler);
    members.AddMember("DiplomatShip", &cAIEmpire::m_DiplomatShip);
    members.AddMember("FighterFleet", &cAIEmpire::m_FighterFleet);
    members.AddMember("ProduceFighterFleet", &cAIEmpire::m_ProduceFighterFleet);
    members.AddMember("ForceProduction", &cAIEmpire::m_ForceProduction);
    members.AddMember("MoraleCheat", &cAIEmpire::m_MoraleCheat);
    members.AddMember("EnableDiplomatic", &cAIEmpire::m_EnableDiplomatic);
    members.AddMember("FighterFleetSize", &cAIEmpire::m_FighterFleetSize);
    members.AddMember("GuardSystemName", &cAIEmpire::m_GuardSystemName);
    members.AddMember("OccupancySystemName", &cAIEmpire::m_OccupancySystemName);
    members.AddMember("KillEmpireName", &cAIEmpire::m_KillEmpireName);
    members.AddMember("WantMode", &cAIEmpire::m_WantMode);
    // The callbacks "OnEntityDeath", "OnProductionFinished" and "OnGuardedEntityDeath" take their place here once the
    // empire's count of units and its fleet settings subscribe them.
    members.AddMember("AIWaitTimeBeforeFirstAttackWatchful", &cAIEmpire::m_AIWaitTimeBeforeFirstAttackWatchful);
    members.AddMember("AIWaitTimeBeforeFirstAttackNormal", &cAIEmpire::m_AIWaitTimeBeforeFirstAttackNormal);
    members.AddMember("AIWaitTimeBeforeFirstAttackKamikaze", &cAIEmpire::m_AIWaitTimeBeforeFirstAttackKamikaze);
    members.AddMember("AIWaitTimeBeforeFirstAttack", &cAIEmpire::m_AIWaitTimeBeforeFirstAttack);
    members.AddMember("ScoutFleet", &cAIEmpire::m_ScoutFleet);
    members.AddMember("Colonyze", &cAIEmpire::m_Colonyze);
    members.AddMember("Mining", &cAIEmpire::m_Mining);
    members.AddMember("Wrecking", &cAIEmpire::m_Wrecking);
    members.AddMember("OwnPlanetNr", &cAIEmpire::m_OwnPlanetNr);
    members.AddMember("CompletedResearchPoints", &cAIEmpire::m_CompletedResearchPoints);
    members.AddMember("ResearchList", &cAIEmpire::m_ResearchList);
    members.AddMember("Researching", &cAIEmpire::m_Researching);
    members.AddMember("ColonyKatNr", &cAIEmpire::m_ColonyKatNr);
    members.AddMember("FleetCounter", &cAIEmpire::m_FleetCounter);
}

void cAIEmpire::Save(cByteWriter& writer) const
{
    cProduct::Save(writer);
    writer.Write<int32_t>(static_cast<int32_t>(m_Fleets.size()));
    for (const tProductPtr<cAIFleet>& fleet : m_Fleets)
        fleet->SaveMembers(writer);
    writer.Write<int32_t>(GROUP_COUNT_KINDS);
    for (const int count : m_GroupCounts)
        writer.Write<int32_t>(count);
    SaveSuggestions(writer, m_ProduceSuggestions, true);
    SaveSuggestions(writer, m_SpyMissionSuggestions, false);
    SaveSuggestions(writer, m_ResearchSuggestions, true);
}

void cAIEmpire::Load(cByteReader& reader)
{
    cProduct::Load(reader);
    m_Fleets.clear();
    // A fleet's block takes at least its size and its identifier.
    const uint32_t fleets = reader.ReadCount(2 * sizeof(int32_t));
    for (uint32_t i = 0; i < fleets; ++i)
    {
        tProductPtr<cAIFleet> fleet(new cAIFleet(this));
        fleet->LoadMembers(reader);
        m_Fleets.push_back(std::move(fleet));
    }
    const uint32_t counts = reader.ReadCount(sizeof(int32_t));
    m_GroupCounts.fill(0);
    for (uint32_t i = 0; i < counts; ++i)
    {
        // Counts beyond the kinds that the object knows are read and passed over.
        const int32_t count = reader.Read<int32_t>();
        if (i < m_GroupCounts.size())
            m_GroupCounts[i] = count;
    }
    m_ProduceSuggestions = LoadSuggestions(reader, true);
    m_SpyMissionSuggestions = LoadSuggestions(reader, false);
    m_ResearchSuggestions = LoadSuggestions(reader, true);
}

void cAIEmpire::SaveSuggestions(cByteWriter& writer, const std::vector<cAISuggestion>& list, bool withInvention) const
{
    writer.Write<int32_t>(static_cast<int32_t>(list.size()));
    for (const cAISuggestion& entry : list)
    {
        writer.WriteZString(entry.m_Name);
        if (withInvention)
            writer.Write<int32_t>(entry.m_Invention ? entry.m_Invention->GetID() : entry.m_InventionID);
        for (const int value : {entry.m_Order, entry.m_MinDifficulty, entry.m_AllowWhenShort, entry.m_Priority,
                                entry.m_MaxCount, entry.m_AllowWhenFull})
            writer.Write<int32_t>(value);
    }
}

std::vector<cAISuggestion> cAIEmpire::LoadSuggestions(cByteReader& reader, bool withInvention)
{
    constexpr int NUMBERS = 6;
    const uint32_t count = reader.ReadCount(1 + (withInvention ? 1 : 0) * sizeof(int32_t) + NUMBERS * sizeof(int32_t));
    std::vector<cAISuggestion> list(count);
    for (cAISuggestion& entry : list)
    {
        entry.m_Name = reader.ReadZString();
        if (withInvention)
            entry.m_InventionID = reader.Read<int32_t>();
        for (int* value : {&entry.m_Order, &entry.m_MinDifficulty, &entry.m_AllowWhenShort, &entry.m_Priority,
                           &entry.m_MaxCount, &entry.m_AllowWhenFull})
            *value = reader.Read<int32_t>();
    }
    return list;
}
