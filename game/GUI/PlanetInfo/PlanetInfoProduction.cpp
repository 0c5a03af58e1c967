#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Velloc/Controls/VellocPopupMenu.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/GUI/PlanetInfo/PlanetInfoScreen.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/MultiPlayer/Commands/EconomyCommands.h"
#include "game/Settings/GameParameters.h"

#include <fmt/printf.h>

// The production page: four rows of the planet's queue, a menu over each row to fill, replace or empty it, and the
// buttons that change an entry's count. Every change goes to all machines as a game command; the rows are rebuilt
// from the queue, so that a command still on its way shows a few frames later.

namespace
{
/// A template of the queue's commands, which carry its values and no more.
constexpr int TEMPLATE_MODE = 1;
constexpr const char* GREY = "#c140,140,140,255#";

/// Repeat times of a held count button, in milliseconds.
constexpr int FAST_REPEAT = 150;
constexpr int SLOW_REPEAT = 400;
constexpr int PAUSE_BEFORE_SLOW = 600;

float IconPercent(const cInvention* invention)
{
    switch (invention ? invention->m_ProductionCategory : 0)
    {
    case 1:
        return 0;
    case 2:
        return 50;
    case 3:
        return 80;
    default:
        return 100;
    }
}

bool IsOwn(const cPlanet* planet)
{
    return planet && planet->GetOwner() && planet->GetOwner() == cStarmapScreen::OwnEmpire();
}

CString ReinforcementText(const cGroup& group, const cInvention& ship)
{
    const cLanguageServer& language = cLanguageServer::Get();
    if (!group.m_Name.IsEmpty())
        return fmt::sprintf(language.Translate("#iC_PLA_36#").Str(), group.m_Name.Str(), ship.m_Name.Str());
    return fmt::sprintf(language.Translate("#iC_PLA_37#").Str(), ship.m_Name.Str());
}

cInvention* FirstMemberInvention(const cGroup& group)
{
    const cShip* first = group.GetFirstShip();
    return first ? first->m_Invention : nullptr;
}
} // namespace

cVellocText* cPlanetInfoScreen::GetProductText(int row) const
{
    if (row < 1 || row > PRODUCT_ROWS + 1 || !m_Screen)
        return nullptr;
    return m_Screen->FindControl<cVellocText>(CStringFormat("Product%d", row).Str());
}

cVellocPopupMenu* cPlanetInfoScreen::GetProductPopUp(int row) const
{
    if (row < 1 || row > PRODUCT_ROWS + 1 || !m_Screen)
        return nullptr;
    return m_Screen->FindControl<cVellocPopupMenu>(CStringFormat("ProductPopUp%d", row).Str());
}

void cPlanetInfoScreen::RefreshProductRows()
{
    const cPlanet* detail = GetDetailPlanet();
    const cProduction* queue = detail ? detail->GetProduction() : nullptr;
    const int length = queue ? queue->GetItemCount() : 0;
    if (detail)
    {
        if (length != m_QueueCount)
        {
            m_QueueCount = length;
            if (m_PopupRow > 0)
                --m_PopupRow;
        }
        if (length > 0 && queue->GetItem(0)->m_ProductedNumber != m_QueueHead)
            m_QueueHead = queue->GetItem(0)->m_ProductedNumber;
    }
    for (int index = 0; index < PRODUCT_ROWS; ++index)
        RefreshProductRow(index, detail ? queue : nullptr);
}

