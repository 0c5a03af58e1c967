#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireContext.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Platform/Os/PathResolver.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzerServer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "COMMON/System/Version.h"
#include "game/AI/AIEmpire.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/ModifierPair.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Players.h"
#include "game/Pods/Pod.h"
#include "game/Pods/PodServer.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>
#include <filesystem>
#include <utility>

using namespace EmpireContext;

namespace
{
constexpr const char* DIFFICULTY_FILE = "game_inf/difficulty.inf";
constexpr uint32_t LOGO_COLOUR_ALPHA = 0xFF000000;
constexpr float SHORTFALL_SHARE = 99.0F;
constexpr float HULL_SHARE_RISE_PER_SECOND = 2.0F;
constexpr float HULL_SHARE_FALL_PER_SECOND = 0.5F;
constexpr float DEFEAT_MESSAGE_AFTER_SECONDS = 20.0F;
constexpr float PLAYER_NAME_TAKEN_BEFORE_SECONDS = 10.0F;

constexpr int RACE_CHOICE_RANDOM = 3;
constexpr int RANDOM_CHANNEL_RACES = 23;

constexpr int FIRST_VERSION_WITH_STATISTICS = 48;

/// The recorded ownerless empire, by its entity identifier so that a destroyed empire is never returned.
int g_OwnerlessEmpireID = NO_ENTITY_ID;

/// The version of the saved game being read; data read outside a saved game is of today's version.
int LoadedVersion()
{
    const int version = cSaveGame::Exists() ? cSaveGame::Get().GetLoadedVersion() : 0;
    return version > 0 ? version : cVersion::SAVE_VERSION;
}

float TimePassed()
{
    const cWorld* world = World();
    return world ? world->m_TimePassed : 0.0F;
}

cTimerServer& Timers()
{
    return GameTimerServer();
}

float FrameTime(float fallback)
{
    const float time = Timers().GetFrameTime();
    return time < 0.0F ? fallback : time;
}

cRace* FindRaceNamed(const CString& stringID)
{
    for (cRace& race : ProductsNamed<cRace>(stringID))
    {
        if (race.IsAlive())
            return &race;
    }
    return nullptr;
}
} // namespace

cEmpire::cEmpire()
    : m_TraderRelation(Parameters().Trader_Relation_Normal),
      m_NewMoneyCategoryArray(MONEY_CATEGORY_COUNT, 0.0F),
      m_MoneyCategoryArray(MONEY_CATEGORY_COUNT, 0.0F),
      m_BestInventions(BEST_INVENTION_COUNT, nullptr),
      m_Modifiers(MODIFIER_TYPE_COUNT, 0.0F),
      m_Statistics(std::make_unique<cEmpireStatistics>(*this)),
      m_Research(std::make_unique<cResearch>(*this))
{
}

cEmpire::~cEmpire()
{
    m_AIControlOn = false;
    m_AIEmpire.reset();
    Timers().RemoveAll(this);
    if (g_OwnerlessEmpireID == GetID() && GetID() != NO_ENTITY_ID)
        g_OwnerlessEmpireID = NO_ENTITY_ID;
}

cEmpire* cEmpire::GetOwnerlessEmpire()
{
    return g_OwnerlessEmpireID == NO_ENTITY_ID ? nullptr : FindProductByID<cEmpire>(g_OwnerlessEmpireID);
}

bool cEmpire::IsOwnerless() const
{
    return g_OwnerlessEmpireID != NO_ENTITY_ID && GetID() == g_OwnerlessEmpireID;
}

void cEmpire::ResetOwnerlessEmpire()
{
    g_OwnerlessEmpireID = NO_ENTITY_ID;
}

void cEmpire::InitFromBase(const cBaseProduct& base)
{
    cEntity::InitFromBase(base);
    m_Money = m_Income = m_Expenditure = m_NewIncome = m_NewIncome2 = m_NewExpenditure = 0.0F;
    m_RaceID = 0;
}

int cEmpire::StateOfSection(const cIASection& section)
{
    if (FloatToInt(section.RequireItem("IsRealEmpire").GetFloat()) != 0)
        return EMPIRE_STATE_COMPUTER;
    if (FloatToInt(section.RequireItem("IsRealEmpireOrIndependent").GetFloat()) != 0)
        return EMPIRE_STATE_INDEPENDENT;
    return EMPIRE_STATE_NONE;
}

