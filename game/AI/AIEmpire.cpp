#include "game/AI/AIEmpire.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/EntityID.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/System/Logs.h"
#include "game/AI/AIFleet.h"
#include "game/Entities/Core/SavedLinks.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/World.h"
#include "game/Settings/GameParameters.h"

namespace
{
/// Saves from this version on carry the three suggestion lists.
constexpr int FIRST_VERSION_WITH_SUGGESTIONS = 49;

template <class T> T* FirstNamed(const CString& name)
{
    if (name.IsEmpty())
        return nullptr;
    for (T& product : ProductsNamed<T>(name))
        return &product;
    return nullptr;
}
} // namespace

cAIEmpire::cAIEmpire()
{
    SetAttackMode(cGameDataHolder::Get().m_Difficulty);
}

cAIEmpire::~cAIEmpire()
{
    GameTimerServer().RemoveAll(this);
    m_Fleets.clear();
    SetGuardedEntity(nullptr);
    DropSubscriptions();
}

void cAIEmpire::DropSubscriptions()
{
    // The census subscribes to every own group and the production watch to the own planets; neither may call a
    // computer player that is gone.
    for (cGroup& group : AllProducts<cGroup>())
        group.GetEvents().Remove<&cAIEmpire::OnEntityDeath>(ENTITY_EVENT_DESTROYED, this);
    for (cPlanet& planet : AllProducts<cPlanet>())
    {
        planet.GetEvents().Remove<&cAIEmpire::OnProductionFinished>(PLANET_EVENT_OWNER_CHANGED, this);
        planet.GetEvents().Remove<&cAIEmpire::OnProductionFinished>(ENTITY_EVENT_CHANGED, this);
    }
}

void cAIEmpire::RegisterTicks()
{
    GameTimerServer().Add(MakeCallback<&cAIEmpire::Refresh>(this), CHANNEL_GAME_5S);
    GameTimerServer().Add(MakeCallback<&cAIEmpire::RareRefresh>(this), CHANNEL_GAME_1HZ);
    GameTimerServer().Add(MakeCallback<&cAIEmpire::ResearchRefresh>(this), CHANNEL_GAME_1HZ);
}

bool cAIEmpire::IsActive() const
{
    return m_OwnerEmpire && m_OwnerEmpire->IsComputerPlayer() && m_OwnerEmpire->m_AIControlOn &&
           !cGameDataHolder::Get().m_AIControllOff;
}

void cAIEmpire::Activate()
{
    cEmpire& owner = *m_OwnerEmpire;
    const bool computerLed = IsActive();
    if (computerLed || (cGame::IsMultiPlayerEnabled() && owner.IsRealEmpire()))
    {
        AILog.Write("%s Empire Real AI Empire", owner.m_Name);
        switch (m_WantMode)
        {
        case MODE_GUARD:
            m_GuardSystem = FirstNamed<cSolarSystem>(m_GuardSystemName);
            if (m_GuardSystem)
                SetMode(MODE_GUARD);
            break;
        case MODE_OCCUPY:
            m_OccupancySystem = FirstNamed<cSolarSystem>(m_OccupancySystemName);
            if (m_OccupancySystem)
                SetMode(MODE_OCCUPY);
            break;
        case MODE_OCCUPANCY:
            SetMode(MODE_OCCUPANCY);
            break;
        case MODE_ATTACK:
            SetMode(MODE_ATTACK);
            m_KillEmpire = FirstNamed<cEmpire>(m_KillEmpireName);
            break;
        default:
            break;
        }
        CountUnits(nullptr);
        ReadSuggestions();
    }
    else
    {
        SetMode(MODE_NONE);
        AILog.Write("%s Empire NOT Real AI Empire", owner.m_Name);
        const cWorld* world = cWorld::GetIfExists();
        if (cGameParameters::Get().SingleLevelResourcingCheat && world && world->m_SingleLevel)
        {
            AILog.Write("%s Empire SingleLevelResourcingCheat is ON", owner.m_Name);
            ReadSuggestions();
        }
    }
    RegisterTicks();
}

void cAIEmpire::ResolveReferences()
{
    ResolvePointerMembers();
    for (const tProductPtr<cAIFleet>& fleet : m_Fleets)
    {
        fleet->ResolvePointerMembers();
        // The fleet's saved owner can only be this one, which holds it; a damaged save can name another.
        fleet->m_AI = this;
    }
}

bool cAIEmpire::KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const
{
    return SavedLinks().Keeps(source, event, handler).value_or(true);
}

cSavedLinks cAIEmpire::SavedLinks() const
{
    cSavedLinks links(*this);
    links.Follow<&cAIEmpire::OnGuardedEntityDeath>(ENTITY_EVENT_DESTROYED, {m_GuardedEntity});
    return links;
}

void cAIEmpire::Startup()
{
    RegisterTicks();
    SavedLinks().Renew();
    const CString& name = m_OwnerEmpire ? m_OwnerEmpire->m_Name : CString();
    const CString& stringID = m_OwnerEmpire ? m_OwnerEmpire->m_StringID : CString();
    AILog.Write("%s Empire Load Suggested Lista", name);
    for (cAISuggestion& entry : m_ProduceSuggestions)
    {
        entry.m_Invention = FindProductByID<cInvention>(entry.m_InventionID);
        AILog.Write("Empire %s Loaded Invention: %s ", stringID, entry.m_Name);
    }
    for (cAISuggestion& entry : m_ResearchSuggestions)
        entry.m_Invention = FindProductByID<cInvention>(entry.m_InventionID);
    for (auto entry = m_SpyMissionSuggestions.rbegin(); entry != m_SpyMissionSuggestions.rend(); ++entry)
        AILog.Write("Empire %s Loaded Spy Mission: %s ", stringID, entry->m_Name);
    for (const tProductPtr<cAIFleet>& fleet : m_Fleets)
        fleet->Startup();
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
    members.AddCallback<&cAIEmpire::OnEntityDeath>("OnEntityDeath");
    members.AddCallback<&cAIEmpire::OnProductionFinished>("OnProductionFinished");
    members.AddCallback<&cAIEmpire::OnGuardedEntityDeath>("OnGuardedEntityDeath");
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
    if (cSaveGame::Exists() && cSaveGame::Get().GetLoadedVersion() > 0 &&
        cSaveGame::Get().GetLoadedVersion() < FIRST_VERSION_WITH_SUGGESTIONS)
        return;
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
        // A record whose invention was not found again after a load keeps no stale identifier.
        if (withInvention)
            writer.Write<int32_t>(entry.m_Invention ? entry.m_Invention->GetID() : NO_ENTITY_ID);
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

cInvention* cAIEmpire::FindOwnInvention(const CString& stringID) const
{
    for (cInvention& invention : ProductsNamed<cInvention>(stringID))
        if (invention.GetOwner() == m_OwnerEmpire)
            return &invention;
    return nullptr;
}