void cPlanetInfoScreen::RefreshProductRow(int index, const cProduction* queue)
{
    const int row = index + 1;
    const CString icon = CStringFormat("ikon%d_valtas", row);
    const CString product = CStringFormat("Product%d", row);
    const CString num = CStringFormat("Num%d", row);
    const CString plus = CStringFormat("Plusz%d", row);
    const CString minus = CStringFormat("Minusz%d", row);
    const CString popup = CStringFormat("ProductPopUp%d", row);
    const bool hasDetail = GetDetailPlanet() != nullptr;
    if (!hasDetail || m_Page != PAGE_PRODUCTION)
    {
        SetModelTrackPercent(icon.Str(), 100);
        SetControlText(num.Str(), "");
        SetControlText(product.Str(), "");
        for (const CString* name : {&product, &num, &plus, &minus, &popup})
            ShowControl(name->Str(), false);
        return;
    }

    const int length = queue ? queue->GetItemCount() : 0;
    const bool still = !m_bOpening && !m_bClosing && !m_bClosed;
    const bool mayEdit = IsOwn(GetPlanet());
    CString text;
    float percent = 100;
    if (index < length && still)
    {
        const cProductionItem& item = *queue->GetItem(index);
        if (item.m_Invention)
            text = (item.m_NewGroup ? CString() : CString("(R) ")) + item.m_Invention->m_Name;
        percent = IconPercent(item.m_Invention);
        for (const CString* name : {&num, &plus, &minus, &product})
            ShowControl(name->Str(), true);
        ShowControl(popup.Str(), mayEdit);
    }
    else if (index == length && still)
    {
        text = "#iC_PLA_02#";
        for (const CString* name : {&num, &plus, &minus})
            ShowControl(name->Str(), false);
        ShowControl(product.Str(), true);
        ShowControl(popup.Str(), mayEdit);
    }
    else
    {
        for (const CString* name : {&num, &plus, &minus, &product})
            ShowControl(name->Str(), false);
    }
    SetModelTrackPercent(icon.Str(), percent);
    SetControlText(product.Str(), text);
    if (index < length)
        SetControlText(num.Str(), CStringFormat("%d", queue->GetItem(index)->m_ProductedNumber));
}

void cPlanetInfoScreen::OnProductPopUpOpen(int row)
{
    if (!IsOwn(GetPlanet()))
        return;
    RefreshProductRows();
    cVellocPopupMenu* menu = GetProductPopUp(row);
    const cPlanet* detail = GetDetailPlanet();
    if (menu && detail)
    {
        const cProduction* queue = detail->GetProduction();
        const bool replacing = row <= (queue ? queue->GetItemCount() : 0);
        FillProductMenu(*menu, row, *detail, replacing);
    }
    if (!menu)
        return;
    if (menu->GetItemCount() == 0)
        menu->Close();
    else
        m_PopupRow = m_PopupItemsRow = row - 1;
}

void cPlanetInfoScreen::FillProductMenu(cVellocPopupMenu& menu, int row, const cPlanet& planet, bool replacing)
{
    m_PopupItems.clear();
    menu.Clear();
    cEmpire& own = *cStarmapScreen::OwnEmpire();
    menu.AddItem(fmt::sprintf("#c170,190,255,255#%s#iC_PLA_35#: %.0f", own.GetUpkeepColorCode().Str(), own.m_Money));
    m_PopupItems.push_back({});

    own.BuildProductionList();
    for (const cInvention* invention : own.m_ProductionInventions)
    {
        if (invention->m_ProductionCategory != m_Category || !invention->CanBeBuiltAt(planet))
            continue;
        const bool blocked = invention->IsProductionBlockedAt(planet, row - 1);
        menu.AddItem((blocked ? CString(GREY) : CString()) +
                     fmt::sprintf("$%.0f#t60#- ", invention->m_FullProductionCost) + invention->m_Name);
        m_PopupItems.push_back({invention->GetID(), 0});
    }
    if (m_Category == 1)
        AddReinforcementItems(menu, planet);
    menu.AddItem(replacing ? "#iC_PLA_03#" : "#iC_PLA_04#");
    m_PopupItems.push_back({});
}

void cPlanetInfoScreen::AddReinforcementItems(cVellocPopupMenu& menu, const cPlanet& planet)
{
    const cEmpire* own = cStarmapScreen::OwnEmpire();
    const float reach = planet.GetRadius() + cGameParameters::Get().ProductionRefillDistance;
    for (const cGroup& group : AllProducts<cGroup>())
    {
        if (group.GetOwner() != own || !group.IsAlive() || !group.CanBeReinforced() ||
            group.GetSolarSystemID() != planet.GetSolarSystemID() ||
            (group.GetPosition() - planet.GetPosition()).Length() >= reach)
            continue;
        const cInvention* ship = FirstMemberInvention(group);
        if (!ship)
            continue;
        menu.AddItem(ReinforcementText(group, *ship));
        m_PopupItems.push_back({ship->GetID(), group.GetID()});
    }
}

