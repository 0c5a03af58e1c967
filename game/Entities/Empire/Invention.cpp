#include "game/Entities/Empire/Invention.h"

#include "game/Entities/Empire/InventionParts.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/ExcelExportReader.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Entities/Core/BaseSpaceEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Ships/ShipNames.h"
#include "game/Entities/Space/BasePlanet.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/Spy.h"
#include "game/EntityAssistantClasses/GroupController/Formation.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/ModifierPair.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/EntityAssistantClasses/NeededInventions.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/EconomyCommands.h"
#include "game/Pods/InventionPod.h"
#include "game/Pods/Pod.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>

namespace
{
constexpr double PROTOTYPE_PRICE_FACTOR = 0.5;
constexpr float PROTOTYPE_WORK_SHARE = 0.1F;

const cGameParameters& Parameters()
{
    return cGameParameters::Get();
}

size_t ShipSizeCount()
{
    return static_cast<size_t>(std::max(0, static_cast<int>(std::ceil(Parameters().ShipSizeNr))));
}

/// The game's research pace speeds research up: 0 four times, 1 twice, 2 not at all.
float ResearchPaceFactor()
{
    switch (cGameDataHolder::Get().m_ResearchSpeed)
    {
    case 0:
        return 4.0F;
    case 1:
        return 2.0F;
    default:
        return 1.0F;
    }
}

template <class Action> void ForEachInventionOf(const cEmpire* owner, Action action)
{
    for (cInvention* invention : AllProducts<cInvention>().Collect())
    {
        if (invention->GetOwner() == owner)
            action(*invention);
    }
}
} // namespace

namespace InventionParts
{
/// The ship or planet type of that name, or null for an empty name, a type that cannot be read, or another kind. The
/// reason is not told here: the table's read and a save's check refuse such an invention, naming the type's file.
const cBaseSpaceEntity* FindProductBase(const CString& name)
{
    if (name.IsEmpty())
        return nullptr;
    const cBaseSpaceEntity* base = nullptr;
    try
    {
        base = dynamic_cast<const cBaseSpaceEntity*>(&cFactory::Get().GetBaseByName(name));
    }
    catch (const cException&)
    {
        return nullptr;
    }
    return KindCast<const cBaseMobileEntity>(base) || KindCast<const cBasePlanet>(base) ? base : nullptr;
}

bool SamePodType(const cPodServer::cPodDescription* a, const cPodServer::cPodDescription* b)
{
    return a && b && a->ID == b->ID;
}
} // namespace InventionParts

using InventionParts::FindProductBase;
using InventionParts::SamePodType;

cInvention::cInvention() : m_ProductionCostArray(ShipSizeCount(), 0.0F), m_Modifiers(MODIFIER_TYPE_COUNT, 0.0F)
{
    const cWorld* world = cWorld::GetIfExists();
    m_ResearchAutomaticallyArray.assign(world ? world->m_Races.size() : 0, 0);
}

cInvention::~cInvention()
{
    for (cInventionPod* pod : m_InventionPodArray)
    {
        if (pod)
            pod->DeleteSelf();
    }
    // A damaged save can give a slot whose design or fitted equipment is this invention without the invention
    // owning the slot; such a slot outlives it and must not keep pointing at it.
    for (cInventionPod& pod : AllProducts<cInventionPod>())
        pod.ForgetInvention(*this);
    cPod::ForgetLinksTo(*this);
    GameTimerServer().RemoveAll(this);
}