cEmpire::cSectionValues cEmpire::ReadSection(const cIASection& section)
{
    cSectionValues values;
    const auto flag = [&](const char* key) -> std::optional<bool> {
        const cIAItem* item = section.GetItem(key);
        return item ? std::optional<bool>(FloatToInt(item->GetFloat()) != 0) : std::nullopt;
    };
    values.m_Money = section.RequireItem("Money").GetFloat();
    // The logo's picture, model and flare only show the empire; a level may leave them out.
    values.m_Logo = section.GetString("Logo");
    values.m_State = StateOfSection(section);
    values.m_RandomEmpire = flag("IsRandomEmpire");
    values.m_LogoModel = section.GetString("LogoMdl");
    values.m_Race = section.RequireItem("Race").GetString();

    const cIAItem& color = section.RequireItem("Color");
    if (color.GetValueCount() < 3)
        throw cException("The empire '" + section.GetName() + "' needs three numbers in its Color");
    const auto channel = [&](int index) {
        return static_cast<uint32_t>(FloatToInt<int64_t>(color.GetFloat(index)) & 0xFF);
    };
    values.m_Color = static_cast<int>(LOGO_COLOUR_ALPHA + channel(0) * 65536 + channel(1) * 256 + channel(2));
    values.m_Flare = section.GetString("Flare");

    for (const cIAItem& item : section.GetItems())
    {
        const CString key = StringToUpper(item.GetName());
        std::vector<CString>* names = key == "NEUTRAL"    ? &values.m_Neutral
                                      : key == "ALLIANCE" ? &values.m_Allied
                                                          : nullptr;
        for (int i = 0; names && i < item.GetValueCount(); ++i)
            names->push_back(item.GetString(i));
    }
    values.m_CanSeeInfo = flag("CanSeeInfo");
    if (const cIAItem* points = section.GetItem("ResearchPoints"))
        values.m_StartResearchPoints = FloatToInt(points->GetFloat());
    else if (const cIAItem* added = section.GetItem("ResearchPointsAdd"))
        values.m_StartResearchPointsAdd = FloatToInt(added->GetFloat());

    constexpr std::pair<const char*, float> groupLimits[] = {
        {"MaxShipGroupNr", 5.0F}, {"MaxSpyGroupNr", 3.0F}, {"MaxSpecialGroupNr", 5.0F}, {"MaxSpecial2GroupNr", 5.0F}};
    for (size_t i = 0; i < values.m_MaxGroupNrs.size(); ++i)
        values.m_MaxGroupNrs[i] = FloatToInt(section.GetFloat(groupLimits[i].first, groupLimits[i].second));
    if (const cIAItem* controlled = section.GetItem("AIControlled"))
        values.m_AIControlOn = FloatToInt(controlled->GetFloat()) == 0;
    values.m_SeenOnEmpireInfoScreen = flag("SeenOnEmpireInfoScreen");
    return values;
}

void cEmpire::ReadInstanceParameters(const cIASection& section)
{
    cEntity::ReadInstanceParameters(section);
    const cSectionValues values = ReadSection(section);
    m_Money = values.m_Money;
    m_LogoName = values.m_Logo;
    SetEmpireState(values.m_State);
    m_RandomEmpire = values.m_RandomEmpire.value_or(m_RandomEmpire);
    m_LogoModelName = values.m_LogoModel;
    BindRace(values.m_Race);
    m_Color = values.m_Color;
    m_FlareName = values.m_Flare;
    m_NeutralNames.insert(m_NeutralNames.end(), values.m_Neutral.begin(), values.m_Neutral.end());
    m_AlliedNames.insert(m_AlliedNames.end(), values.m_Allied.begin(), values.m_Allied.end());
    m_CanSeeInfo = values.m_CanSeeInfo.value_or(m_CanSeeInfo);

    m_ResearchPoints = 0.0F;
    const cWorld* world = World();
    // In a network game each machine has its own player, so no one machine's campaign may give points.
    if (world && !IsNetworkSession() && StringEqualsNoCase(m_StringID, world->m_OwnEmpireName))
        m_ResearchPoints = static_cast<float>(cGameDataHolder::Get().m_CarriedResearchPoints);
    m_StartResearchPoints = values.m_StartResearchPoints.value_or(m_StartResearchPoints);
    m_StartResearchPointsAdd = values.m_StartResearchPointsAdd.value_or(m_StartResearchPointsAdd);

    const auto [ships, spies, specials, specials2] = values.m_MaxGroupNrs;
    m_MaxShipGroupNr = ships;
    m_MaxSpyGroupNr = spies;
    m_MaxSpecialGroupNr = specials;
    m_MaxSpecial2GroupNr = specials2;

    if (IsRealEmpire())
    {
        m_AIControlOn = true;
        m_AIEmpire = MakeComputerPlayer();
        m_AIEmpire->AssignNewID();
        m_AIEmpire->ReadInstanceParameters(section);
    }
    m_AIControlOn = values.m_AIControlOn.value_or(m_AIControlOn);
    m_SeenOnEmpireInfoScreen = values.m_SeenOnEmpireInfoScreen.value_or(m_SeenOnEmpireInfoScreen);
    m_HideNamesOnMapMode = false;
    m_UpkeepShortfall = false;
}

tProductPtr<cAIEmpire> cEmpire::MakeComputerPlayer()
{
    tProductPtr<cAIEmpire> player(new cAIEmpire);
    player->SetOwnerEmpire(this);
    return player;
}

void cEmpire::BindRace(const CString& raceName)
{
    cRace* race = FindRaceNamed(raceName);
    if (!race)
        race = RaceOfSeat();
    if (!race)
        race = FindRaceNamed(cRace::CHOICE_NAMES[0]);
    if (race)
        m_RaceID = race->m_RaceID;
}

