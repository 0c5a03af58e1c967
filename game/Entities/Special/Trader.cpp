#include "game/Entities/Special/Trader.h"

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/GroupWorld.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/KindKeys.h"
#include "game/Entities/Special/SpecialActs.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/GameLogic/GameUI.h"
#include "game/Settings/GameParameters.h"

namespace
{
constexpr int TRADER_CHANNEL = 7;
constexpr float STOP_TIME = 1000.0f;
/// A jump node this close is taken only when no planet was.
constexpr float NEAR_NODE = 4000.0f;

/// One draw of a weighted choice over candidates seen one at a time: each ends up chosen by its share of the sum.
struct sWeightedChoice
{
    int m_Sum = 0;

    bool Offer(int weight)
    {
        m_Sum += weight;
        return Random(TRADER_CHANNEL, 1, m_Sum) <= weight;
    }
};

bool HasAlliedPlanet(int solarSystemID, const cEmpire& owner)
{
    for (const cPlanet& planet : AllProducts<cPlanet>())
        if (planet.GetSolarSystemID() == solarSystemID && planet.GetOwner() &&
            owner.GetRelation(*planet.GetOwner()) == RELATION_ALLIANCE)
            return true;
    return false;
}
} // namespace

void cBaseTrader::ReadParameters(const cIASection& section)
{
    cBaseShip::ReadParameters(section);
    ReadKindKey(section, "Interstellar", m_Interstellar);
    ReadKindKey(section, "RP", m_RP);
}

void cTrader::InitFromBase(const cBaseProduct& base)
{
    cShip::InitFromBase(base);
    m_RP = static_cast<const cBaseTrader&>(base).m_RP;
}

void cTrader::ReadInstanceParameters(const cIASection& section)
{
    cShip::ReadInstanceParameters(section);
    m_RP = static_cast<const cBaseTrader&>(Type()).m_RP;
    ReadKindKey(section, "RP", m_RP);
}

void cTrader::RegisterMembers(cMemberTable& members) const
{
    cShip::RegisterMembers(members);
    members.AddMember("Time", &cTrader::m_Time);
    members.AddMember("DistanceMultiplier", &cTrader::m_DistanceMultiplier);
    members.AddMember("State", &cTrader::m_State);
    members.AddMember("Target", &cTrader::m_Target);
    members.AddCallback<&cTrader::OnArrival>("OnArrival");
}

const cBaseTrader& cTrader::TraderType() const
{
    return static_cast<const cBaseTrader&>(Type());
}

bool cTrader::IsInRealSystem() const
{
    const cSolarSystem* system = GetSolarSystem();
    return system && system->m_Real;
}

uint32_t cTrader::ControllerRefreshRare()
{
    if (!IsAlive() || m_UnderProduction)
        return 0;
    cShip::ControllerRefreshRare();
    cGroup* group = GetGroup();
    if (!IsAlive() || (group && group->m_DisableAIControl))
        return 0;
    PROFILE_SCOPE("Entity", "Trader_ControllerRefreshRare");
    const float dt = GameTimerServer().GetFrameTime();
    if (m_State == 1 && group && group->GetController().m_CommandMode == cGroupController::STOP)
    {
        if (IsInRealSystem())
        {
            m_State = 0;
            m_Time = STOP_TIME;
            OnArrival();
        }
        else
            m_State = 2;
    }
    // The arrival may have landed the trader.
    if (!IsAlive())
        return 0;
    if (m_State == 2 && IsInRealSystem())
    {
        m_State = 0;
        m_Time = STOP_TIME;
        OnArrival();
        if (!IsAlive())
            return 0;
    }
    if (m_State == 0 && m_Time >= 0)
    {
        m_Time -= dt * 100;
        if (m_Time < 0)
        {
            ChooseRoute();
            m_Time = STOP_TIME;
        }
    }
    return 0;
}

bool cTrader::LeadsToAllies(const cJumpNode& node) const
{
    const cJumpNode* partner = node.GetOtherNode();
    const cEmpire* owner = m_Group ? m_Group->GetOwner() : m_Owner;
    return partner && owner && HasAlliedPlanet(partner->GetSolarSystemID(), *owner);
}