void cInvention::RegisterMembers(cMemberTable& members) const
{
    cOwnedEntity::RegisterMembers(members);
    members.AddMember("ShortName", &cInvention::m_ShortName);
    members.AddMember("FullResearchCapacity", &cInvention::m_FullResearchCapacity);
    members.AddMember("RemainingResearchCapacity", &cInvention::m_RemainingResearchCapacity);
    members.AddMember("ResearchPoint", &cInvention::m_ResearchPoint);
    members.AddMember("ResearchPrice", &cInvention::m_ResearchPrice);
    members.AddMember("FullProductionCost", &cInvention::m_FullProductionCost);
    members.AddMember("FullProductionPoint", &cInvention::m_FullProductionPoint);
    members.AddMember("UpkeepCost", &cInvention::m_UpkeepCost);
    members.AddMember("ProductionCostArray", &cInvention::m_ProductionCostArray);
    members.AddMember("State", &cInvention::m_State);
    members.AddMember("ViewStates", &cInvention::m_ViewStates);
    members.AddMember("ProductionState", &cInvention::m_ProductionState);
    members.AddMember("PlayerViewState", &cInvention::m_PlayerViewState);
    members.AddMember("ResearchAutomaticallyArray", &cInvention::m_ResearchAutomaticallyArray);
    members.AddMember("BaseProductName", &cInvention::m_BaseProductName);
    members.AddMember("InventionPodArray", &cInvention::m_InventionPodArray);
    members.AddMember("InvName", &cInvention::m_InvName);
    members.AddMember("Area", &cInvention::m_Area);
    members.AddMember("Description", &cInvention::m_Description);
    static constexpr const char* POD_TYPE_NAMES[] = {"PodTypeName1", "PodTypeName2", "PodTypeName3", "PodTypeName4",
                                                     "PodTypeName5"};
    for (size_t i = 0; i < POD_TYPE_SLOTS; ++i)
        members.AddMember<cInvention>(POD_TYPE_NAMES[i],
                                      [i](cInvention& self) -> auto& { return self.m_PodTypeNames[i]; });
    members.AddMember("Priority", &cInvention::m_Priority);
    members.AddMember("Icon", &cInvention::m_Icon);
    members.AddMember("ProductionCategory", &cInvention::m_ProductionCategory);
    members.AddMember("ProductionOrder", &cInvention::m_ProductionOrder);
    members.AddMember("Area1", &cInvention::m_Area1);
    members.AddMember("Area2", &cInvention::m_Area2);
    members.AddMember("Req1Name", &cInvention::m_Req1Name);
    members.AddMember("Req2Name", &cInvention::m_Req2Name);
    members.AddMember("Req3Name", &cInvention::m_Req3Name);
    members.AddMember("BaseReqName", &cInvention::m_BaseReqName);
    members.AddMember("RegenSpeed", &cInvention::m_RegenSpeed);
    members.AddMember("ProductedGroups", &cInvention::m_ProductedGroups);
    members.AddMember("ProtoType", &cInvention::m_ProtoType);
    members.AddMember("OnlyOneAlloved", &cInvention::m_OnlyOneAlloved);
    members.AddMember("wKill", &cInvention::m_wKill);
    members.AddMember("wDamage", &cInvention::m_wDamage);
    members.AddMember("wAreaEffect", &cInvention::m_wAreaEffect);
    members.AddMember("wECMResistance", &cInvention::m_wECMResistance);
    members.AddMember("wShootAngle", &cInvention::m_wShootAngle);
    members.AddMember("wAccuracy", &cInvention::m_wAccuracy);
    members.AddMember("wRateOfFire", &cInvention::m_wRateOfFire);
    members.AddMember("wRange", &cInvention::m_wRange);
    members.AddMember("wStartSpeed", &cInvention::m_wStartSpeed);
    members.AddMember("wMaxSpeed", &cInvention::m_wMaxSpeed);
    members.AddMember("wAcceleration", &cInvention::m_wAcceleration);
    members.AddMember("wMaxAngular", &cInvention::m_wMaxAngular);
    members.AddMember("wBarellSpeed", &cInvention::m_wBarellSpeed);
    members.AddMember("wTurretSpeed", &cInvention::m_wTurretSpeed);
    members.AddMember("wWeaponBullet", &cInvention::m_wWeaponBullet);
    members.AddCallback<&cInvention::Refresh>("Refresh");
}

void cInvention::Save(cByteWriter& writer) const
{
    cOwnedEntity::Save(writer);
    writer.Write<uint8_t>(
        GameTimerServer().IsRegistered(MakeCallback<&cInvention::Refresh>(const_cast<cInvention*>(this))) ? 1 : 0);
    writer.Write(static_cast<uint32_t>(m_ModifierPairs.size()));
    for (const auto& pair : m_ModifierPairs)
        pair->SaveMembers(writer);
    writer.Write(static_cast<uint32_t>(m_NeededInventionSets.size()));
    for (const auto& set : m_NeededInventionSets)
        set->SaveMembers(writer);
}

