#include "game/EntityAssistantClasses/Production.h"

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerChannels.h"
#include "COMMON/GameEngine/TimerKinds.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Space/SpaceWorld.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/EconomyCommands.h"
#include "game/Script/Script.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>
#include <array>

namespace
{
/// A target group this large takes no more ships.
constexpr int FULL_TARGET_GROUP = 11;

/// Terraforming is produced like a unit, but neither runs a campaign nor makes a ship.
constexpr const char* TERRAFORMER_ID = "code_terraformer";
constexpr const char* TRAINING_CAMPAIGN = "soc_bas08";
constexpr const char* SPARE_PRODUCTION_CAMPAIGN = "soc_adv08";

struct cCampaignProject
{
    const char* m_StringID;
    int m_Project;
};

/// The planet's project that each campaign runs; other campaigns leave the project as it is.
constexpr std::array<cCampaignProject, 4> CAMPAIGN_PROJECTS{{
    {"soc_bas06", 1},
    {"soc_bas07", 2},
    {TRAINING_CAMPAIGN, 3},
    {SPARE_PRODUCTION_CAMPAIGN, 4},
}};

const cGameParameters& Parameters()
{
    return cGameParameters::Get();
}

bool IsTerraformer(const cInvention& invention)
{
    return invention.m_StringID == TERRAFORMER_ID;
}
} // namespace

cProduction::cProduction(cPlanet& planet) : m_Planet(&planet)
{
    AssignNewID();
}

cProduction::~cProduction()
{
    GameTimerServer().RemoveAll(this);
    // The level may be ending, with inventions and empires already gone: nothing is refunded here. A queue of a
    // load that failed before its pointers were set holds empty places, whose items the load itself removes.
    for (cProductionItem* item : m_ProductionItems)
        if (item)
            item->DeleteSelf();
    m_ProductionItems.clear();
    SetShipUnderProduction(nullptr);
}

void cProduction::RegisterMembers(cMemberTable& members) const
{
    cProduct::RegisterMembers(members);
    members.AddMember("ProductionItems", &cProduction::m_ProductionItems);
    members.AddMember("ScenarioStarted", &cProduction::m_ScenarioStarted);
    members.AddMember("IsTimerStarted", &cProduction::m_IsTimerStarted);
    members.AddMember("ProductionEffectTime", &cProduction::m_ProductionEffectTime);
    members.AddMember("ShipUnderProduction", &cProduction::m_ShipUnderProduction);
    members.AddCallback<&cProduction::ShipUnderProductionDied>("ShipUnderProductionDied");
}

void cProduction::Startup()
{
    KeepOwnedItems();
    // A damaged save can give the ship without the subscription that tells of its end, and the queue would then
    // reach the ship after it went.
    if (m_ShipUnderProduction &&
        !m_ShipUnderProduction->GetEvents().Holds<&cProduction::ShipUnderProductionDied>(ENTITY_EVENT_DESTROYED, this))
        m_ShipUnderProduction->GetEvents().Add(
            cEvent::Make<&cProduction::ShipUnderProductionDied>(ENTITY_EVENT_DESTROYED, this));
    if (m_IsTimerStarted)
        GameTimerServer().Add(MakeCallback<&cProduction::Refresh>(this), CHANNEL_GAME_10HZ);
    if (m_ShipUnderProduction)
        m_ShipUnderProduction->PlayProductionBeginEffect(m_ProductionEffectTime);
}

void cProduction::KeepOwnedItems()
{
    // A damaged save can leave an empty place in the queue, or list an entry twice or in two queues, each of which
    // would destroy it: the entry is left to the queue that starts last.
    std::vector<cProductionItem*> owned;
    for (cProductionItem* item : m_ProductionItems)
        if (item && std::ranges::find(owned, item) == owned.end() && !IsQueuedElsewhere(*item))
            owned.push_back(item);
    m_ProductionItems = std::move(owned);
}