cRace* cEmpire::RaceOfSeat() const
{
    const cPlayers& players = cPlayers::Get();
    for (int i = 0; i < players.GetPlayerCount(); ++i)
    {
        cKp5ClientInfo player;
        if (!players.GetPlayerInfo(i, player) ||
            !StringEqualsNoCase("Empire" + ToString(player.m_nEmpire + 1), m_StringID))
            continue;
        const int race = player.m_nRace == RACE_CHOICE_RANDOM ? Random(RANDOM_CHANNEL_RACES, 0, 2) : player.m_nRace;
        return race >= 0 && race < 3 ? FindRaceNamed(cRace::CHOICE_NAMES[race]) : nullptr;
    }
    return nullptr;
}

void cEmpire::FinishCreation()
{
    cEntity::FinishCreation();
    SetEmpireID(m_EmpireID);
}

void cEmpire::ResolveReferences()
{
    cEntity::ResolveReferences();
    if (m_AIEmpire)
        m_AIEmpire->ResolveReferences();
}

void cEmpire::Startup()
{
    cEntity::Startup();
    m_Research->ResolveReferences();
    m_BestInventions.resize(std::max<size_t>(m_BestInventions.size(), BEST_INVENTION_COUNT), nullptr);
    m_Modifiers.assign(MODIFIER_TYPE_COUNT, 0.0F);
    RebuildBestInventions();
    m_MoneyCategoryArray.resize(std::max<size_t>(m_MoneyCategoryArray.size(), MONEY_CATEGORY_COUNT), 0.0F);
    m_NewMoneyCategoryArray.resize(std::max<size_t>(m_NewMoneyCategoryArray.size(), MONEY_CATEGORY_COUNT), 0.0F);
    for (float* factor : {&m_DifficultyDamage, &m_DifficultyHP, &m_DifficultyRP, &m_DifficultyTAX})
    {
        if (*factor == 0.0F)
            *factor = 1.0F;
    }
    if (m_AIEmpire)
        m_AIEmpire->Startup();
}

void cEmpire::StartScenario()
{
    cEntity::StartScenario();
    m_UpkeepShortfall = false;
    AddStartResearchPoints();
    SizeEmpireArrays();
    // The computer player's ticks come before the empire's on the channel that they share.
    if (m_AIEmpire)
        m_AIEmpire->Activate();
    RegisterTicks();
    m_Statistics->m_ResearchPointsGained = 0.0F;
    RebuildBestInventions();
}

void cEmpire::AddStartResearchPoints()
{
    const bool own = LocalEmpire() == this;
    int& carried = cGameDataHolder::Get().m_CarriedResearchPoints;
    const int start = m_StartResearchPoints >= 0 ? m_StartResearchPoints : m_StartResearchPointsAdd;
    if (start >= 0)
    {
        AddResearchPoints(static_cast<float>(start) * m_DifficultyRP);
        if (own)
            carried += start;
    }
    else if (own)
        carried = FloatToInt(m_ResearchPoints);
}

void cEmpire::SizeEmpireArrays()
{
    const auto& empires = WorldEmpires();
    for (size_t i = 0; i < empires.size(); ++i)
    {
        const int relation = static_cast<int>(i) == m_EmpireID ? RELATION_ALLIANCE : RELATION_WAR;
        m_EmpireRelationArray.push_back(relation);
        m_EmpireRelationWantedArray.push_back(relation);
        m_EmpireKnowArray.push_back(empires[i] && empires[i]->IsRealEmpire() ? 1 : 0);
        m_EmpireInfoTimeArray.push_back(0.0F);
        m_ResearchInfoLastSnapshotTimeArray.push_back(0.0F);
    }
    m_AlliesArray.clear();
    for (size_t i = 0; i < m_EmpireRelationArray.size(); ++i)
    {
        if (m_EmpireRelationArray[i] == RELATION_ALLIANCE)
            m_AlliesArray.push_back(static_cast<int>(i));
    }
}

void cEmpire::RegisterTicks()
{
    Timers().Add(MakeCallback<&cEmpire::Refresh>(this), CHANNEL_GAME_1HZ);
    Timers().Add(MakeCallback<&cEmpire::RareRefresh>(this), CHANNEL_GAME_10S);
}