void cInvention::Load(cByteReader& reader)
{
    cOwnedEntity::Load(reader);
    // The empires start before their inventions and rebuild their best inventions from these types.
    LookUpPodTypes();
    if (reader.Read<uint8_t>() == 1)
        RegisterRefresh();
    // Each block holds at least its size and its identifier.
    constexpr size_t MIN_BLOCK = 2 * sizeof(int32_t);
    m_ModifierPairs.clear();
    for (uint32_t i = 0, count = reader.ReadCount(MIN_BLOCK); i < count; ++i)
    {
        m_ModifierPairs.emplace_back(new cModifierPair);
        m_ModifierPairs.back()->LoadMembers(reader);
    }
    m_NeededInventionSets.clear();
    for (uint32_t i = 0, count = reader.ReadCount(MIN_BLOCK); i < count; ++i)
    {
        m_NeededInventionSets.emplace_back(new cNeededInventions);
        m_NeededInventionSets.back()->AssignNewID();
        m_NeededInventionSets.back()->LoadMembers(reader);
    }
}

void cInvention::Startup()
{
    cOwnedEntity::Startup();
    for (const auto& set : m_NeededInventionSets)
        set->ResolvePointerMembers();
    m_ProductBase = FindProductBase(m_BaseProductName);
    KeepOwnPods();
    LookUpPodTypes();
    m_Modifiers.resize(std::max<size_t>(m_Modifiers.size(), MODIFIER_TYPE_COUNT), 0.0F);
    RecalculateProductionCost();
}

void cInvention::StartScenario()
{
    cOwnedEntity::StartScenario();
    const cWorld* world = cWorld::GetIfExists();
    m_ViewStates.insert(m_ViewStates.end(), world ? world->m_Empires.size() : 0, 0);
    if (m_State == INVENTION_RESEARCHED)
        ForEachInventionOf(GetOwner(), [this](cInvention& other) { other.OfferToPods(*this); });
}

void cInvention::KeepOwnPods()
{
    // A damaged save can list a slot twice, or a slot of another design, which that design frees as well. A slot that
    // names no design is this one's, as its place in the list says: left out, nobody would free it, and the ships of
    // the design would find their slots shifted.
    std::vector<cInventionPod*> own;
    for (cInventionPod* pod : m_InventionPodArray)
    {
        if (pod && !pod->m_BaseInvention)
            pod->m_BaseInvention = this;
        if (!pod || (pod->m_BaseInvention == this && std::ranges::find(own, pod) == own.end()))
            own.push_back(pod);
    }
    m_InventionPodArray = std::move(own);
}

void cInvention::LookUpPodTypes()
{
    for (size_t i = 0; i < POD_TYPE_SLOTS; ++i)
        m_PodTypes[i] = cPodServer::Get().FindDescription(m_PodTypeNames[i]);
}

void cInvention::RegisterRefresh()
{
    GameTimerServer().Add(MakeCallback<&cInvention::Refresh>(this), CHANNEL_GAME_1HZ);
}

void cInvention::AddModifierPair(tProductPtr<cModifierPair> pair)
{
    m_ModifierPairs.push_back(std::move(pair));
}

void cInvention::AddNeededInventionSet(tProductPtr<cNeededInventions> set)
{
    m_NeededInventionSets.push_back(std::move(set));
}

// Predicates.

bool cInvention::MakesShips() const
{
    return m_ProductionState == PRODUCTION_SHIP_PRODUCIBLE || m_ProductionState == PRODUCTION_SHIP_GROUPABLE;
}

bool cInvention::MakesProducts() const
{
    return (m_ProductionState >= PRODUCTION_PLANET_CAMPAIGN && m_ProductionState <= PRODUCTION_PLANET_INSTALLATION) ||
           MakesShips();
}

bool cInvention::IsShipProducible() const
{
    return IsResearched() && MakesShips();
}

