#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Images/Image3d.h"
#include "COMMON/Graphics/Images/Image3dServer.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Overlay/Translator.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/Entities/Special/Diplomat.h"
#include "game/Entities/Special/SpaceMonster.h"
#include "game/Entities/Special/Spy.h"
#include "game/EntityAssistantClasses/DroneController.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/EntityAssistantClasses/SpyMission.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>

// The small panel at the top right: what the open list points at, the single selected entity, a selection of
// several squads, or the player's own empire. Beside the text a row of pictures, and a level bar of what is in
// progress. It also decides which of the planet, squad and empire buttons shows.

namespace
{
/// Centred in the width of the text box, so that a longer line breaks before the level bar's frame.
constexpr const char* HEAD = "#w229##acenter#";
static_assert(cStarmapScreen::INFO_TEXT_WIDTH == 229);
constexpr const char* PANEL_FONT = "sima";
/// Each in turn, where the text does not fit the panel in the one before.
constexpr const char* SMALLER_PANEL_FONTS[] = {"compact", "small"};
constexpr int FIRST_PICTURE_X = 729;
constexpr int PICTURE_STEP = 44;
constexpr float PICTURE_Y = 60;

struct cBarColors
{
    argb m_Upper;
    argb m_Lower;
};

constexpr cBarColors PRODUCTION_BAR{{255, 100, 100, 100}, {255, 150, 255, 150}};
constexpr cBarColors SPY_BAR{{255, 90, 90, 128}, {255, 128, 128, 255}};
constexpr cBarColors RESEARCH_BAR{{255, 100, 100, 155}, {255, 150, 150, 255}};

int ProductionPercent(const cPlanet& planet)
{
    const cProduction* production = planet.GetProduction();
    const cProductionItem* item = production && production->GetItemCount() > 0 ? production->GetItem(0) : nullptr;
    if (!item || !item->m_Invention || planet.m_ProductionCapacity <= 0)
        return 0;
    const float full = item->m_Invention->m_FullProductionPoint / planet.m_ProductionCapacity;
    const float remaining = item->m_RemainingProductionPoint / planet.m_ProductionCapacity;
    return full <= 0 ? 0 : static_cast<int>(remaining / full * 100);
}

CString PlanetSizeName(const cPlanet& planet)
{
    return cGameParameters::Get().PlanetSizeNames[planet.m_PlanetSize];
}
} // namespace

/// The state of one frame's panel: its text, its button flags, and where the next picture goes.
struct cStarmapScreen::cInfoPanel
{
    /// The star map's own text, whose storage outlives the frame, so that an unchanged text allocates nothing.
    CString& m_Text;
    bool m_Planet = false;
    bool m_Squad = false;
    bool m_Empire = false;
    int m_NextPictureX = FIRST_PICTURE_X;

    void AddPicture(const cImage3d* picture)
    {
        if (picture)
            picture->Draw(static_cast<float>(m_NextPictureX), PICTURE_Y);
        m_NextPictureX -= PICTURE_STEP;
    }
};

const cImage3d* cStarmapScreen::EmpireEmblem(const cEmpire* empire) const
{
    if (!empire || empire->m_LogoName.IsEmpty())
        return nullptr;
    tRef<cImage3d>& emblem = m_Emblems[empire->m_LogoName];
    if (!emblem)
        try
        {
            emblem = cImage3dServer::Get().GetImage(empire->m_LogoName);
        }
        catch (const cException&)
        {
            // An empire without a picture shows none; the rest of the panel stays.
        }
    return emblem.Get();
}

void cStarmapScreen::DrawLevelBar(int percent, argb upper, argb lower, const tRef<cImage3d>& icon) const
{
    m_InfoPanelBar = percent;
    cGuiHelper::DrawLevelBar(777, 8, 14, 42, static_cast<float>(percent), upper, lower);
    if (icon)
        icon->Draw(768, 60);
}