void cTrader::ChooseRoute()
{
    cSpaceEntity* previous = m_Target;
    m_Target = nullptr;
    const cGameParameters& parameters = cGameParameters::Get();
    const int system = GetSolarSystemID();

    sWeightedChoice planets;
    for (cPlanet& planet : AllProducts<cPlanet>())
    {
        const cEmpire* owner = planet.GetOwner();
        if (!planet.IsAlive() || planet.GetSolarSystemID() != system || &planet == previous || !owner ||
            owner == cEmpire::GetOwnerlessEmpire() || planet.m_Population <= 0 || !m_Owner ||
            m_Owner->GetRelation(*owner) == 0)
            continue;
        int weight = static_cast<int>(owner->m_TraderRelation);
        if (weight < 2)
            weight = 1;
        if (planets.Offer(weight))
            m_Target = &planet;
    }

    const cSolarSystem* here = GetSolarSystem();
    if (TraderType().m_Interstellar && here && here->CountJumpNodes() > 0 &&
        (!m_Target || Random(TRADER_CHANNEL, 0, 9) < 2))
    {
        sWeightedChoice nodes;
        for (cJumpNode& node : AllProducts<cJumpNode>())
        {
            if (!node.IsAlive() || !node.IsUsable() || node.GetSolarSystemID() != system || !LeadsToAllies(node))
                continue;
            if (Distance(node.GetPosition(), GetPosition()) <= NEAR_NODE)
            {
                if (!m_Target)
                    m_Target = &node;
            }
            else if (nodes.Offer(static_cast<int>(parameters.Trader_Relation_Normal)))
                m_Target = &node;
        }
    }

    if (!m_Target)
    {
        m_Target = previous;
        return;
    }
    m_State = 1;
    cGroup* group = GetGroup();
    if (auto* node = KindCast<cJumpNode>(m_Target))
    {
        m_DistanceMultiplier += Distance(GetPosition(), node->GetPosition()) / parameters.Trader_Standard_Distance;
        if (group)
            group->GetController().OrderEntityCommand(cGroupController::JUMP, node);
        return;
    }
    const tVec3<float> destination =
        m_Target->GetPosition() - tVec3<float>{0, 0, m_Target->m_CachedSize + parameters.Trader_Planet_Distance};
    m_DistanceMultiplier += Distance(GetPosition(), destination) / parameters.Trader_Standard_Distance;
    if (group)
        group->GetController().OrderPosCommand(cGroupController::MOVE, destination);
}

void cTrader::CollectTradeIncome()
{
    auto* planet = KindCast<cPlanet>(m_Target);
    if (!planet || planet->m_Population <= 0 || !planet->GetOwner() ||
        !planet->GetOwner()->IsRealEmpireOrIndependent() || !m_Owner)
        return;
    const cGameParameters& parameters = cGameParameters::Get();
    if (!TraderType().m_Interstellar)
        planet->AddMorale(parameters.Trader_Add_Morale, MORALE_BY_FAVOUR);
    const float bonus = 1 + (m_Group ? m_Group->GetModifier(MODIFIER_TRADE) : 0) * 0.01f;
    const float tech = (m_Owner->GetTechLevel() + 3) / 4;
    const float amount = static_cast<float>(Random(TRADER_CHANNEL, static_cast<int>(parameters.Trader_Min_Money),
                                                   static_cast<int>(parameters.Trader_Max_Money))) *
                         bonus * m_DistanceMultiplier * tech;
    m_Owner->AddMoney(amount, MONEY_TRADE, true);
    m_Owner->m_TradersIncome += amount;
    cSpecialActs::Count(cSpecialActs::TRADER_PAID_STOP);
    m_DistanceMultiplier = 0;
}

void cTrader::OnArrival()
{
    if (m_Target && !KindCast<cJumpNode>(m_Target))
    {
        CollectTradeIncome();
        if (auto* planet = KindCast<cPlanet>(m_Target); planet && m_ForceSelfDestroyAndLanding)
        {
            // Landing consumes the trader: nothing of it is touched afterwards.
            m_State = 0;
            m_Time = STOP_TIME;
            if (m_Group && m_Group->m_Hero)
                m_Group->m_Hero->Unassign(false);
            LandOnPlanet(*planet);
            return;
        }
    }
    else if (auto* node = KindCast<cJumpNode>(m_Target))
    {
        const cJumpNode* partner = node->GetOtherNode();
        const cEmpire* groupOwner = m_Group ? m_Group->GetOwner() : m_Owner;
        if (node->IsUsable() && partner && partner->GetSolarSystemID() != node->GetSolarSystemID() && groupOwner &&
            m_Owner &&
            (HasAlliedPlanet(node->GetSolarSystemID(), *groupOwner) ||
             HasAlliedPlanet(partner->GetSolarSystemID(), *groupOwner)))
        {
            const int drawn = Random(TRADER_CHANNEL, 1, m_RP);
            const auto points = static_cast<int>(static_cast<float>(drawn) * (m_Owner->GetTechLevel() + 3) / 4);
            m_Owner->AddResearchPoints(static_cast<float>(points));
            if (m_Owner == OwnEmpire())
                GameUI().ShowGeneralTextWith("#iGAMESTUFF_039#", {CStringFormat("%u", static_cast<unsigned>(points))});
        }
        if (m_Group)
            node->StartJump(*m_Group);
    }
    m_State = 0;
    m_Time = STOP_TIME;
}