void cPlanetInfoScreen::OnProductPopUpChosen(int row)
{
    if (!IsOwn(GetPlanet()))
        return;
    cVellocPopupMenu* menu = GetProductPopUp(row);
    cPlanet* detail = GetDetailPlanet();
    const int index = menu ? menu->m_Selected : -1;
    // The records describe the menu that was filled last; a choice in another, or past their end, acts on nothing.
    const bool recorded = row - 1 == m_PopupItemsRow && index < static_cast<int>(m_PopupItems.size());
    if (index > 0 && detail && recorded)
    {
        const cProduction* queue = detail->GetProduction();
        const int length = queue ? queue->GetItemCount() : 0;
        const int slot = std::min(m_PopupRow + 1, length + 1);
        SendChosenProduct(m_PopupItems[static_cast<size_t>(index)], slot, row, *detail);
    }
    m_PopupRow = -1;
    RefreshProductRows();
}

void cPlanetInfoScreen::SendChosenProduct(const sPopupItem& record, int slot, int row, cPlanet& planet)
{
    cProduction* queue = planet.GetProduction();
    if (!queue)
        return;
    const int length = queue->GetItemCount();
    cInvention* invention = FindProductByID<cInvention>(record.m_InventionID);
    if (!invention)
    {
        if (record.m_InventionID == 0 && slot >= 1 && slot <= length)
        {
            queue->SendDeleteProduction(slot - 1);
            SetControlText(CStringFormat("Product%d", row).Str(), "#iC_PLA_38#");
        }
        return;
    }
    // A reinforced group that died since the menu opened is found no more, and its line produces nothing.
    cGroup* group = record.m_GroupID ? FindProductByID<cGroup>(record.m_GroupID) : nullptr;
    if (record.m_GroupID && !group)
        return;
    const bool accepted =
        group ? group->IsAlive() && group->CanBeReinforced() : !invention->IsProductionBlockedAt(planet, slot - 1);
    if (!accepted)
        return;

    auto item = tProductPtr<cProductionItem>(
        new cProductionItem(CountForProduct(*invention, group), group, invention, TEMPLATE_MODE));
    if (length < slot && length < cProduction::MAX_ITEMS)
        queue->SendAddProduction(slot - 1, std::move(item));
    else if (slot >= 1)
    {
        const cProductionItem* present = queue->GetItem(slot - 1);
        if (!present || present->m_Invention != invention || present->m_TargetGroup != group)
            queue->SendSetProduction(slot - 1, std::move(item));
    }
    SetControlText(CStringFormat("Product%d", row).Str(), invention->m_Name);
}

int cPlanetInfoScreen::CountForProduct(const cInvention& invention, const cGroup* group)
{
    const cBaseShip* ship = invention.GetShipBase();
    const bool fullGroup = invention.m_ProductionCategory == 1 || invention.m_ProductionCategory == 2;
    if (!ship || (!group && !fullGroup))
        return 1;
    float count = group ? static_cast<float>(ship->m_MaxGroupSize - static_cast<int>(group->GetMembers().size()))
                        : static_cast<float>(ship->m_MaxGroupSize);
    if (ship->m_ClassSize == 1)
        if (const cEmpire* owner = invention.GetOwner())
            count += owner->GetModifier(MODIFIER_FORMATION_TRAINING);
    return static_cast<int>(count);
}

void cPlanetInfoScreen::ChangeProductCount(int row, int delta)
{
    const int now = AnimTimerServer().m_Time;
    const int elapsed = now - m_LastCountChangeTime;
    if (!((elapsed > FAST_REPEAT && !m_bSlowRepeat) || elapsed > SLOW_REPEAT))
        return;
    const cPlanet* detail = GetDetailPlanet();
    const cProduction* queue = detail ? detail->GetProduction() : nullptr;
    if (!IsOwn(GetPlanet()) || !queue || row > queue->GetItemCount())
        return;
    const cProductionItem* item = queue->GetItem(row - 1);
    cMPApi::Get().Send(MakeRef<cSetProductedNumber>(item, item->m_ProductedNumber + delta));
    m_LastCountChangeTime = now;
    m_bSlowRepeat = elapsed > PAUSE_BEFORE_SLOW;
}