bool cProduction::IsQueuedElsewhere(const cProductionItem& item) const
{
    for (const cPlanet& planet : AllProducts<cPlanet>())
    {
        const cProduction* other = planet.GetProduction();
        if (other && other != this &&
            std::ranges::find(other->m_ProductionItems, &item) != other->m_ProductionItems.end())
            return true;
    }
    return false;
}

void cProduction::StartScenario()
{
    m_ScenarioStarted = true;
    UpdateTimer();
}

void cProduction::UpdateTimer()
{
    if (!m_ScenarioStarted)
        return;
    if (m_ProductionItems.empty())
    {
        if (m_IsTimerStarted)
            GameTimerServer().RemoveAll(this);
        m_IsTimerStarted = false;
    }
    else if (!m_IsTimerStarted)
    {
        GameTimerServer().Add(MakeCallback<&cProduction::Refresh>(this), CHANNEL_GAME_10HZ);
        m_IsTimerStarted = true;
    }
}

cProductionItem* cProduction::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_ProductionItems[static_cast<size_t>(index)] : nullptr;
}

// Edits.

void cProduction::SetProduction(int index, tProductPtr<cProductionItem> item)
{
    if (!item)
        return;
    index = std::max(index, 0);
    const bool head = index == 0 || m_ProductionItems.empty();
    if (index == 0 && !m_ProductionItems.empty())
        CancelRunningUnit();
    if (index >= GetItemCount())
        m_ProductionItems.push_back(item.release());
    else
    {
        m_ProductionItems[static_cast<size_t>(index)]->DeleteSelf();
        m_ProductionItems[static_cast<size_t>(index)] = item.release();
    }
    if (head)
        OneProductionStarted();
    UpdateTimer();
}

void cProduction::AddProduction(int index, tProductPtr<cProductionItem> item)
{
    if (!item || GetItemCount() >= MAX_ITEMS)
        return;
    const int place = std::clamp(index, 0, GetItemCount());
    if (place == 0 && !m_ProductionItems.empty())
    {
        CancelRunningUnit();
        // The refund paid back what the unit had spent, so its points are owed again in full.
        cProductionItem* displaced = m_ProductionItems.front();
        displaced->m_RemainingProductionPoint = displaced->GetFullProductionPoint();
    }
    m_ProductionItems.insert(m_ProductionItems.begin() + place, item.release());
    if (place == 0)
        OneProductionStarted();
    UpdateTimer();
}

void cProduction::RemoveItem(int index)
{
    if (!GetItem(index))
        return;
    if (index == 0)
        CancelRunningUnit();
    DestroyItem(index);
    if (index == 0 && !m_ProductionItems.empty())
        OneProductionStarted();
    UpdateTimer();
}

void cProduction::CancelRunningUnit()
{
    OneProductionFinished(true);
}

void cProduction::DestroyItem(int index)
{
    cProductionItem* item = m_ProductionItems[static_cast<size_t>(index)];
    m_ProductionItems.erase(m_ProductionItems.begin() + index);
    item->DeleteSelf();
}

void cProduction::DropUsedUpHead()
{
    while (!m_ProductionItems.empty() && m_ProductionItems.front()->m_ProductedNumber < 1)
        DestroyItem(0);
}

// Commands.

void cProduction::SendSetProduction(int index, tProductPtr<cProductionItem> templ)
{
    if (templ)
        cMPApi::Get().Send(MakeRef<cSetProductionMessage>(m_Planet, index, templ->m_ProductedNumber,
                                                          templ->m_TargetGroup, templ->m_Invention));
}

void cProduction::SendAddProduction(int index, tProductPtr<cProductionItem> templ)
{
    if (templ)
        cMPApi::Get().Send(MakeRef<cAddProductionMessage>(m_Planet, index, templ->m_ProductedNumber,
                                                          templ->m_TargetGroup, templ->m_Invention));
}