void cStarmapScreen::DrawInfoPanel()
{
    cVellocControl* planetButton = m_Screen ? m_Screen->FindControl("PlanetInfoButton") : nullptr;
    cVellocControl* squadButton = m_Screen ? m_Screen->FindControl("SquadInfoButton") : nullptr;
    cVellocControl* empireButton = m_Screen ? m_Screen->FindControl("EmpireInfoButton") : nullptr;
    auto setShown = [](cVellocControl* button, bool shown) {
        if (button && shown)
            button->Show();
        else if (button)
            button->Hide();
    };
    m_InfoPanelDrawn = false;
    if (m_ScreenshotMode || !m_SmallInfoShown)
    {
        for (cVellocControl* button : {planetButton, squadButton, empireButton})
            setShown(button, false);
        return;
    }
    if (IsActive() && (IsScreenActive("Editor") || IsScreenActive("EffectEditor")))
    {
        // An editor covers the map but not every corner of it: a button left standing would show, and answer a
        // click, between the editor's panels. The next frame after the editor closes shows the right one again.
        for (cVellocControl* button : {planetButton, squadButton, empireButton})
            setShown(button, false);
        return;
    }
    if (!IsActive())
        return;

    cText& text = cText::Get();
    text.m_Color = ArgbWhite;
    text.SelectFont(PANEL_FONT);
    static const CString untitled = CString(HEAD) + "#iC_STARMAP_01#";
    m_InfoPanelText = untitled;
    m_InfoPanelBar = -1;
    cInfoPanel panel{m_InfoPanelText};
    cSpaceEntity* single = m_ListChosenPlanet ? m_ListChosenPlanet : m_ListHoverSquad ? m_ListHoverSquad : nullptr;
    if (!single && GetSelectedCount() == 1)
        single = GetSelected(0);
    if (single)
        DescribeEntity(*single, panel);
    else if (GetSelectedCount() > 1)
        DescribeSquads(panel);
    else
        DescribeOwnEmpire(panel);

    setShown(planetButton, panel.m_Planet);
    setShown(squadButton, panel.m_Squad);
    setShown(empireButton, panel.m_Empire);
    if (m_InfoPicture)
    {
        m_InfoPicture->Draw(INFO_PANEL_X, 0);
        m_InfoPanelDrawn = true;
    }
    // The printer keeps the layouts of the texts of the moment, so that a text that stays is measured once.
    m_InfoPanelFont = InfoPanelFont(panel.m_Text.View());
    text.SelectFont(m_InfoPanelFont);
    // A text too long even for the smaller font loses its last lines, rather than run over the pictures.
    text.Print(panel.m_Text, INFO_TEXT_X, INFO_TEXT_Y, true, false, 0, INFO_TEXT_HEIGHT);
    text.SelectFont(PANEL_FONT);
}

std::string_view cStarmapScreen::InfoPanelFont(std::string_view text)
{
    cText& printer = cText::Get();
    std::string_view font = PANEL_FONT;
    printer.SelectFont(font);
    for (const char* smaller : SMALLER_PANEL_FONTS)
    {
        if (const tVec2<float> size = printer.MeasureText(text);
            size.y <= INFO_TEXT_HEIGHT && size.x <= INFO_TEXT_WIDTH)
            break;
        font = smaller;
        printer.SelectFont(font);
    }
    return font;
}

bool cStarmapScreen::IsOverInfoPanel(tVec2<float> point) const
{
    if (!m_InfoPanelDrawn || !m_InfoPicture)
        return false;
    const float right = INFO_PANEL_X + static_cast<float>(m_InfoPicture->GetWidth());
    const auto bottom = static_cast<float>(m_InfoPicture->GetHeight());
    return point.x >= INFO_PANEL_X && point.x < right && point.y >= 0 && point.y < bottom;
}

CString cStarmapScreen::MoneyText(const cEmpire& empire)
{
    return CStringFormat("%s#iC_STARMAP_19#: %0.f#cwhite#", empire.GetUpkeepColorCode(), empire.m_Money);
}