void cEmpire::RegisterMembers(cMemberTable& members) const
{
    cEntity::RegisterMembers(members);
    members.AddMember("AIControlOn", &cEmpire::m_AIControlOn);
    members.AddMember("EmpireID", &cEmpire::m_EmpireID);
    members.AddMember("RaceID", &cEmpire::m_RaceID);
    members.AddMember("EmpireState", &cEmpire::m_EmpireState);
    members.AddMember("ResearchCapacity", &cEmpire::m_ResearchCapacity);
    members.AddMember("ResearchPoints", &cEmpire::m_ResearchPoints);
    members.AddMember("SpentResearchPoints", &cEmpire::m_SpentResearchPoints);
    members.AddMember("TraderRelation", &cEmpire::m_TraderRelation);
    members.AddMember("CanSeeInfo", &cEmpire::m_CanSeeInfo);
    members.AddMember("NoOwnForces", &cEmpire::m_NoOwnForces);
    members.AddMember("NoOwnForcesSign", &cEmpire::m_NoOwnForcesSign);
    members.AddMember("NoEnemy", &cEmpire::m_NoEnemy);
    members.AddMember("Money", &cEmpire::m_Money);
    members.AddMember("Income", &cEmpire::m_Income);
    members.AddMember("TradersIncome", &cEmpire::m_TradersIncome);
    members.AddMember("DiplomatsIncome", &cEmpire::m_DiplomatsIncome);
    members.AddMember("Expenditure", &cEmpire::m_Expenditure);
    members.AddMember("NewIncome", &cEmpire::m_NewIncome);
    members.AddMember("NewIncome2", &cEmpire::m_NewIncome2);
    members.AddMember("NewExpenditure", &cEmpire::m_NewExpenditure);
    members.AddMember("FlareName", &cEmpire::m_FlareName);
    members.AddMember("Color", &cEmpire::m_Color);
    members.AddMember("UpKeepHPPercentage", &cEmpire::m_UpKeepHPPercentage);
    members.AddMember("UpKeepPercentage", &cEmpire::m_UpKeepPercentage);
    members.AddMember("NeededUpkeep", &cEmpire::m_NeededUpkeep);
    members.AddMember("NeededUpkeepPlanet", &cEmpire::m_NeededUpkeepPlanet);
    members.AddMember("NeededUpkeepShip", &cEmpire::m_NeededUpkeepShip);
    members.AddMember("NeededUpkeepHero", &cEmpire::m_NeededUpkeepHero);
    members.AddMember("ContinousIncome", &cEmpire::m_ContinousIncome);
    members.AddMember("OreMined", &cEmpire::m_OreMined);
    members.AddMember("StolenTechnologiesNumber", &cEmpire::m_StolenTechnologiesNumber);
    members.AddMember("NewMoneyCategoryArray", &cEmpire::m_NewMoneyCategoryArray);
    members.AddMember("MoneyCategoryArray", &cEmpire::m_MoneyCategoryArray);
    members.AddMember("EmpireRelationArray", &cEmpire::m_EmpireRelationArray);
    members.AddMember("EmpireRelationWantedArray", &cEmpire::m_EmpireRelationWantedArray);
    members.AddMember("AlliesArray", &cEmpire::m_AlliesArray);
    members.AddMember("EmpireKnowArray", &cEmpire::m_EmpireKnowArray);
    members.AddMember("EmpireInfoTimeArray", &cEmpire::m_EmpireInfoTimeArray);
    members.AddMember("ResearchInfoLastSnapshotTimeArray", &cEmpire::m_ResearchInfoLastSnapshotTimeArray);
    members.AddMember("BestInventions", &cEmpire::m_BestInventions);
    members.AddMember("MaxShipGroupNr", &cEmpire::m_MaxShipGroupNr);
    members.AddMember("MaxSpyGroupNr", &cEmpire::m_MaxSpyGroupNr);
    members.AddMember("MaxSpecialGroupNr", &cEmpire::m_MaxSpecialGroupNr);
    members.AddMember("MaxSpecial2GroupNr", &cEmpire::m_MaxSpecial2GroupNr);
    members.AddMember("NeutralNames", &cEmpire::m_NeutralNames);
    members.AddMember("AlliedNames", &cEmpire::m_AlliedNames);
    members.AddMember("LogoName", &cEmpire::m_LogoName);
    members.AddMember("LogoModelName", &cEmpire::m_LogoModelName);
    members.AddMember("HideNamesOnMapMode", &cEmpire::m_HideNamesOnMapMode);
    members.AddMember("SeenOnEmpireInfoScreen", &cEmpire::m_SeenOnEmpireInfoScreen);
    members.AddMember("LostMessageHasShown", &cEmpire::m_LostMessageHasShown);
    members.AddMember("AttackedBySpy", &cEmpire::m_AttackedBySpy);
    members.AddMember("DifficultyDamage", &cEmpire::m_DifficultyDamage);
    members.AddMember("DifficultyHP", &cEmpire::m_DifficultyHP);
    members.AddMember("DifficultyRP", &cEmpire::m_DifficultyRP);
    members.AddMember("DifficultyTAX", &cEmpire::m_DifficultyTAX);
    members.AddMember("DifficultySpyBonus", &cEmpire::m_DifficultySpyBonus);
    members.AddMember("NeededResearchMoney", &cEmpire::m_NeededResearchMoney);
    members.AddMember("NeededProductionMoney", &cEmpire::m_NeededProductionMoney);
    members.AddMember("NewNeededResearchMoney", &cEmpire::m_NewNeededResearchMoney);
    members.AddMember("NewNeededProductionMoney", &cEmpire::m_NewNeededProductionMoney);
    members.AddMember("NoMoneyForResearch", &cEmpire::m_NoMoneyForResearch);
    members.AddMember("NoMoneyForProduction", &cEmpire::m_NoMoneyForProduction);
    members.AddMember("RandomEmpire", &cEmpire::m_RandomEmpire);
    members.AddMember("OldPlayer", &cEmpire::m_OldPlayer);
    members.AddCallback<&cEmpire::Refresh>("Refresh");
    members.AddCallback<&cEmpire::RareRefresh>("RareRefresh");
}