void cProduction::SendDeleteProduction(int index)
{
    cMPApi::Get().Send(MakeRef<cDeleteProductionMessage>(m_Planet, index));
}

// Queries of entry 0.

float cProduction::GetFullProductionTime() const
{
    const float capacity = m_Planet->m_ProductionCapacity;
    return capacity != 0.0F ? GetItem(0)->GetFullProductionPoint() / capacity : 0.0F;
}

float cProduction::GetRemainingProductionTime() const
{
    const float capacity = m_Planet->m_ProductionCapacity;
    return capacity != 0.0F ? GetItem(0)->m_RemainingProductionPoint / capacity : 0.0F;
}

float cProduction::GetProgress() const
{
    const cProductionItem* item = GetItem(0);
    const float full = item ? item->GetFullProductionPoint() : 0.0F;
    // The invention tables refuse a unit of no points; a hand-made invention must not refund NaN.
    return full > 0.0F ? 1.0F - item->m_RemainingProductionPoint / full : 0.0F;
}

void cProduction::FinishCurrentUnit()
{
    // It changes this machine alone, which would split a network game from the others.
    if (!cGame::IsSinglePlayer())
        return;
    if (cProductionItem* item = GetItem(0))
        item->m_RemainingProductionPoint = 0;
}

// The tick.

uint32_t cProduction::Refresh()
{
    PROFILE_SCOPE("Production", "Refresh");
    const float dt = GameTimerServer().GetFrameTime();
    RunCampaign(dt);
    // A dropped installation is followed by the next unit of the same entry, which must not be paid for either.
    const bool shortOfPeople = IsInstallationShortOfPopulation();
    if (shortOfPeople)
        ShipUnderProductionDied();
    const cProductionItem* head = GetItem(0);
    if (head && head->m_Invention && !head->m_Invention->IsPlanetCampaign() && !m_Planet->IsMoraleLow() &&
        !(shortOfPeople && IsInstallationShortOfPopulation()) && MayStartHead() && PayAndProduce(dt))
        CompleteUnit();
    if (m_ProductionItems.empty())
    {
        m_IsTimerStarted = false;
        return TIMER_REMOVE;
    }
    m_ProductionEffectTime += dt;
    return 0;
}

void cProduction::RunCampaign(float dt)
{
    const cProductionItem* head = GetItem(0);
    if (!head || !head->m_Invention || !head->m_Invention->IsPlanetCampaign() || m_Planet->IsMoraleLow())
        return;
    const CString& id = head->m_Invention->m_StringID;
    const float capacity = m_Planet->m_ProductionCapacity;
    cEmpire* owner = m_Planet->GetOwner();
    if (id == TRAINING_CAMPAIGN)
    {
        const float xp = Parameters().PlanetProjectTrainingXPPercentage * capacity / 100.0F * dt;
        for (cGroup* group : AllProducts<cGroup>().Collect())
            if (group->IsAlive() && group->GetOwner() == owner && !group->m_ProductionTarget &&
                group->GetSolarSystem() == m_Planet->GetSolarSystem())
                group->AddXP(xp);
    }
    else if (id == SPARE_PRODUCTION_CAMPAIGN)
    {
        const cSolarSystem* system = m_Planet->GetSolarSystem();
        const auto& counts = system ? system->m_EmpirePlanetNumberArray : std::vector<int>{};
        const int empire = owner ? owner->m_EmpireID : -1;
        const int n = empire >= 0 && empire < static_cast<int>(counts.size()) ? counts[static_cast<size_t>(empire)] : 0;
        m_Planet->m_ProjectValue =
            n >= 2 ? Parameters().PlanetProjectSpareProductionPercentage * capacity / 100.0F / static_cast<float>(n - 1)
                   : 0.0F;
    }
}