void cStarmapScreen::DescribeEntity(cSpaceEntity& entity, cInfoPanel& panel) const
{
    if (auto* planet = KindCast<cPlanet>(&entity))
        DescribePlanet(*planet, panel);
    else if (KindCast<cShip>(&entity))
    {
        if (KindCast<cSpaceMonster>(&entity))
            panel.m_Text = CStringFormat("%s%s", HEAD, entity.GetDisplayName());
        else
            panel.m_Text = CStringFormat("%s%s#b##iC_STARMAP_06#: %s#b#%s", HEAD, entity.GetDisplayName(),
                                         entity.GetOwnerName(), entity.GetStatusText());
    }
    else if (auto* group = KindCast<cGroup>(&entity))
        DescribeGroup(*group, panel);
    else
        panel.m_Text = CStringFormat("%s%s#b#%s", HEAD, entity.GetDisplayName(), entity.GetStatusText());
}

void cStarmapScreen::DescribePlanet(cPlanet& planet, cInfoPanel& panel) const
{
    panel.m_Planet = true;
    const cEmpire* own = OwnEmpire();
    const CString name = planet.GetDisplayName();
    const CString type = planet.m_PlanetType ? planet.m_PlanetType->m_Name : CString();
    if (planet.GetOwner() == cEmpire::GetOwnerlessEmpire() || !planet.GetOwner())
    {
        const CString colonisation = own ? planet.GetColonisationInfoText(*own) : CString();
        panel.m_Text =
            CStringFormat("%s%s#b#%s, %s #iC_STARMAP_02##b#%s", HEAD, name, type, PlanetSizeName(planet), colonisation);
        return;
    }
    const float population = planet.m_Population;
    const float growth = planet.m_PopulationGrowth;
    const char* sign = growth > 0 ? "+" : "";
    const bool seen = planet.CanOwnEmpireSeeInfo();
    if (seen)
    {
        const cProduction* production = planet.GetProduction();
        CString line = "#b##iC_STARMAP_04#";
        if (production && production->GetItemCount() > 0)
        {
            const cProductionItem* item = production->GetItem(0);
            line = CString("#b##iC_STARMAP_03#: ") + (item->m_Invention ? item->m_Invention->m_Name : CString());
            DrawProductionBar(planet);
        }
        const CString money = planet.GetOwner() == own && own ? " - " + MoneyText(*own) : CString();
        panel.m_Text = CStringFormat("%s%s (%s)%s#b##iC_STARMAP_05#: %.0fM (%s%.0f)%s", HEAD, name, type, line,
                                     population, sign, growth, money);
    }
    else if (planet.IsInBattle())
        panel.m_Text = planet.m_Morale < 10
                           ? CStringFormat("%s%s (%s)%s#b##iC_STARMAP_05#: %.0fM (%s%.0f)", HEAD, name, type, "",
                                           population, sign, growth)
                           : CStringFormat("%s%s (%s)#b##iC_STARMAP_05#: - (%s%.0f)", HEAD, name, type, sign, growth);
    else
        panel.m_Text = CStringFormat("%s%s (%s)", HEAD, name, type);

    panel.AddPicture(EmpireEmblem(planet.GetOwner()));
    if (const cHero* hero = planet.GetHero(); hero && seen)
        AddHeroPicture(*hero, panel);
}

void cStarmapScreen::AddHeroPicture(const cHero& hero, cInfoPanel& panel) const
{
    if (hero.IsEnroute() && m_FromHQIcon)
        m_FromHQIcon->Draw(static_cast<float>(panel.m_NextPictureX - 14), 62);
    const int face = std::clamp(hero.m_FaceType, 0, HERO_PICTURE_COUNT - 1);
    panel.AddPicture(m_HeroPictures[static_cast<size_t>(face)].Get());
}

void cStarmapScreen::DrawProductionBar(const cPlanet& planet) const
{
    cBarColors colors = PRODUCTION_BAR;
    const cEmpire* owner = planet.GetOwner();
    if (owner && !owner->CanAfford(0.1f, 11))
    {
        const int a = static_cast<int>((Sin(m_BlinkPhase) + 1) * 127);
        colors = {{a, 100, 70, 70}, {a, 255, 150, 150}};
    }
    DrawLevelBar(ProductionPercent(planet), colors.m_Upper, colors.m_Lower, m_ProductionIcon);
}