bool cInvention::IsPlanetCampaign() const
{
    return IsResearched() && m_ProductionState == PRODUCTION_PLANET_CAMPAIGN;
}

const cBaseShip* cInvention::GetShipBase() const
{
    return dynamic_cast<const cBaseShip*>(m_ProductBase);
}

float cInvention::GetWeaponDamage() const
{
    return m_wDamage * (GetOwner() ? GetOwner()->m_DifficultyDamage : 1.0F);
}

float cInvention::GetFullResearchTime() const
{
    const float capacity = GetOwner() ? GetOwner()->m_ResearchCapacity : 0.0F;
    return capacity == 0.0F ? 0.0F : m_FullResearchCapacity / capacity;
}

float cInvention::GetRemainingResearchTime() const
{
    const float capacity = GetOwner() ? GetOwner()->m_ResearchCapacity : 0.0F;
    return capacity == 0.0F ? 0.0F : m_RemainingResearchCapacity / capacity;
}

void cInvention::SetViewStateFor(const cEmpire& viewer)
{
    const int index = viewer.m_EmpireID;
    if (index >= 0 && static_cast<size_t>(index) < m_ViewStates.size())
        m_ViewStates[static_cast<size_t>(index)] = m_State == INVENTION_RESEARCHED ? INVENTION_RESEARCHED : 0;
}

namespace
{
/// Story-locked inventions stay hidden only in a campaign that does not enable multiplayer.
bool IsStoryLockHolding()
{
    const cWorld* world = cWorld::GetIfExists();
    return world && world->m_GameMode == 2 && !cGame::IsMultiPlayerEnabled();
}
} // namespace

bool cInvention::IsVisibleToPlayer() const
{
    switch (m_PlayerViewState)
    {
    case PLAYER_VIEW_HIDDEN:
    case PLAYER_VIEW_SHOWN:
        return true;
    case PLAYER_VIEW_STORY_LOCKED:
        return !(IsStoryLockHolding() && m_ProtoType == 0);
    default:
        return false;
    }
}

bool cInvention::IsShownInResearch() const
{
    if (m_State < INVENTION_LISTED || m_State > INVENTION_RESEARCHED)
        return false;
    if (m_PlayerViewState == PLAYER_VIEW_STORY_LOCKED)
    {
        if (m_State < INVENTION_RESEARCHABLE && IsStoryLockHolding() && m_ProtoType == 0)
            return false;
    }
    else if (m_PlayerViewState != PLAYER_VIEW_SHOWN)
        return false;
    if (Parameters().PlayerCanSeeInfo)
        return true;
    const cWorld* world = cWorld::GetIfExists();
    const cEmpire* local = world ? world->GetOwnEmpire() : nullptr;
    const cEmpire* owner = GetOwner();
    if (!local || !owner)
        return false;
    if (local == owner || local->GetRelation(*owner) == RELATION_ALLIANCE)
        return true;
    const auto index = static_cast<size_t>(local->m_EmpireID);
    if (local->m_EmpireID >= 0 && index < m_ViewStates.size() && m_ViewStates[index] != 0)
        return true;
    return local->m_EmpireID >= 0 && index < owner->m_ResearchInfoLastSnapshotTimeArray.size() &&
           owner->m_ResearchInfoLastSnapshotTimeArray[index] > 0.0F;
}

// Research.

int cInvention::GetResearchPrice() const
{
    const double discount = GetOwner() ? GetOwner()->GetModifier(MODIFIER_RESEARCH_POINT) : 0.0;
    auto price = static_cast<float>((1.0 - discount / 100.0) * m_ResearchPoint + 0.1);
    if (m_ProtoType != 0)
        price = static_cast<float>(price * PROTOTYPE_PRICE_FACTOR);
    return FloatToInt(price);
}

namespace
{
bool ResearchesAutomatically(const cInvention& invention)
{
    const cEmpire* owner = invention.GetOwner();
    if (!owner || owner->m_RaceID < 0)
        return false;
    const auto index = static_cast<size_t>(owner->m_RaceID);
    return index < invention.m_ResearchAutomaticallyArray.size() && invention.m_ResearchAutomaticallyArray[index] != 0;
}
} // namespace

