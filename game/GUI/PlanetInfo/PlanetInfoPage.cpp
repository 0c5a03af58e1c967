#include "COMMON/Factory/Products.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/GUI/HeroPosts.h"
#include "game/GUI/PlanetInfo/PlanetInfoScreen.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/Pods/Pod.h"
#include "game/Settings/GameParameters.h"

#include <fmt/printf.h>

// The hero texts and the information page, written again every frame from the game.

namespace
{
constexpr const char* GREY = "#c150,150,150,255#";

struct sModifierRow
{
    const char* m_Format;
    int m_Type;
};

constexpr sModifierRow MODIFIER_ROWS[] = {
    {"#aleft##t5##cwhite##iNC_PLA_17#: #cvkek##t150#%.0f%% #t240#%.0f%% #t330#%.0f%%", MODIFIER_POPULATION_GROWTH},
    {"#aleft##t5##cwhite##iNC_PLA_18#: #cvkek##t150#%.0f%% #t240#%.0f%% #t330#%.0f%%", MODIFIER_MAX_POPULATION},
    {"#aleft##t5##cwhite##iNC_PLA_19#: #cvkek##t150#%.0f%% #t240#%.0f%% #t330#%.0f%%", MODIFIER_PRODUCTION},
    {"#aleft##t5##cwhite##iC_PLA_20#: #cvkek##t150#%.0f%% #t240#%.0f%% #t330#%.0f%%", MODIFIER_MORALE},
    {"#aleft##t5##cwhite##iNC_PLA_50#: #cvkek##t150#%.0f%% #t240#%.0f%% #t330#%.0f%%", MODIFIER_TAX},
};

constexpr const char* MODIFIER_HEADER =
    "#c255,100,100,255##acenter#-#iC_PLA_49#-#b##b##aleft##t5##cwhite##t120##iC_PLA_"
    "14#:#t220##iC_PLA_15#:#t320##iC_PLA_16#:";

CString FormatBuildings(const cPlanet& planet)
{
    if (planet.GetBuildingCount() == 0)
        return {};
    const float upkeepFactor = (100 + planet.GetModifierEntry(MODIFIER_UPKEEP).GetValue()) / 100;
    CString text = "#b##acenter##c255,100,100,255#-#iC_PLA_32# - #ic_squad_09#-#cvkek##b#";
    for (const auto& building : planet.GetBuildings())
    {
        const cInvention* invention = building->GetInvention();
        const float upkeep = invention ? invention->m_UpkeepCost : 0;
        text += fmt::sprintf("#b#%s - %i", invention ? invention->m_Name.Str() : std::string(),
                             static_cast<int>(upkeep * upkeepFactor + 0.5f));
    }
    return text;
}
} // namespace

cHero* cPlanetInfoScreen::GetShownHero() const
{
    if (m_HeroIndex < 0 || m_HeroIndex >= static_cast<int>(m_Heroes.size()))
        return nullptr;
    return FindProductByID<cHero>(m_Heroes[static_cast<size_t>(m_HeroIndex)]);
}

void cPlanetInfoScreen::SetHeroTexts(const cPlanet& planet)
{
    RefreshHeroList();
    const cHero* hero = GetShownHero();
    HeroPosts::ShowWhatTheButtonsDo(*m_Screen, {"Button11", "#iC_SQUAD_47#", "Button8", "Button9", "Button10"}, hero,
                                    !m_Heroes.empty());
    cVellocText* longText = m_Screen->FindControl<cVellocText>("HeroNagyText");
    if (!hero)
    {
        if (m_pHeroText)
            m_pHeroText->Hide();
        if (longText)
            longText->Hide();
        return;
    }
    const CString grey = hero == planet.GetHero() ? CString() : CString(GREY);
    if (m_pHeroText)
    {
        SetShownText(*m_pHeroText,
                     grey + CStringFormat("%s (%d.)#b#%s", hero->m_Name, hero->m_Rank, hero->GetStatusText(0)));
        m_pHeroText->Show();
    }
    if (!longText)
        return;
    if (m_Page == PAGE_INFO)
    {
        SetShownText(*longText, grey + hero->GetInfoText());
        longText->Show();
    }
    else
        longText->Hide();
}

