#include "game/MultiPlayer/Commands/EconomyCommands.h"

#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/CommandLookup.h"

namespace
{
/// What the research screen shows again after a change of the local player's research.
constexpr int RESEARCH_UPDATE_STARTED = 5;
constexpr int RESEARCH_UPDATE_STOPPED = 4;

bool IsLocalPlayers(const cInvention& invention)
{
    const cWorld* world = cWorld::GetIfExists();
    return world && invention.GetOwner() && invention.GetOwner() == world->GetOwnEmpire();
}
} // namespace

template <uint8_t Type> void tProductionMessage<Type>::Use(Network::cClientNumber sender)
{
    constexpr bool set = Type == Network::MESSAGE_SET_PRODUCTION;
    const char* name = set ? "cSetProductionMessage" : "cAddProductionMessage";
    cPlanet* planet = FindOrdered<cPlanet>(m_Planet, cCommandSender(sender), name);
    cInvention* invention = FindCommanded<cInvention>(m_Invention);
    cProduction* production = planet ? planet->GetProduction() : nullptr;
    if (!production || !invention || invention->GetOwner() != planet->GetOwner())
        return;
    // Set addresses a place of the queue or the one after its end, and a queue never grows past its places.
    const int count = production->GetItemCount();
    if (m_Index < 0 || (set && m_Index >= count && count >= cProduction::MAX_ITEMS))
        return;
    // Ships join only a group of the same empire; any other target means a new group.
    cGroup* group = FindCommanded<cGroup>(m_Group);
    if (group && group->GetOwner() != planet->GetOwner())
        group = nullptr;
    // A template asks the limit without taking an identifier or touching the group.
    const tProductPtr<cProductionItem> probe(new cProductionItem(m_Number, group, invention, 1));
    if (m_Number < 1 || m_Number > probe->GetMaxProductedNumber())
        return;
    MultiLog.Write(set ? "cSetProductionMessage::Use" : "cAddProductionMessage::Use");
    tProductPtr<cProductionItem> item(new cProductionItem(m_Number, group, invention, 0));
    if (set)
        production->SetProduction(m_Index, std::move(item));
    else
        production->AddProduction(m_Index, std::move(item));
}

template class tProductionMessage<Network::MESSAGE_SET_PRODUCTION>;
template class tProductionMessage<Network::MESSAGE_ADD_PRODUCTION>;

void cDeleteProductionMessage::Use(Network::cClientNumber sender)
{
    cPlanet* planet = FindOrdered<cPlanet>(m_Planet, cCommandSender(sender), "cDeleteProductionMessage");
    if (!planet)
        return;
    MultiLog.Write("cDeleteProductionMessage::Use");
    if (cProduction* production = planet->GetProduction())
        production->RemoveItem(m_Index);
}

void cSetProductedNumber::Use(Network::cClientNumber sender)
{
    // An entry belongs to whoever owns the invention that it makes.
    cProductionItem* item = FindCommanded<cProductionItem>(m_Item);
    const cCommandSender from(sender);
    if (!item || m_Number < 1 || m_Number > item->GetMaxProductedNumber() ||
        !from.Allows(from.MayOrder(item->m_Invention), "cSetProductedNumber"))
        return;
    MultiLog.Write("cSetProductedNumber::Use");
    item->m_ProductedNumber = m_Number;
}

void cStartInvention::Use(Network::cClientNumber sender)
{
    MultiLog.Write("cStartInvention::Use");
    cInvention* invention = FindOrdered<cInvention>(m_Invention, cCommandSender(sender), "cStartInvention");
    if (!invention)
        return;
    if (cResearch* research = invention->GetOwner() ? invention->GetOwner()->GetResearch() : nullptr)
        research->OnStartOrderUsed(invention);
    if (m_Action == START && invention->CanStartResearch())
    {
        invention->StartResearch();
        if (IsLocalPlayers(*invention))
            GameUI().SetResearchPendingUpdate(RESEARCH_UPDATE_STARTED);
    }
    else if (m_Action == STOP && invention->m_State == INVENTION_UNDER_RESEARCH)
    {
        invention->MakeResearchable();
        if (IsLocalPlayers(*invention))
            GameUI().SetResearchPendingUpdate(RESEARCH_UPDATE_STOPPED);
    }
}

template <uint8_t Type> void tPlanetValueMessage<Type>::Use(Network::cClientNumber sender)
{
    cPlanet* planet = FindOrdered<cPlanet>(m_Planet, cCommandSender(sender), "cPlanetMessage");
    if (!planet)
        return;
    const auto value = static_cast<float>(m_Value);
    switch (Type)
    {
    case Network::MESSAGE_PLANET_ADD_CAPACITY_SLIDER_WANTED:
        return planet->AddCapacitySliderWanted(value);
    case Network::MESSAGE_PLANET_SET_CAPACITY_SLIDER_WANTED:
        return planet->SetCapacitySliderWanted(value);
    case Network::MESSAGE_PLANET_ADD_TAX:
        return planet->AddTax(m_Value);
    case Network::MESSAGE_PLANET_SET_TAX:
        return planet->SetTax(m_Value);
    case Network::MESSAGE_DESTROY_BUILDING:
        MultiLog.Write("cDestroyBuilding::Use");
        return planet->DestroyBuilding_SP(m_Value);
    default:
        return;
    }
}

template class tPlanetValueMessage<Network::MESSAGE_PLANET_ADD_CAPACITY_SLIDER_WANTED>;
template class tPlanetValueMessage<Network::MESSAGE_PLANET_SET_CAPACITY_SLIDER_WANTED>;
template class tPlanetValueMessage<Network::MESSAGE_PLANET_ADD_TAX>;
template class tPlanetValueMessage<Network::MESSAGE_PLANET_SET_TAX>;
template class tPlanetValueMessage<Network::MESSAGE_DESTROY_BUILDING>;

void cPlanetProductionRedirectMessage::Use(Network::cClientNumber sender)
{
    if (cPlanet* planet = FindOrdered<cPlanet>(m_Planet, cCommandSender(sender), "cPlanetProductionRedirectMessage"))
        planet->SetProductionRedirectTarget(FindCommanded<cSpaceEntity>(m_Target));
}

void cJumpRedirectMessage::Use(Network::cClientNumber sender)
{
    const cCommandSender from(sender);
    cJumpNode* node = FindCommanded<cJumpNode>(m_JumpNode);
    cEmpire* empire = FindCommanded<cEmpire>(m_Empire);
    if (!node || !empire || !from.Allows(from.Leads(empire), "cJumpRedirectMessage"))
        return;
    MultiLog.Write("cJumpRedirectMessage::Use");
    node->SetJumpRedirectTarget(empire->m_EmpireID, FindCommanded<cSpaceEntity>(m_Target));
}