bool cInvention::CanStartResearch() const
{
    const cEmpire* owner = GetOwner();
    if (m_State != INVENTION_RESEARCHABLE || !owner)
        return false;
    return owner->m_ResearchPoints == -1.0F || static_cast<float>(GetResearchPrice()) <= owner->m_ResearchPoints ||
           ResearchesAutomatically(*this);
}

void cInvention::StartResearch()
{
    ForEachInventionOf(GetOwner(), [this](cInvention& other) {
        if (&other != this && other.m_State == INVENTION_UNDER_RESEARCH)
            other.MakeResearchable();
    });
    SetState(INVENTION_UNDER_RESEARCH, true, false);
}

void cInvention::OrderResearch()
{
    if (cResearch* research = GetOwner() ? GetOwner()->GetResearch() : nullptr)
        research->m_PendingStart = this;
    cMPApi::Get().Send(MakeRef<cStartInvention>(this, cStartInvention::START));
}

void cInvention::SetState(int state, bool notify, bool quiet)
{
    cEmpire* owner = GetOwner();
    cResearch* research = owner ? owner->GetResearch() : nullptr;
    if (m_State == INVENTION_UNDER_RESEARCH)
    {
        if (research && research->m_CurrentInvention == this)
            research->m_CurrentInvention = nullptr;
        GameTimerServer().RemoveAll(this);
    }
    m_State = state;
    if (state == INVENTION_RESEARCHED)
    {
        if (owner)
            ++owner->GetStatistics().m_InventionsResearched;
        m_RemainingResearchCapacity = 0.0F;
        if (notify && research)
            research->RefreshInventions();
        if (m_ScenarioStarted)
        {
            RewardPlanetHeroes();
            UpgradeBuildings();
        }
    }
    if (m_ProtoType != 0 || m_State == INVENTION_RESEARCHED)
    {
        if (m_ScenarioStarted && !quiet)
            ApplyResearchedConsequences(quiet);
        if (notify && research)
            research->RefreshInventions();
    }
    if (m_State == INVENTION_UNDER_RESEARCH)
    {
        if (research)
            research->m_CurrentInvention = this;
        RegisterRefresh();
    }
}

void cInvention::RewardPlanetHeroes()
{
    const float divider = Parameters().HeroResearchBonusDivider;
    for (cHero* hero : AllProducts<cHero>().Collect())
    {
        if (hero->GetOwner() == GetOwner() && hero->m_AssignMode == HERO_PLANET && divider != 0.0F)
            hero->AddXP(FloatToInt(static_cast<float>(m_ResearchPoint) / divider));
    }
}

void cInvention::UpgradeBuildings()
{
    if (!m_PodTypes[0])
        return;
    for (cPlanet* planet : AllProducts<cPlanet>().Collect())
    {
        if (!planet->IsAlive() || planet->GetOwner() != GetOwner())
            continue;
        for (const auto& building : planet->GetBuildings())
        {
            const cInvention* current = building->m_BuildingInvention;
            if (current && SamePodType(current->m_PodTypes[0], m_PodTypes[0]) && current->m_Priority < m_Priority)
                building->SetBuildingInvention(this);
        }
    }
}

void cInvention::ApplyResearchedConsequences(bool /*quiet*/)
{
    cEmpire* owner = GetOwner();
    ForEachInventionOf(owner, [this](cInvention& other) { other.OfferToPods(*this); });
    if (owner)
        owner->RebuildBestInventions();
    for (cPlanet* planet : AllProducts<cPlanet>().Collect())
    {
        if (planet->IsAlive() && planet->GetOwner() == owner)
            planet->RecalculateModifiers();
    }
    for (cGroup* group : AllProducts<cGroup>().Collect())
    {
        if (group->IsAlive() && group->GetOwner() == owner)
            group->RecalculateModifiers();
    }
}

