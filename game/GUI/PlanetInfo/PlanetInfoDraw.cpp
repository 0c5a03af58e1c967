#include "COMMON/Factory/Products.h"
#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Images/Image3dServer.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Velloc/Controls/VellocPopupMenu.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/GUI/DesignAreas/DesignAreas.h"
#include "game/GUI/PlanetInfo/PlanetInfoScreen.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/Pods/Pod.h"
#include "game/Settings/DebugSwitches.h"
#include "game/Settings/GameParameters.h"

#include <fmt/printf.h>

// The drawing of the screen, once a frame: which controls show for the planet, the ring of buildings, the sliders,
// the population, morale and name lines, the progress of the production, and the end of a visit once the frame has
// slid out. It reads the game and changes nothing of it.

namespace
{
constexpr const char* ICON_FOLDER = "gfx\\interface\\planetinfo\\ikonok\\";
constexpr const char* EMPTY_SLOT_ICON = "alap";

struct sSlotPlace
{
    float m_X, m_Y;
};

/// Seven slots on each side of the planet; the right side mirrors the left around x 397.5.
constexpr float SLOT_OFFSETS[] = {135, 160, 175, 185, 182, 178, 160};
constexpr float SLOT_HEIGHTS[] = {33, 70, 108, 143, 221, 252, 282};
constexpr float LEFT_SIDE = 395;
constexpr float RIGHT_SIDE = 400;

sSlotPlace SlotPlace(int slot)
{
    const int row = slot % 7;
    const float offset = SLOT_OFFSETS[row];
    return {slot < 7 ? LEFT_SIDE - offset : RIGHT_SIDE + offset, SLOT_HEIGHTS[row]};
}

constexpr const char* COMMAND_CONTROLS[] = {
    "Button1", "Button2",  "Button3",  "Button4",  "Button5",  "Button6",           "Button7",          "Button8",
    "Button9", "Button10", "Button11", "Button12", "Button13", "AllPlanetsButton1", "AllPlanetsButton2"};

constexpr const char* SLIDE_HIDDEN_CONTROLS[] = {"Text_Pop",   "PlanetName", "ScrollBar",     "HeroNagyText",
                                                 "PlanetText", "MoraleText", "CapacityValue", "TaxValue"};

struct sMoraleLevel
{
    float m_UpTo;
    const char* m_Text;
};

constexpr sMoraleLevel MORALE_LEVELS[] = {{10, "#iC_PLA_41#"},  {40, "#iC_PLA_42#"},  {70, "#iC_PLA_43#"},
                                          {100, "#iC_PLA_44#"}, {130, "#iC_PLA_45#"}, {160, "#iC_PLA_46#"},
                                          {200, "#iC_PLA_47#"}};

constexpr float MORALE_ARROW_X = 227;
constexpr float MORALE_ARROW_Y = 186;

constexpr float PROGRESS_X = 317;
constexpr float PROGRESS_Y = 421;
constexpr float PROGRESS_LENGTH = 168;
constexpr argb PROGRESS_END_COLOUR = 0xFF6464C8;

constexpr float TOOL_TIP_X = 300;
constexpr float TOOL_TIP_Y = 180;

bool IsOwnerless(const cPlanet& planet)
{
    return !planet.GetOwner() || planet.GetOwner() == cEmpire::GetOwnerlessEmpire();
}

float UpkeepFactor(const cPlanet& planet)
{
    return (100 + planet.GetModifierEntry(MODIFIER_UPKEEP).GetValue()) / 100;
}

int Truncate(float value)
{
    return static_cast<int>(value);
}

/// Why a ship cannot be ordered when the empire leads all the squads of its kind that it may; empty otherwise.
CString SquadLimitNote(const cInvention& ship, const cPlanet& planet, int position)
{
    const cEmpire* owner = ship.GetOwner();
    const cBaseShip* design = ship.GetShipBase();
    if (!owner || !design || !ship.IsSquadLimitReachedAt(planet, position))
        return {};
    const CString note = cLanguageServer::Get().Translate("#iC_PLA_51#");
    return "#b##b#" + CString(fmt::sprintf(note.Str(), owner->GetGroupLimit(design->m_FastSelectionGroup)));
}
} // namespace