void cEmpire::Save(cByteWriter& writer) const
{
    cEntity::Save(writer);
    m_Research->Save(writer);
    writer.Write<uint8_t>(m_AIEmpire ? 1 : 0);
    if (m_AIEmpire)
        m_AIEmpire->SaveMembers(writer);
    m_Statistics->Save(writer);
}

void cEmpire::Load(cByteReader& reader)
{
    cEntity::Load(reader);
    m_Research->Load(reader);
    if (reader.Read<uint8_t>() != 0)
    {
        m_AIEmpire = MakeComputerPlayer();
        m_AIEmpire->LoadMembers(reader);
    }
    if (LoadedVersion() >= FIRST_VERSION_WITH_STATISTICS)
        m_Statistics->Load(reader);
    RegisterTicks();
}

uint32_t cEmpire::GetSyncChecksum() const
{
    // The arrays are not in the member checksum; the relations decide who fights whom.
    uint32_t sum = 0;
    for (const int relation : m_EmpireRelationArray)
        sum = sum * 3 + static_cast<uint32_t>(relation);
    return sum;
}

void cEmpire::SetEmpireState(int state)
{
    m_EmpireState = state;
    m_AIControlOn = state == EMPIRE_STATE_COMPUTER;
    const float damage = m_DifficultyDamage;
    ApplyDifficulty();
    if (m_DifficultyDamage != damage && damage != 0)
        CarryDamageFactor(damage);
}

void cEmpire::CarryDamageFactor(float previous)
{
    for (cInvention& invention : AllProducts<cInvention>())
        if (invention.GetOwner() == this)
            invention.m_wDamage = invention.m_wDamage / previous * m_DifficultyDamage;
    for (cWeaponPod& pod : AllProducts<cWeaponPod>())
        if (const cInvention* invention = pod.GetInvention(); invention && invention->GetOwner() == this)
            pod.UpdateFromInvention();
}

void cEmpire::ApplyDifficulty()
{
    const int level = cGameDataHolder::Get().m_Difficulty;
    const CString name = (IsHumanPlayer() ? "Difficulty_" : "AI_") + ToString(level);
    // Without the file, the section or a key, an empire keeps the factors it has.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(Os::ResolvePath(DIFFICULTY_FILE), ignored))
        return;
    const cIASection* section =
        cInfAnalyzerServer::Get().Get(DIFFICULTY_FILE, "Empire").GetRootSection().GetSection(name);
    if (!section)
        return;
    m_DifficultyDamage = section->GetFloat("Damage", m_DifficultyDamage);
    m_DifficultyHP = section->GetFloat("HP", m_DifficultyHP);
    m_DifficultyRP = section->GetFloat("RP", m_DifficultyRP);
    m_DifficultyTAX = section->GetFloat("TAX", m_DifficultyTAX);
    m_DifficultySpyBonus = section->GetFloat("SpyBonus", m_DifficultySpyBonus);
}

void cEmpire::SetEmpireID(int id)
{
    m_EmpireID = id;
    if (id >= 0 && m_EmpireState == EMPIRE_STATE_NONE && !m_OldPlayer && GetID() != NO_ENTITY_ID)
        g_OwnerlessEmpireID = GetID();
}

cRace* cEmpire::GetRace() const
{
    const cWorld* world = World();
    if (!world || m_RaceID < 0 || static_cast<size_t>(m_RaceID) >= world->m_Races.size())
        return nullptr;
    return world->m_Races[static_cast<size_t>(m_RaceID)];
}

void cEmpire::AddResearchPoints(float points)
{
    if (m_ResearchPoints != -1.0F)
    {
        m_ResearchPoints = std::max(m_ResearchPoints, 0.0F) + points;
        m_ResearchPoints = std::max(m_ResearchPoints, 0.0F);
        if (points > 0.0F)
            m_Statistics->m_ResearchPointsGained += points;
    }
    // An ordered start counts as running, or a second entry would leave the queue before the first has started.
    if (points > 0.0F && !m_Research->IsBusy())
        m_Research->StartNextInvention();
}

float cEmpire::GetTechLevel() const
{
    float sum = 0.0F;
    for (const cInvention& invention : AllProducts<cInvention>())
    {
        if (invention.GetOwner() == this && invention.IsAlive() && invention.m_State == INVENTION_RESEARCHED)
            sum += invention.m_FullResearchCapacity;
    }
    const auto& thresholds = Parameters().TechnicalLevels;
    int level = 0;
    while (level < thresholds.GetCount() && sum > thresholds[level])
        ++level;
    return static_cast<float>(std::max(level, 1));
}

void cEmpire::RebuildBestInventions()
{
    std::fill(m_BestInventions.begin(), m_BestInventions.end(), nullptr);
    for (cInvention& invention : AllProducts<cInvention>())
    {
        const auto* podType = invention.GetPodType(0);
        if (invention.GetOwner() != this || !invention.IsAlive() || !invention.IsResearched() || !podType ||
            podType->Category != PODCAT_EMPIRE)
            continue;
        cInvention** best = EntryAt(m_BestInventions, podType->ID);
        if (best && (!*best || (*best)->m_Priority < invention.m_Priority))
            *best = &invention;
    }
    m_Modifiers.assign(MODIFIER_TYPE_COUNT, 0.0F);
    for (const cInvention* best : m_BestInventions)
    {
        if (!best)
            continue;
        for (const auto& pair : best->GetModifierPairs())
            pair->AddTo(m_Modifiers);
    }
}