uint32_t cInvention::Refresh()
{
    PROFILE_SCOPE("Entity", "Invention_Refresh");
    cEmpire* owner = GetOwner();
    if (!owner)
        return TIMER_REMOVE;
    float dt = GameTimerServer().GetFrameTime();
    if (dt < 0.0F)
        dt = 1.0F;
    float work = dt * owner->m_ResearchCapacity;
    // A table that gives no research work is refused when it is read; guard the division all the same.
    const float cost =
        m_FullResearchCapacity > 0.0F ? static_cast<float>(m_ResearchPrice) * work / m_FullResearchCapacity : 0.0F;
    work *= ResearchPaceFactor();
    owner->m_NewNeededResearchMoney += cost;
    if (!owner->CanAfford(cost, MONEY_RESEARCH))
    {
        owner->m_NoMoneyForResearch = true;
        return TIMER_KEEP;
    }
    owner->m_NoMoneyForResearch = false;
    owner->AddMoney(-cost, MONEY_RESEARCH, false);
    m_RemainingResearchCapacity -= work;
    if (m_RemainingResearchCapacity > 0.0F)
        return TIMER_KEEP;
    FinishResearch();
    return TIMER_REMOVE;
}

void cInvention::FinishResearch()
{
    cEmpire* owner = GetOwner();
    const cWorld* world = cWorld::GetIfExists();
    if (world && world->GetOwnEmpire() == owner)
        GameUI().ShowPrefixedMessage("Res_end", std::vector<CString>(10));
    m_RemainingResearchCapacity = 0.0F;
    const int price = GetResearchPrice();
    if (static_cast<float>(price) <= owner->m_ResearchPoints || owner->m_ResearchPoints == -1.0F)
    {
        SetState(INVENTION_RESEARCHED, true, false);
        const int paid = GetResearchPrice();
        owner->AddResearchPoints(static_cast<float>(-paid));
        owner->m_SpentResearchPoints += static_cast<float>(paid);
    }
    else
        SetState(INVENTION_LISTED, true, false);
    cResearch* research = owner->GetResearch();
    if (const int index = research->FindInQueue(this); index >= 0)
        research->RemoveInvention(index, true);
    research->m_CurrentInvention = nullptr;
    ForEachInventionOf(owner, [](cInvention& other) { other.UpdateAvailability(); });
    research->StartNextInvention();
}

bool cInvention::MissingPrerequisites() const
{
    const bool prototypesCount = ResearchesAutomatically(*this);
    return std::any_of(m_NeededInventionSets.begin(), m_NeededInventionSets.end(),
                       [prototypesCount](const auto& set) { return !set->IsMet(prototypesCount); });
}

std::vector<const cNeededInventions*> cInvention::UnmetPrerequisites() const
{
    const bool prototypesCount = ResearchesAutomatically(*this);
    std::vector<const cNeededInventions*> unmet;
    for (const tProductPtr<cNeededInventions>& set : m_NeededInventionSets)
        if (!set->IsMet(prototypesCount))
            unmet.push_back(set.get());
    return unmet;
}

int cInvention::UpdateAvailability()
{
    const bool missing = MissingPrerequisites();
    if (m_State == INVENTION_LOCKED && m_ProtoType != 0)
        SetState(INVENTION_RESEARCHABLE, true, false);
    if (m_State == INVENTION_LISTED && m_ProtoType != 0)
        SetState(INVENTION_RESEARCHABLE, true, false);
    if (m_State == INVENTION_LOCKED && !missing && IsVisibleToPlayer())
        SetState(INVENTION_RESEARCHABLE, true, false);
    if (m_State == INVENTION_LISTED && !missing && IsVisibleToPlayer())
        SetState(INVENTION_RESEARCHABLE, true, false);
    if (m_State == INVENTION_RESEARCHABLE && IsVisibleToPlayer() && ResearchesAutomatically(*this))
        SetState(INVENTION_RESEARCHED, true, false);
    return m_State;
}

void cInvention::SetPrototype()
{
    m_ProtoType = 1;
    m_RemainingResearchCapacity = std::min(m_RemainingResearchCapacity, m_FullResearchCapacity * PROTOTYPE_WORK_SHARE);
    if (m_State == INVENTION_UNDER_RESEARCH || m_State == INVENTION_RESEARCHED)
        SetState(m_State, true, false);
    else
        SetState(INVENTION_RESEARCHABLE, true, false);
}