bool cProduction::IsInstallationShortOfPopulation() const
{
    const cProductionItem* head = GetItem(0);
    if (!head || !head->m_Invention || head->m_Invention->m_ProductionState != PRODUCTION_PLANET_INSTALLATION)
        return false;
    const float demand =
        static_cast<float>(m_Planet->GetBuildingCount() + 1) * Parameters().PlanetMilitaryBuildingPopulationDemand;
    return m_Planet->m_Population < demand;
}

bool cProduction::MayStartHead()
{
    // A ship unit is paid only while its ship is being built; one held back by a full target group waits here.
    const cProductionItem* head = GetItem(0);
    if (!head->m_Invention->IsShipProducible() || m_ShipUnderProduction)
        return true;
    const cGroup* target = head->m_TargetGroup;
    if (target && target->GetShipCount() >= FULL_TARGET_GROUP)
        return false;
    OneProductionStarted();
    return m_ShipUnderProduction != nullptr;
}

bool cProduction::PayAndProduce(float dt)
{
    cProductionItem* head = GetItem(0);
    const cInvention& invention = *head->m_Invention;
    cEmpire* owner = m_Planet->GetOwner();
    if (!owner)
        return false;
    const float spend = std::min(head->m_RemainingProductionPoint, m_Planet->m_ProductionCapacity * dt);
    const float full = invention.m_FullProductionPoint;
    const float cost = full > 0.0F ? invention.m_FullProductionCost / full * spend : 0.0F;
    owner->m_NewNeededProductionMoney += cost;
    if (!owner->CanAfford(cost, MONEY_PRODUCTION))
    {
        owner->m_NoMoneyForProduction = true;
        return false;
    }
    owner->m_NoMoneyForProduction = false;
    MultiLog.Write("AddMoney --- cProduction::Refresh");
    owner->AddMoney(-cost, MONEY_PRODUCTION, false);
    head->m_RemainingProductionPoint -= spend;
    m_Planet->AdvanceAutoTerraforming(spend);
    return head->m_RemainingProductionPoint <= 0.0F;
}

void cProduction::CompleteUnit()
{
    cProductionItem* head = GetItem(0);
    cInvention* invention = head->m_Invention;
    cGroup* group = m_ShipUnderProduction ? m_ShipUnderProduction->GetGroup() : nullptr;
    invention->ApplyPlanetProduct(*m_Planet, group);
    head->UnitFinished();
    OneProductionFinished(false);
    if (head->m_ProductedNumber <= 0)
        FinishItem();
    DropUsedUpHead();
    if (!m_ProductionItems.empty())
    {
        const cGroup* target = m_ProductionItems.front()->m_TargetGroup;
        if (!target || target->GetShipCount() < FULL_TARGET_GROUP)
            OneProductionStarted();
    }
}

void cProduction::FinishItem()
{
    cProductionItem* head = GetItem(0);
    const cInvention& invention = *head->m_Invention;
    const cWorld* world = cWorld::GetIfExists();
    if (world && m_Planet->GetOwner() && m_Planet->GetOwner() == world->GetOwnEmpire())
    {
        const cSolarSystem* system = m_Planet->GetSolarSystem();
        std::vector<CString> arguments{invention.m_Name, m_Planet->m_Name, system ? system->m_Name : CString()};
        arguments.resize(10);
        GameUI().ShowPrefixedMessage("ing_25", arguments);
    }
    const int groupID = head->m_TargetGroup ? head->m_TargetGroup->GetID() : NO_ENTITY_ID;
    DestroyItem(0);
    Redirect(groupID);
}

void cProduction::Redirect(int groupID) const
{
    cSpaceEntity* target = m_Planet->GetProductionRedirectTarget();
    cGroup* group = groupID != NO_ENTITY_ID ? FindProductByID<cGroup>(groupID) : nullptr;
    if (!target || !group)
        return;
    cGroupController& controller = group->GetController();
    cJumpNode* node = KindCast<cJumpNode>(target);
    if (node && controller.CanExecuteEntityCommand(cGroupController::JUMP, node, true))
        controller.ExecuteEntityCommand(cGroupController::JUMP, node);
    else
        controller.ExecutePosCommand(cGroupController::MOVE, target->GetPosition());
}