void cEmpire::BuildProductionList()
{
    if (!m_ProductionInventions.empty())
        return;
    for (cInvention& invention : AllProducts<cInvention>())
    {
        if (invention.GetOwner() != this || !invention.IsAlive())
            continue;
        if (invention.m_StringID == "code_terraformer" || invention.MakesProducts())
            m_ProductionInventions.push_back(&invention);
    }
    std::stable_sort(
        m_ProductionInventions.begin(), m_ProductionInventions.end(),
        [](const cInvention* a, const cInvention* b) { return a->m_ProductionOrder < b->m_ProductionOrder; });
}

bool cEmpire::HasDeployedJumpNodeSignaller() const
{
    for (const cGroup& group : AllProducts<cGroup>())
    {
        if (group.GetOwner() == this && group.IsAlive() && group.m_JumpNodeSignaller && group.m_Deployed)
            return true;
    }
    return false;
}

int cEmpire::GetGroupLimit(int category) const
{
    switch (category)
    {
    case 1:
        return m_MaxShipGroupNr;
    case 2:
        return m_MaxSpecialGroupNr;
    case 3:
        return m_MaxSpyGroupNr;
    case 4:
        return m_MaxSpecial2GroupNr;
    default:
        return NO_GROUP_LIMIT;
    }
}

bool cEmpire::HasGroupsInCombat() const
{
    for (const cGroup& group : AllProducts<cGroup>())
    {
        if (group.GetOwner() != this || !group.m_AttackCapable || group.m_Hidden)
            continue;
        const float range = group.GetRadarRange();
        for (const auto& enemy : group.GetEnemyInRadarRangeArray())
        {
            if (enemy.m_DistanceSq <= range * range)
                return true;
        }
    }
    return false;
}

bool cEmpire::IsEnemyInRadarRange() const
{
    const cAIManager& manager = cAIManager::Get();
    for (int i = manager.GetEmpireGroupCount(*this) - 1; i >= 0; --i)
    {
        const cGroup* group = manager.GetEmpireGroup(*this, i);
        if (!group || !group->IsAlive() || group->m_Hidden)
            continue;
        const float range = group->GetRadarRange();
        for (const auto& enemy : group->GetEnemyInRadarRangeArray())
            if (enemy.m_DistanceSq < range * range)
                return true;
    }
    return false;
}

cInvention* cEmpire::FindInventionOfEmpire(const CString& stringID) const
{
    for (cInvention& invention : ProductsNamed<cInvention>(stringID))
    {
        if (invention.GetOwner() == this && invention.IsAlive())
            return &invention;
    }
    return nullptr;
}

float cEmpire::GetModifier(int type) const
{
    return IsValidModifierType(type) ? m_Modifiers[static_cast<size_t>(type)] : 0.0F;
}

// Money.

void cEmpire::AddMoney(float amount, int category, bool immediate)
{
    if (amount > 0.0F)
    {
        if (category >= MONEY_PLANET_TAXES && category <= MONEY_OTHER && category != MONEY_DIPLOMATS)
            amount *= m_DifficultyTAX;
        static constexpr int KIND_OF_CATEGORY[] = {0, 1, 1, 2, 3, 3, 3, 3};
        if (category >= MONEY_PLANET_TAXES && category <= MONEY_OTHER)
            m_Statistics->AddIncome(KIND_OF_CATEGORY[category], amount);
        if (immediate)
        {
            m_NewIncome2 += amount;
            m_Money += amount;
        }
        else
            m_NewIncome += amount;
    }
    else if (amount < 0.0F)
    {
        m_Statistics->AddExpense(-amount);
        m_NewExpenditure -= amount;
        m_Money += amount;
    }
    if (float* total = EntryAt(m_NewMoneyCategoryArray, category))
        *total += amount;
}

bool cEmpire::CanAfford(float price, int category) const
{
    if (category == MONEY_PRODUCTION || category == MONEY_RESEARCH)
        return m_Money - PRODUCTION_RESERVE >= price;
    return price <= m_Money;
}

CString cEmpire::GetUpkeepColorCode() const
{
    return m_UpKeepPercentage < 100.0F ? "#c255,100,100,255#" : "";
}

CString cEmpire::GetUpkeepShortfallText() const
{
    if (m_UpKeepPercentage >= 100.0F)
        return {};
    const int64_t due =
        int64_t{FloatToInt(m_NeededUpkeep)} + GetPeriodCost(MONEY_PRODUCTION) + GetPeriodCost(MONEY_RESEARCH);
    return " #c255,50,50,255#(" + ToString(due) + ")";
}

int cEmpire::GetPeriodCost(int category) const
{
    const float* booked = EntryAt(m_MoneyCategoryArray, category);
    return std::max(FloatToInt(0.5F - (booked ? *booked : 0.0F)), 0);
}