// Reading a table row.

void cInvention::ReadFromTable(const cExcelExportReader& table, int row, const cIASection* inventionStates)
{
    const CString& fileName = table.GetFileName();
    m_Name = table.GetString(row, "Name");
    m_ShortName = table.GetString(row, "Short_Name");
    m_Area = table.GetString(row, "Area");
    m_Description = table.GetString(row, "Description");
    m_Priority = table.GetInt(row, "Priority");
    static constexpr const char* PRODUCTION_TEXTS[] = {
        "not productable", "planet campaign",  "planet terraforming", "planet installation", "upgradable", "upgraded",
        "ship base",       "ship weapon type", "ship productable",    "ship groupable",      "area"};
    const CString status = StringToLower(table.GetString(row, "Production Status"));
    for (int code = 0; code < static_cast<int>(std::size(PRODUCTION_TEXTS)); ++code)
    {
        if (status == PRODUCTION_TEXTS[code])
            m_ProductionState = code;
    }
    static constexpr const char* POD_COLUMNS[] = {"Pod Type 1", "Pod Type 2", "Pod Type 3", "Pod Type 4", "Pod Type 5"};
    for (size_t i = 0; i < POD_TYPE_SLOTS; ++i)
    {
        const CString name = table.GetString(row, POD_COLUMNS[i]);
        m_PodTypeNames[i] = name == "n.a." ? CString() : name;
    }
    LookUpPodTypes();
    m_Icon = table.GetString(row, "Icons");
    m_FullResearchCapacity = m_RemainingResearchCapacity = static_cast<float>(table.GetInt(row, "RES_CAP"));
    m_ResearchPoint = table.GetInt(row, "RP");
    m_ResearchPrice = table.GetInt(row, "RES_PRICE");
    ReadPlayerView(table.GetString(row, "PlayerCanView"));
    m_ProductionCategory = table.GetInt(row, "Production_Category");
    m_ProductionOrder = table.GetInt(row, "Production_Order");
    SetProductBaseName(table.GetString(row, "ProdBaseName"));
    m_UpkeepCost = static_cast<float>(table.GetInt(row, "Upkeep"));
    ReadModifiers(table.GetString(row, "MODIFIER_VALUE"), fileName);
    ReadProductionCosts(table.GetString(row, "PROD COST"));
    m_FullProductionPoint = static_cast<float>(table.GetInt(row, "Prod point"));
    const std::pair<const char*, float cInvention::*> weaponColumns[] = {
        {"W_KILL", &cInvention::m_wKill},
        {"W_DAMAGE", &cInvention::m_wDamage},
        {"W_AREAEFFECT", &cInvention::m_wAreaEffect},
        {"W_ECMRESIST", &cInvention::m_wECMResistance},
        {"W_SHOOT_ANGLE", &cInvention::m_wShootAngle},
        {"W_ACCURACY", &cInvention::m_wAccuracy},
        {"W_RATE_OF_FIRE", &cInvention::m_wRateOfFire},
        {"W_RANGE", &cInvention::m_wRange},
        {"W_START_SPEED", &cInvention::m_wStartSpeed},
        {"W_MAXSPEED", &cInvention::m_wMaxSpeed},
        {"W_ACCELERATION", &cInvention::m_wAcceleration},
        {"W_MAXANGULAR_SPEED", &cInvention::m_wMaxAngular},
        {"W_BARELL_SPEED", &cInvention::m_wBarellSpeed},
        {"W_TURRET_SPEED", &cInvention::m_wTurretSpeed},
    };
    for (const auto& [column, field] : weaponColumns)
        this->*field = table.GetFloat(row, column);
    m_wWeaponBullet = table.GetString(row, "W_WEAPON_BULLET");
    m_RegenSpeed = table.GetFloat(row, "REGEN_SPEED");
    m_Req1Name = table.GetString(row, "Req1");
    m_Req2Name = table.GetString(row, "Req2");
    m_Req3Name = table.GetString(row, "Req3");
    m_BaseReqName = table.GetString(row, "Base Req");
    ReadStateAndRace(table, row, inventionStates);
    m_OnlyOneAlloved = table.GetInt(row, "ONLY_ONE_ALLOWED");
    m_IsMilitaryBuilding = table.GetInt(row, "ISMILITARY_BUILDING");
    // Research without work would never end, and production without points would never deliver.
    const bool researchable =
        m_State != INVENTION_UNAVAILABLE && m_State != INVENTION_RESEARCHED && m_ProductionState != PRODUCTION_AREA;
    if (researchable && m_FullResearchCapacity <= 0.0F)
        throw cFileException(fileName, "The invention '" + m_StringID + "' has no RES_CAP");
    if (MakesProducts() && m_FullProductionPoint <= 0.0F)
        throw cFileException(fileName, "The invention '" + m_StringID + "' has no Prod point");
    // What the design builds and fires is made only in play, minutes after the level's start.
    if (const CString why = WhyItsTypesCannotBeHad(); !why.IsEmpty())
        throw cFileException(fileName, "The invention '" + m_StringID + "' " + why);
    RecalculateProductionCost();
}