void cProduction::OneProductionStarted()
{
    cProductionItem* head = GetItem(0);
    if (!head || !head->m_Invention)
        return;
    cInvention& invention = *head->m_Invention;
    MultiLog.Write(CStringFormat("%d - OneProductionStarted + %s Planet: %s", GameTimerServer().m_Time,
                                 invention.m_StringID.Str(), m_Planet->m_StringID.Str()));
    if (!IsTerraformer(invention))
    {
        if (invention.IsPlanetCampaign())
        {
            for (const cCampaignProject& campaign : CAMPAIGN_PROJECTS)
                if (invention.m_StringID == campaign.m_StringID)
                    m_Planet->m_Project = campaign.m_Project;
            m_Planet->m_ProjectValue = 0;
        }
        else if (invention.IsShipProducible())
        {
            if (cShip* ship = invention.StartShipProduction(*m_Planet, head->m_TargetGroup))
            {
                SetShipUnderProduction(ship);
                head->SetTargetGroup(ship->GetGroup());
            }
        }
    }
    if (m_ShipUnderProduction)
    {
        m_ShipUnderProduction->PlayProductionBeginEffect(0);
        m_ProductionEffectTime = 0;
    }
}

void cProduction::OneProductionFinished(bool cancelled)
{
    cProductionItem* head = GetItem(0);
    cInvention* invention = head ? head->m_Invention : nullptr;
    if (!invention)
        return;
    if (cancelled)
    {
        const float refund = GetProgress() * invention->m_FullProductionCost;
        MultiLog.Write("AddMoney --- cProduction::OneProductionFinished");
        if (cEmpire* owner = m_Planet->GetOwner())
            owner->AddMoney(refund, MONEY_PRODUCTION, true);
    }
    if (!IsTerraformer(*invention) && invention->IsPlanetCampaign())
        m_Planet->m_Project = 0;
    if (cShip* ship = m_ShipUnderProduction)
    {
        SetShipUnderProduction(nullptr);
        ship->m_UnderProduction = false;
        if (cancelled)
        {
            ship->m_CanMakeWreck = false;
            ship->DeleteSelf();
        }
        else
        {
            const cWorld* world = cWorld::GetIfExists();
            if (CScript* script = world ? world->GetMainScript() : nullptr; script && ship->GetGroup())
                script->OnProductionFinished(ship->GetGroup()->m_StringID);
            ship->PlayProductionEndEffect();
        }
    }
    // The same event as a change of owner: its listeners check the owner themselves.
    m_Planet->GetEvents().Fire(PLANET_EVENT_OWNER_CHANGED, ENTITY_PARAM_ALL);
}

void cProduction::SetShipUnderProduction(cShip* ship)
{
    if (m_ShipUnderProduction)
        m_ShipUnderProduction->GetEvents().Remove<&cProduction::ShipUnderProductionDied>(ENTITY_EVENT_DESTROYED, this);
    m_ShipUnderProduction = ship;
    if (!m_ShipUnderProduction)
        return;
    m_ShipUnderProduction->GetEvents().Add(
        cEvent::Make<&cProduction::ShipUnderProductionDied>(ENTITY_EVENT_DESTROYED, this));
    m_ShipUnderProduction->m_UnderProduction = true;
}

void cProduction::ShipUnderProductionDied()
{
    SetShipUnderProduction(nullptr);
    // At the end of a level the ships may go before their planet: nothing is built for a world that is ending.
    if (!m_Planet->IsAlive() || IsWorldBeingDestroyed() || m_ProductionItems.empty())
        return;
    m_ProductionItems.front()->UnitFinished();
    DropUsedUpHead();
    if (!m_ProductionItems.empty())
        OneProductionStarted();
    UpdateTimer();
}