int cEmpire::GetPeriodIncome(int category) const
{
    const float* booked = EntryAt(m_MoneyCategoryArray, category);
    return std::max(FloatToInt((booked ? *booked : 0.0F) + 0.5F), 0);
}

int64_t cEmpire::GetPeriodIncomeTotal() const
{
    int64_t total = 0;
    for (int category : {MONEY_PLANET_TAXES, MONEY_SHIP_EARNINGS, MONEY_RECYCLING, MONEY_TRADE, MONEY_SPIES,
                         MONEY_CONTINUOUS_INCOME, MONEY_OTHER})
        total += GetPeriodIncome(category);
    return total;
}

int64_t cEmpire::GetPeriodCostTotal() const
{
    int64_t total = 0;
    for (int category : {MONEY_SHIP_UPKEEP, MONEY_HERO_UPKEEP, MONEY_BUILDING_UPKEEP, MONEY_PRODUCTION, MONEY_RESEARCH})
        total += GetPeriodCost(category);
    return total;
}

// Ticks.

uint32_t cEmpire::Refresh()
{
    PROFILE_SCOPE("Entity", "Empire_Refresh");
    const float dt = FrameTime(1.0F);
    CountDownInfoTimes(dt);
    AddMoney(dt * m_ContinousIncome, MONEY_CONTINUOUS_INCOME, false);
    ReconcileRelations();
    const cWorld* world = World();
    if (world && world->m_TimePassed < PLAYER_NAME_TAKEN_BEFORE_SECONDS && IsNetworkSession() && IsHumanPlayer())
        m_Name = m_Statistics->m_PlayerName;
    return TIMER_KEEP;
}

void cEmpire::CountDownInfoTimes(float dt)
{
    for (std::vector<float>* times : {&m_EmpireInfoTimeArray, &m_ResearchInfoLastSnapshotTimeArray})
    {
        for (float& time : *times)
            time = std::max(time - dt, 0.0F);
    }
}

void cEmpire::ReconcileRelations()
{
    const cWorld* world = World();
    if (IsNetworkSession() && world && !world->m_DiplomacyDisabled)
    {
        for (cEmpire* other : AllProducts<cEmpire>().Collect())
        {
            if (other != this && other->IsAlive())
                SetRelation(*other, std::min(GetWantedRelation(*other), other->GetWantedRelation(*this)), false);
        }
    }
    SetRelation(*this, RELATION_ALLIANCE, true);
}

uint32_t cEmpire::RareRefresh()
{
    PROFILE_SCOPE("Entity", "Empire_RareRefresh");
    const float dt = FrameTime(10.0F);
    ShowShortfallMessage();
    RebuildBestInventions();
    m_UpKeepPercentage = 100.0F;
    m_ResearchCapacity = 0.0F;
    m_NeededUpkeepPlanet = m_NeededUpkeepShip = m_NeededUpkeepHero = 0.0F;
    ChargeHeroUpkeep();
    ChargeShipUpkeep();
    ChargeBuildingUpkeep();
    m_NeededUpkeep += m_NeededUpkeepPlanet + m_NeededUpkeepHero;
    UpdateHullShare(dt);
    DecayShips();
    CloseMoneyPeriod();
    TestDefeat();
    GrowTraderRelation();
    return TIMER_KEEP;
}

void cEmpire::ShowShortfallMessage()
{
    if (LocalEmpire() != this)
        return;
    const bool shortfall = m_UpKeepPercentage < 100.0F;
    if (shortfall == m_UpkeepShortfall)
        return;
    m_UpkeepShortfall = shortfall;
    if (shortfall)
        GameUI().ShowPrefixedMessage("Nofund_Ship", {});
}

void cEmpire::ChargeHeroUpkeep()
{
    for (cHero* hero : AllProducts<cHero>().Collect())
    {
        if (hero->GetOwner() != this || !hero->IsAlive() || hero->m_AssignMode == HERO_POOL)
            continue;
        const float upkeep = hero->GetUpkeep();
        if (upkeep > 0.0F && m_Money < upkeep)
        {
            hero->m_NoMoneyForUpkeep = true;
            m_UpKeepPercentage = SHORTFALL_SHARE;
        }
        else
        {
            hero->m_NoMoneyForUpkeep = false;
            AddMoney(-upkeep, MONEY_HERO_UPKEEP, false);
        }
        m_NeededUpkeepHero += upkeep;
    }
}

void cEmpire::ChargeShipUpkeep()
{
    for (cShip* ship : AllProducts<cShip>().Collect())
    {
        if (ship->GetOwner() != this || !ship->IsAlive())
            continue;
        if (ship->m_Invention && !ship->m_UnderProduction)
        {
            const float factor = ship->m_Group ? 1.0F + ship->m_Group->GetModifiers()[MODIFIER_UPKEEP] / 100.0F : 1.0F;
            m_NeededUpkeepShip += factor * ship->m_Invention->m_UpkeepCost;
        }
        ship->m_Income = ship->m_NewIncome;
        ship->m_NewIncome = 0.0F;
    }
    m_NeededUpkeep = m_NeededUpkeepShip;
    if (m_Money < m_NeededUpkeep && m_NeededUpkeep > 0.0F)
    {
        // A treasury in debt pays nothing, instead of turning the upkeep into a credit.
        m_UpKeepPercentage = std::clamp(100.0F * m_Money / m_NeededUpkeep, 0.0F, 100.0F);
    }
    AddMoney(-(m_UpKeepPercentage / 100.0F) * m_NeededUpkeepShip, MONEY_SHIP_UPKEEP, false);
}