void cPlanetInfoScreen::SetPlanetText(const cPlanet& planet, bool allied)
{
    if (m_Page != PAGE_INFO || !allied)
    {
        for (const char* name : {"ScrollBar", "HeroNagyText", "PlanetText"})
            ShowControl(name, false);
        return;
    }
    SetControlText("PlanetText", FormatPlanetText(planet));
    for (const char* name : {"ScrollBar", "HeroNagyText", "PlanetText"})
        ShowControl(name, true);
}

CString cPlanetInfoScreen::FormatPlanetText(const cPlanet& planet) const
{
    const cGameParameters& parameters = cGameParameters::Get();
    const CString title = fmt::sprintf("#c255,100,100,255#-%s-#b##b#", planet.m_Name.Str());
    const float production =
        planet.m_ProductionCapacity * parameters.ProductionDisplayMultiplier / parameters.ProductionSpeedMultiplier;
    const float research =
        planet.m_ResearchCapacity * parameters.ResearchDisplayMultiplier / parameters.ResearchSpeedMultiplier;
    const CString capacities =
        fmt::sprintf("#cwhite##iC_PLA_21#: #cvkek#%.0f#b##cwhite##iC_PLA_22#: #cvkek#%.0f#b#", production, research);
    const CString population = fmt::sprintf(
        "#cwhite##iC_PLA_23#: #cvkek#%2.fM/%2.fM#b##cwhite##iC_PLA_24#: #cvkek#%dM #cwhite#(%dM/#iC_PLA_25#)#b##cwhite#"
        "#iC_PLA_26#: #cvkek#%dM#b#",
        planet.m_Population, planet.m_MaxPopulation, planet.GetMilitaryPopulationDemand(),
        static_cast<int>(parameters.PlanetMilitaryBuildingPopulationDemand), planet.GetTaxablePopulation());
    const CString economy = fmt::sprintf("#cwhite##iC_PLA_27#: #cvkek#%.0f#b##cwhite##iC_PLA_28#: #cvkek#%d#b#",
                                         planet.m_OldTax, static_cast<int>(planet.m_UpkeepCost + 0.5f));

    const CString sizeName = parameters.PlanetSizeNames[planet.m_PlanetSize];
    const CString typeName = planet.m_PlanetType ? planet.m_PlanetType->m_Name : CString();
    const cEmpire* own = cStarmapScreen::OwnEmpire();
    const CString colonisation = planet.CanStartTerraforming() ? CString("#iC_PLA_13#")
                                 : own                         ? planet.GetColonisationInfoText(*own)
                                                               : CString();
    const CString kind = fmt::sprintf("#cwhite##iC_PLA_29#: #cvkek#%s #b##cwhite##iC_PLA_30#: #cvkek#%s #b##cwhite#"
                                      "#iC_PLA_31#: #cvkek#%s #b#",
                                      sizeName.Str(), typeName.Str(), colonisation.Str());

    const bool owned = planet.GetOwner() && planet.GetOwner() != cEmpire::GetOwnerlessEmpire();
    CString text = title + capacities + population + economy + kind + "#b#" +
                   (owned ? CString(MODIFIER_HEADER) : CString()) + "#b#";
    for (const sModifierRow& row : MODIFIER_ROWS)
    {
        const cPlanet::cModifierEntry& entry = planet.GetModifierEntry(row.m_Type);
        if (owned)
            text += fmt::sprintf(row.m_Format, entry.m_Empire, entry.m_Local, entry.m_Hero);
        text += "#b#";
    }
    return text + FormatBuildings(planet) + "#b#";
}