void cPlanetInfoScreen::OnDraw()
{
    cPlanet* planet = GetPlanet();
    if (!planet)
    {
        m_Screen->Deactivate();
        return;
    }
    for (int slot = 1; slot <= BUILDING_SLOTS; ++slot)
        ShowControl(CStringFormat("Building%d", slot).Str(), false);

    const bool still = !m_bOpening && !m_bClosing && !m_bClosed;
    const bool own = planet->GetOwner() == cStarmapScreen::OwnEmpire();
    cDesignAreas& areas = cDesignAreas::Get();
    areas.m_Enabled = still && m_Page == PAGE_INFO && own;
    areas.Draw();
    cGuiHelper::Get().DrawWaitingText();

    const bool allied = IsAlliedToPlayer(*planet);
    ShowCommandButtons(still && (own || allied || SeesEveryPlanet()));
    if (still)
    {
        if (planet->CanOwnEmpireSeeInfo())
            DrawBuildingRing(*planet);
        SetSliderTracks(*planet);
        SetPopulationLine(*planet, allied);
        SetMoraleLine(*planet, allied);
        SetNameLine(*planet);
        SetHeroTexts(*planet);
        SetPlanetText(*planet, allied);
        if (m_Page == PAGE_PRODUCTION && (allied || SeesEveryPlanet()))
            DrawProductionProgress(*planet);
        for (const char* name : {"Text_Pop", "PlanetName", "MoraleText", "CapacityValue", "TaxValue"})
            ShowControl(name, true);
    }
    else
        HideDuringSlide();

    if (m_bClosed)
        Close(true);
    UpdateProductToolTips();
}

void cPlanetInfoScreen::ShowCommandButtons(bool shown)
{
    for (const char* name : COMMAND_CONTROLS)
        ShowControl(name, shown);
    if (m_pHeroText && shown)
        m_pHeroText->Show();
    else if (m_pHeroText)
        m_pHeroText->Hide();
}

void cPlanetInfoScreen::DrawBuildingRing(const cPlanet& planet)
{
    const float demand = cGameParameters::Get().PlanetMilitaryBuildingPopulationDemand;
    int slots = demand > 0 ? Truncate(planet.m_Population / demand) : 0;
    slots = std::max(slots, planet.GetBuildingCount());
    const float upkeepFactor = UpkeepFactor(planet);
    for (int slot = 0; slot < std::min(slots, BUILDING_SLOTS); ++slot)
        DrawBuildingSlot(planet, slot, upkeepFactor);
}

void cPlanetInfoScreen::DrawBuildingSlot(const cPlanet& planet, int slot, float upkeepFactor)
{
    const cPod* building = planet.GetBuildingAt(slot);
    const cInvention* invention = building ? building->GetInvention() : nullptr;
    const cImage3d* icon = GetBuildingIcon(invention);
    argb colour = ArgbWhite;
    cVellocControl* control = m_Screen->FindControl(CStringFormat("Building%d", slot + 1).Str());
    if (building && control)
    {
        if (building->m_NoMoneyForUpkeep)
            colour = GetPulsingRed();
        control->Show();
        const CString name = invention ? invention->m_Name : CString();
        const float upkeep = invention ? invention->m_UpkeepCost : 0;
        control->GetToolTip().SetText(
            name + " - #ic_squad_09#:" + CStringFormat("%d", Truncate(upkeep * upkeepFactor + 0.5f)), true);
    }
    if (!icon)
        return;
    const sSlotPlace place = SlotPlace(slot);
    icon->Draw(place.m_X, place.m_Y, colour);
    if (control)
    {
        control->GetArea().SetPosition(place.m_X, place.m_Y);
        control->GetArea().SetSize(static_cast<float>(icon->GetWidth()), static_cast<float>(icon->GetHeight()));
        m_Screen->InvalidateHitAreas();
    }
}