namespace
{
/// The diplomat's current mission, or the mines that a mine layer has laid, as a part of the group's line.
CString KindPart(const cGroup& group, const cShip& first)
{
    if (const auto* diplomat = KindCast<cDiplomat>(&first))
        return "#b#" + diplomat->GetCurrentMissionDescription();
    if (const cDroneController* layer = group.m_MineDeployer ? first.GetDroneController() : nullptr)
        return CStringFormat("#b##ideployed_mines#: %d/%d", layer->GetActiveDroneCount(), layer->GetMaxDroneCount());
    return CString();
}
} // namespace

void cStarmapScreen::DescribeGroup(cGroup& group, cInfoPanel& panel) const
{
    panel.m_Squad = true;
    const cShip* first = group.GetFirstShip();
    if (!first)
        return;
    const cEmpire* own = OwnEmpire();
    const bool mine = group.GetOwner() == own && own;
    const auto* agent = mine ? KindCast<cSpy>(first) : nullptr;
    if (agent && agent->m_MissionStatus != cSpy::MISSION_IDLE)
        // The dim upper rows stand for the time still to run, so the bright part grows as the mission advances.
        DrawLevelBar(100 - agent->GetProgressPercent(), SPY_BAR.m_Upper, SPY_BAR.m_Lower, m_SpyIcon);
    if (mine)
        if (const cPlanet* producer = group.GetProducingPlanet())
            DrawProductionBar(*producer);

    // The line is made of these alone; the first ship's status is its only text that is built anew each frame.
    const cGroupLineKey key{&group,
                            first,
                            first->m_Invention,
                            group.GetOwner(),
                            own,
                            mine ? own->m_Money : 0.0f,
                            mine && own->m_UpKeepPercentage < 100.0F,
                            group.GetShipCount(),
                            static_cast<int>(group.GetMaxGroupSize()),
                            group.IsEscaping(),
                            agent ? agent->m_CurrentMission : nullptr,
                            agent ? agent->m_DefaultMission : nullptr,
                            agent ? agent->m_MissionStatus : -1,
                            group.m_PopulationTransporter || group.m_Colonization,
                            group.m_NumberOfTransportedPersons,
                            group.m_ProductionTarget};
    const CString status = first->GetStatusText();
    // The diplomat's mission and the mines laid change without the key.
    const CString watched = status + KindPart(group, *first);
    cGroupLineInputs& kept = m_GroupLine;
    if (!kept.m_Built || !(kept.m_Key == key) || kept.m_GroupName.View() != group.m_Name.View() ||
        kept.m_Status != watched)
    {
        kept.m_Built = true;
        kept.m_Key = key;
        kept.m_GroupName = group.m_Name;
        kept.m_Status = watched;
        kept.m_Line = GroupLine(group, *first, status);
    }
    panel.m_Text = kept.m_Line;
    if (group.GetOwner() == cEmpire::GetOwnerlessEmpire())
        return;
    panel.AddPicture(EmpireEmblem(group.GetOwner()));
    panel.AddPicture(m_RankPictures[static_cast<size_t>(std::clamp(group.m_Rank, 0, RANK_PICTURE_COUNT - 1))].Get());
    if (group.m_Hero)
        AddHeroPicture(*group.m_Hero, panel);
}