void cInvention::ReadPlayerView(const CString& text)
{
    const CString upper = StringToUpper(text);
    if (upper.StartsWith("STORY"))
    {
        m_PlayerViewState = PLAYER_VIEW_STORY_LOCKED;
        const int level = StringToInt(std::string_view(upper).substr(5));
        const cWorld* world = cWorld::GetIfExists();
        if (level > 0 && world && static_cast<float>(level) <= world->m_LevelNr)
            m_PlayerViewState = PLAYER_VIEW_SHOWN;
    }
    else
        m_PlayerViewState = upper == "NO" ? PLAYER_VIEW_HIDDEN : PLAYER_VIEW_SHOWN;
}

void cInvention::ReadModifiers(const CString& text, const CString& fileName)
{
    CString rest = text;
    for (CString field = StringPopField(rest); !field.IsEmpty(); field = StringPopField(rest))
    {
        const std::string_view whole = field;
        const size_t equals = whole.find('=');
        const CString name = StringTrim(whole.substr(0, equals));
        const CString value = equals == std::string_view::npos ? CString() : StringTrim(whole.substr(equals + 1));
        cModifierServer::Get().RequireModifierType(name, fileName);
        m_ModifierPairs.emplace_back(new cModifierPair(name, StringToFloat(value)));
    }
}

void cInvention::ReadProductionCosts(const CString& text)
{
    const size_t sizes = m_ProductionCostArray.size();
    if (std::string_view(text).find(';') == std::string_view::npos)
    {
        std::fill(m_ProductionCostArray.begin(), m_ProductionCostArray.end(), StringToFloat(text));
        return;
    }
    const auto fields = StringSplitFields(text);
    for (size_t i = 0; i < sizes; ++i)
        m_ProductionCostArray[i] = i == 0 || i > fields.size() ? 0.0F : StringToFloat(fields[i - 1]);
}

void cInvention::ReadStateAndRace(const cExcelExportReader& table, int row, const cIASection* inventionStates)
{
    const cIAItem* start = inventionStates ? inventionStates->GetItem(m_StringID) : nullptr;
    if (start)
        SetState(FloatToInt(start->GetFloat()), false, false);
    else
        SetState(INVENTION_LOCKED, true, false);
    const cRace* race = GetOwner() ? GetOwner()->GetRace() : nullptr;
    if (!race)
        return;
    const CString column = StringToUpper(race->m_StringID);
    if (!table.GetBool(row, column))
        SetState(INVENTION_UNAVAILABLE, true, false);
    const auto index = static_cast<size_t>(race->m_RaceID);
    if (m_ResearchAutomaticallyArray.size() <= index)
        m_ResearchAutomaticallyArray.resize(index + 1, 0);
    m_ResearchAutomaticallyArray[index] = StringToUpper(table.GetString(row, column)) == "AUTO" ? 1 : 0;
    m_wDamage *= GetOwner()->m_DifficultyDamage;
}