const cImage3d* cPlanetInfoScreen::GetBuildingIcon(const cInvention* invention)
{
    CString name = invention ? invention->m_Icon : CString(EMPTY_SLOT_ICON);
    name.MakeLower();
    auto [entry, added] = m_IconCache.try_emplace(name);
    if (added)
    {
        try
        {
            entry->second = cImage3dServer::Get().GetImage(ICON_FOLDER + name + ".tga");
        }
        catch (const std::exception&)
        {
            // A building without its picture shows as an empty slot.
            if (name != EMPTY_SLOT_ICON)
                entry->second = GetBuildingIcon(nullptr) ? m_IconCache[EMPTY_SLOT_ICON] : tRef<cImage3d>();
        }
    }
    return entry->second.Get();
}

argb cPlanetInfoScreen::GetPulsingRed() const
{
    const float phase = cGuiHelper::Get().m_BlinkPhase;
    return {255, Truncate((Sin(phase) + 1) * 70 + 100), 100, 100};
}

void cPlanetInfoScreen::SetSliderTracks(const cPlanet& planet)
{
    if (planet.CanOwnEmpireSeeInfo())
    {
        SetModelTrackPercent("balfelso_skala", 100 - planet.m_CapacitySlider);
        SetModelTrackPercent("balfelso2_skala", 100 - planet.m_CapacitySliderWanted);
        SetModelTrackPercent("jobbfelso_skala", static_cast<float>(planet.m_Tax));
        SetControlText("CapacityValue", FormatCapacityShare(planet));
        SetControlText("TaxValue", CStringFormat("%d%%", planet.m_Tax));
        return;
    }
    SetModelTrackPercent("balfelso_skala", 100);
    SetModelTrackPercent("jobbfelso_skala", 0);
    SetModelTrackPercent("nyil_hide", 100);
    SetControlText("CapacityValue", CString());
    SetControlText("TaxValue", CString());
}

CString cPlanetInfoScreen::FormatCapacityShare(const cPlanet& planet)
{
    const int share = Truncate(planet.m_CapacitySlider + 0.5f);
    const int wanted = Truncate(planet.m_CapacitySliderWanted + 0.5f);
    return share == wanted ? CStringFormat("%d%%", share) : CStringFormat("%d%% > %d%%", share, wanted);
}

void cPlanetInfoScreen::SetPopulationLine(const cPlanet& planet, bool allied)
{
    const char* sign = planet.m_PopulationGrowth > 0 ? "+" : "";
    const bool own = planet.GetOwner() == cStarmapScreen::OwnEmpire();
    CString line;
    if (IsOwnerless(planet))
        line = "#iC_PLA_40#";
    else if (own || allied)
        line = fmt::sprintf("%2.fM/%2.fM (%s%2.f)", planet.m_Population, planet.m_MaxPopulation, sign,
                            planet.m_PopulationGrowth);
    else if (planet.CanOwnEmpireSeeInfo() || (planet.IsInBattle() && planet.m_Morale < 10))
        line = fmt::sprintf("%2.fM (%s%2.f)", planet.m_Population, sign, planet.m_PopulationGrowth);
    else if (planet.IsInBattle())
        line = fmt::sprintf("- (%s%2.f)", sign, planet.m_PopulationGrowth);
    SetControlText("Text_Pop", line);
}