CString cStarmapScreen::GroupLine(const cGroup& group, const cShip& first, const CString& status) const
{
    if (group.GetOwner() == cEmpire::GetOwnerlessEmpire())
        return CStringFormat("%s#iC_STARMAP_14#: %s", HEAD, group.GetFullName());
    const cEmpire* own = OwnEmpire();
    const bool mine = group.GetOwner() == own && own;
    CString spy, transport;
    if (const auto* agent = KindCast<cSpy>(&first); agent && mine)
    {
        if (agent->m_CurrentMission)
            spy = "#b##iNC_STARMAP_07#: " + agent->m_CurrentMission->GetShownName();
        else if (agent->m_DefaultMission)
            spy = "#b##iNC_STARMAP_08#: " + agent->m_DefaultMission->GetShownName();
        else
            spy = "#b##iC_STARMAP_09#";
        if (agent->m_MissionStatus == cSpy::MISSION_RECOVERING)
            spy = "#b##iC_STARMAP_10#";
    }
    else if (KindCast<cDiplomat>(&first) && mine)
        spy = KindPart(group, first);
    else if (group.m_PopulationTransporter || group.m_Colonization)
        transport = CStringFormat("#b#%dM #iC_STARMAP_11#", group.m_NumberOfTransportedPersons);
    else if (!KindCast<cDiplomat>(&first))
        // Only the player's own diplomat tells its mission; another empire's keeps it to itself.
        transport = KindPart(group, first);
    const CString escape = group.IsEscaping() ? CString(" (#iC_STARMAP_12#)") : CString();
    const CString target = group.m_ProductionTarget ? CString("#b##iC_STARMAP_13#") : CString();
    const CString money = mine ? MoneyText(*own) : CString();
    const CString count = CStringFormat(" [%d/%d]", group.GetShipCount(), static_cast<int>(group.GetMaxGroupSize()));
    CString info = status;
    if (!info.IsEmpty())
        info += "#b#";
    return CStringFormat("%s%s%s%s%s%s%s#b#%s%s", HEAD, group.GetFullName(), count, escape, spy, transport, target,
                         info, money);
}

void cStarmapScreen::DescribeSquads(cInfoPanel& panel) const
{
    int ships = 0;
    for (int i = 0; i < GetSelectedCount(); ++i)
        if (const auto* group = KindCast<cGroup>(GetSelected(i)))
            ships += group->GetShipCount();
    const CString format =
        CString(HEAD) + cLanguageServer::Get().Translate("#iC_STARMAP_15#") + "#b#(%d #iC_STARMAP_16#)";
    panel.m_Text = CStringFormat(format, GetSelectedCount(), ships);
    panel.m_Squad = true;
}

void cStarmapScreen::DescribeOwnEmpire(cInfoPanel& panel) const
{
    const cEmpire* own = OwnEmpire();
    if (!own)
        return;
    panel.AddPicture(EmpireEmblem(own));
    const cInvention* invention = nullptr;
    if (const cResearch* record = own->GetResearch(); record && record->m_CurrentInvention)
    {
        invention = record->m_CurrentInvention;
        const float full = invention->GetFullResearchTime();
        DrawLevelBar(full == 0 ? 100 : static_cast<int>(invention->GetRemainingResearchTime() / full * 100),
                     RESEARCH_BAR.m_Upper, RESEARCH_BAR.m_Lower, m_ResearchIcon);
    }

    // The line is made of these alone: the colour and the shortfall follow from the upkeep and the categories.
    cEmpireLineInputs& kept = m_EmpireLine;
    const std::vector<float>& v = own->m_MoneyCategoryArray;
    const std::string_view inventionName = invention ? invention->m_Name.View() : std::string_view();
    if (kept.m_Line.IsEmpty() || kept.m_Empire != own || kept.m_Money != own->m_Money || kept.m_Categories != v ||
        kept.m_UpkeepPercentage != own->m_UpKeepPercentage || kept.m_NeededUpkeep != own->m_NeededUpkeep ||
        kept.m_Invention != invention || kept.m_InventionName.View() != inventionName)
    {
        const CString research = invention ? "#iC_STARMAP_18#: " + invention->m_Name : CString("#iC_STARMAP_17#");
        kept.m_Line = CStringFormat("%s%s#b##iC_STARMAP_20#: %d / #iC_STARMAP_21#: %d%s#cwhite##b#%s", HEAD,
                                    MoneyText(*own), own->GetPeriodIncomeTotal(), own->GetPeriodCostTotal(),
                                    own->GetUpkeepShortfallText(), research);
        kept.m_Empire = own;
        kept.m_Money = own->m_Money;
        kept.m_Categories = v;
        kept.m_UpkeepPercentage = own->m_UpKeepPercentage;
        kept.m_NeededUpkeep = own->m_NeededUpkeep;
        kept.m_Invention = invention;
        kept.m_InventionName = CString(inventionName);
    }
    panel.m_Text = kept.m_Line;
    panel.m_Empire = true;
}