void cEmpire::ChargeBuildingUpkeep()
{
    for (cPlanet* planet : AllProducts<cPlanet>().Collect())
    {
        if (planet->GetOwner() != this || !planet->IsAlive())
            continue;
        const float factor = (100.0F + planet->GetModifier(MODIFIER_UPKEEP)) / 100.0F;
        for (const auto& building : planet->GetBuildings())
        {
            const float cost =
                building && building->m_BuildingInvention ? factor * building->m_BuildingInvention->m_UpkeepCost : 0.0F;
            if (cost > 0.0F && m_Money < cost)
            {
                building->m_NoMoneyForUpkeep = true;
                if (m_UpKeepPercentage == 100.0F)
                    m_UpKeepPercentage = SHORTFALL_SHARE;
            }
            else if (building)
            {
                building->m_NoMoneyForUpkeep = false;
                MultiLog.Write("AddMoney --- cEmpire::RareRefresh 3");
                AddMoney(-cost, MONEY_BUILDING_UPKEEP, false);
            }
            m_NeededUpkeepPlanet += cost;
        }
        m_ResearchCapacity += planet->m_ResearchCapacity;
        planet->m_OldTax = planet->m_AktTax;
        planet->m_AktTax = 0.0F;
    }
}

void cEmpire::UpdateHullShare(float dt)
{
    if (m_UpKeepHPPercentage < m_UpKeepPercentage)
        m_UpKeepHPPercentage = std::min(m_UpKeepHPPercentage + HULL_SHARE_RISE_PER_SECOND * dt, m_UpKeepPercentage);
    else
        m_UpKeepHPPercentage = std::max(m_UpKeepHPPercentage - HULL_SHARE_FALL_PER_SECOND * dt, m_UpKeepPercentage);
}

void cEmpire::DecayShips()
{
    for (cShip* ship : AllProducts<cShip>().Collect())
    {
        if (ship->GetOwner() != this || !ship->IsAlive())
            continue;
        const float excess = ship->GetHP() - ship->GetMaxHP() * m_UpKeepHPPercentage / 100.0F;
        if (excess <= 0.0F)
            continue;
        ship->m_HP = std::max(ship->GetHP() - excess, 0.0F);
        if (ship->GetHP() <= 0.0F)
            ship->Death();
    }
}

void cEmpire::CloseMoneyPeriod()
{
    m_Money += m_NewIncome;
    m_Income = m_NewIncome + m_NewIncome2;
    m_NewIncome = m_NewIncome2 = 0.0F;
    m_Expenditure = m_NewExpenditure;
    m_NewExpenditure = 0.0F;
    for (size_t i = 0; i < MONEY_CATEGORY_COUNT; ++i)
    {
        m_MoneyCategoryArray[i] = m_NewMoneyCategoryArray[i];
        m_NewMoneyCategoryArray[i] = 0.0F;
    }
    m_NeededResearchMoney = m_NewNeededResearchMoney;
    m_NeededProductionMoney = m_NewNeededProductionMoney;
    m_NewNeededResearchMoney = m_NewNeededProductionMoney = 0.0F;
}

void cEmpire::TestDefeat()
{
    if (!IsRealEmpire() || m_RandomEmpire)
        return;
    m_NoOwnForces = true;
    for (const cGroup& group : AllProducts<cGroup>())
    {
        const auto& members = group.GetMembers();
        const bool manned =
            std::any_of(members.begin(), members.end(), [](const cShip* ship) { return !ship->m_Hidden; });
        if (group.GetOwner() == this && group.m_Colonization && manned)
        {
            m_NoOwnForces = false;
            break;
        }
    }
    for (const cPlanet& planet : AllProducts<cPlanet>())
    {
        if (m_NoOwnForces && planet.GetOwner() == this && planet.IsAlive())
            m_NoOwnForces = false;
    }
    if (!m_NoOwnForces)
        return;
    m_Statistics->SetPlayTimeText(FloatToInt(TimePassed()));
    for (cShip* ship : AllProducts<cShip>().Collect())
    {
        if (ship->GetOwner() == this && ship->IsAlive())
            ship->DeleteSelf();
    }
    if (!m_NoOwnForcesSign && TimePassed() > DEFEAT_MESSAGE_AFTER_SECONDS)
    {
        m_NoOwnForcesSign = true;
        cMessages::Get().Add("MULTIDEFEAT", {m_Name}, nullptr, 0);
    }
}

void cEmpire::GrowTraderRelation()
{
    const float normal = Parameters().Trader_Relation_Normal;
    if (m_TraderRelation < normal)
        m_TraderRelation = std::min(m_TraderRelation + Parameters().Trader_Relation_IncreasePerSec, normal);
}