void cPlanetInfoScreen::SetMoraleLine(const cPlanet& planet, bool allied)
{
    CString level;
    for (const sMoraleLevel& morale : MORALE_LEVELS)
        if (planet.m_Morale <= morale.m_UpTo)
        {
            level = morale.m_Text;
            break;
        }
    CString line = level + " (" + CStringFormat("%d", Truncate(planet.m_Morale)) + ")";
    if (planet.CanOwnEmpireSeeInfo() || allied)
    {
        const cImage3d* arrow = planet.m_MoraleChange > 0   ? m_pUpImage.Get()
                                : planet.m_MoraleChange < 0 ? m_pDownImage.Get()
                                                            : nullptr;
        if (arrow)
            arrow->Draw(MORALE_ARROW_X, MORALE_ARROW_Y);
    }
    else
        line = IsOwnerless(planet) ? CString() : CString("#iC_PLA_48#");
    SetControlText("MoraleText", line);
}

void cPlanetInfoScreen::SetNameLine(const cPlanet& planet)
{
    const cSolarSystem* system = planet.GetSolarSystem();
    const cLanguageServer& language = cLanguageServer::Get();
    const CString suffix = language.GetLanguage() == "Hungarian" ? language.Translate("#iben#") : CString();
    SetControlText("PlanetName", planet.m_Name + "#b#(" + (system ? system->m_Name : CString()) + suffix + ")");
}

void cPlanetInfoScreen::DrawProductionProgress(const cPlanet& planet)
{
    const cProduction* queue = planet.GetProduction();
    if (!queue || queue->GetItemCount() == 0)
        return;
    const float full = queue->GetFullProductionTime();
    const float progress = full == 0 ? 0 : 1 - queue->GetRemainingProductionTime() / full;
    if (cVellocText* first = GetProductText(1))
        first->SetColor(full == 0 ? GetPulsingRed() : ArgbWhite);
    const float end = PROGRESS_X + PROGRESS_LENGTH * progress;
    cGuiHelper::DrawLine(PROGRESS_X, PROGRESS_Y, end, PROGRESS_Y, ArgbWhite, PROGRESS_END_COLOUR);
    cGuiHelper::DrawLine(PROGRESS_X, PROGRESS_Y + 1, end, PROGRESS_Y + 1, ArgbWhite, PROGRESS_END_COLOUR);
}

void cPlanetInfoScreen::HideDuringSlide()
{
    if (m_pHeroText)
        m_pHeroText->Hide();
    CloseDestroyPopUp();
    for (const char* name : SLIDE_HIDDEN_CONTROLS)
        ShowControl(name, false);
}

void cPlanetInfoScreen::CloseDestroyPopUp()
{
    if (m_pDestroyPopUp && m_pDestroyPopUp->IsOpen())
        m_pDestroyPopUp->Close();
}

void cPlanetInfoScreen::UpdateProductToolTips()
{
    for (int row = 1; row <= PRODUCT_ROWS; ++row)
        if (cVellocPopupMenu* menu = GetProductPopUp(row))
            menu->GetToolTip().SetText("", true);
    // The records belong to the menu that was filled last, whose row stays where it was while the queue moves.
    if (m_PopupRow < 0 || m_PopupItemsRow < 0 || !GetDetailPlanet())
        return;
    cVellocPopupMenu* menu = GetProductPopUp(m_PopupItemsRow + 1);
    const int index = menu ? menu->m_Selected : -1;
    if (index <= 0 || index >= static_cast<int>(m_PopupItems.size()))
        return;
    const cInvention* invention = FindProductByID<cInvention>(m_PopupItems[static_cast<size_t>(index)].m_InventionID);
    if (!invention)
        return;
    menu->GetToolTip().SetText("#aj##w270#" + invention->m_Description +
                                   SquadLimitNote(*invention, *GetDetailPlanet(), m_PopupItemsRow),
                               true);
    menu->GetToolTip().SetPosition(static_cast<int>(TOOL_TIP_X * cGfxApi::ScreenWidth / cGfxApi::VirtualWidth),
                                   static_cast<int>(TOOL_TIP_Y * cGfxApi::ScreenHeight / cGfxApi::VirtualHeight));
}
