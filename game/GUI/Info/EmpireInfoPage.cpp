#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/GUI/DesignAreas/DesignAreas.h"
#include "game/GUI/Info/EmpireInfoScreen.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/World.h"
#include "game/Settings/GameParameters.h"

#include <fmt/printf.h>

// The page of the shown empire, made again at every drawing from the game: its title, its possessions, and the
// table of its income and expenses.

namespace
{
constexpr const char* RED_REMARK = " #c255,100,100,255#(";

/// v + 0.5 cut toward zero. A sum booked beyond the range of an int shows as its nearest end, and not-a-number as 0.
int Round(float value)
{
    return FloatToInt(value + 0.5f);
}

struct sPossessions
{
    int m_Heroes = 0;
    int m_MainHeroes = 0;
    int m_Planets = 0;
    float m_Population = 0;
    int m_Buildings = 0;
    int m_Squads[5] = {}; ///< By fast selection group 1 to 4; 0 is the sum.
};

sPossessions Count(const cEmpire& empire)
{
    sPossessions counted;
    for (const cHero& hero : AllProducts<cHero>())
        if (hero.GetOwner() == &empire && hero.IsAlive() && hero.m_AssignMode != HERO_POOL)
        {
            ++counted.m_Heroes;
            counted.m_MainHeroes += hero.m_MainHero ? 1 : 0;
        }
    for (const cPlanet& planet : AllProducts<cPlanet>())
        if (planet.GetOwner() == &empire && planet.IsAlive())
        {
            ++counted.m_Planets;
            counted.m_Population += planet.m_Population;
            counted.m_Buildings += planet.GetBuildingCount();
        }
    for (const cGroup& group : AllProducts<cGroup>())
        if (group.GetOwner() == &empire && group.IsAlive() && group.m_FastSelectionGroup >= 1 &&
            group.m_FastSelectionGroup <= 4)
        {
            ++counted.m_Squads[group.m_FastSelectionGroup];
            ++counted.m_Squads[0];
        }
    return counted;
}

/// The red remark after an expense that falls short of what the upkeep needs.
CString Shortfall(float needed, float booked)
{
    if (needed <= booked + 0.1f)
        return {};
    return CStringFormat("%s%d)#cwhite#", RED_REMARK, Round(needed));
}
} // namespace

void cEmpireInfoScreen::OnDraw()
{
    cDesignAreas& areas = cDesignAreas::Get();
    areas.m_Enabled = IsOpen();
    areas.Draw();
    cGuiHelper::Get().DrawWaitingText();
    if (IsOpen())
    {
        ShowControl("ScrollBar", true);
        const cEmpire* shown = GetShownEmpire();
        auto* text = m_Screen->FindControl<cVellocText>("EmpireText");
        if (shown && text)
        {
            const CString page = BuildPage(*shown);
            if (page != m_ShownPage)
            {
                m_ShownPage = page;
                text->SetText(page);
            }
        }
        ShowControl("EmpireText", shown != nullptr);
    }
    else
    {
        ShowControl("EmpireText", false);
        ShowControl("ScrollBar", false);
    }
    if (m_bSlidOut)
        Close(true);
}

void cEmpireInfoScreen::ShowControl(std::string_view name, bool shown) const
{
    cVellocControl* control = m_Screen ? m_Screen->FindControl(name) : nullptr;
    if (control && shown && !control->m_bVisible)
        control->Show();
    else if (control && !shown && control->m_bVisible)
        control->Hide();
}

CString cEmpireInfoScreen::BuildTitle(const cEmpire& empire) const
{
    const CString tech =
        empire.CanSeeInfoOf() ? CStringFormat(" (%s %d)", "#iC_EMP_02#", FloatToInt(empire.GetTechLevel())) : CString();
    const bool network = !cGame::IsSinglePlayer();
    const CString prefix = network && !empire.IsHumanPlayer() ? empire.GetStatistics().m_PlayerName + " - " : CString();
    if (network)
        return CStringFormat("#acenter#%s%s#b#%s", prefix, empire.m_Name, tech);
    return CStringFormat("#aleft#%s%s%s", prefix, empire.m_Name, tech);
}

CString cEmpireInfoScreen::BuildPage(const cEmpire& empire) const
{
    const CString title = BuildTitle(empire);
    if (!empire.CanSeeInfoOf())
        return CStringFormat("#acenter#%s#b##b##cvkek#%s", title, "#iC_EMP_26#");
    CString page = BuildPossessions(empire, title) + BuildBooks(empire);
    const cEmpire* own = cWorld::GetIfExists() ? cWorld::Get().GetOwnEmpire() : nullptr;
    const cMessages* messages = cMessages::GetIfExists();
    if (&empire == own && messages && messages->m_Objectives.size() > 1)
        page += m_ObjectiveText;
    return page;
}

namespace
{
/// The word after a count: the singular's text when the count is one.
const char* CountedWord(int count, const char* plural, const char* singular)
{
    return count == 1 ? singular : plural;
}
} // namespace

CString cEmpireInfoScreen::BuildPossessions(const cEmpire& empire, const CString& title) const
{
    const sPossessions counted = Count(empire);
    const cGameParameters& parameters = cGameParameters::Get();
    const int heroLimit = FloatToInt(parameters.HeroLimits[FloatToInt(empire.GetTechLevel()) - 1]);
    const CString shortfall = empire.GetUpkeepShortfallText();
    const CString moneyRemark = shortfall.IsEmpty() ? CString() : " " + shortfall;
    const CString planets = counted.m_Planets == 0
                                ? CString("#iC_EMP_04#")
                                : CString(fmt::sprintf("%s: %d (%.0fM %s, %d %s)", "#iC_EMP_05#", counted.m_Planets,
                                                       counted.m_Population, "#iC_EMP_06#", counted.m_Buildings,
                                                       CountedWord(counted.m_Buildings, "#iC_EMP_07#", "#iC_EMP_07_1#"))
                                              .c_str());
    // A speed of research of 0 shows no research, as the planet page does.
    const float speed = parameters.ResearchSpeedMultiplier;
    const int research =
        speed != 0 ? FloatToInt(parameters.ResearchDisplayMultiplier * empire.m_ResearchCapacity / speed) : 0;
    const CString researchLine = CStringFormat("%s: %d", "#b##iC_PLA_22#", research);
    return fmt::sprintf("#cvkek#%s%s:#b##b##acenter##cwhite#%s:%s %.0f%s#cwhite##b#%s#b#%s: %d (%d %s, %d %s, %d %s, "
                        "%d %s)#b#%s: %d/%d %s",
                        title.Str(), "", "#iC_EMP_08#", empire.GetUpkeepColorCode().Str(), empire.m_Money,
                        moneyRemark.Str(), planets.Str(), "#iC_EMP_09#", counted.m_Squads[0], counted.m_Squads[1],
                        CountedWord(counted.m_Squads[1], "#iC_EMP_10#", "#iC_EMP_10_1#"), counted.m_Squads[3],
                        CountedWord(counted.m_Squads[3], "#iC_EMP_11#", "#iC_EMP_11_1#"), counted.m_Squads[2],
                        CountedWord(counted.m_Squads[2], "#iC_EMP_12a#", "#iC_EMP_12a_1#"), counted.m_Squads[4],
                        CountedWord(counted.m_Squads[4], "#iC_EMP_12b#", "#iC_EMP_12b_1#"), "#iC_EMP_13#",
                        counted.m_Heroes, heroLimit + counted.m_MainHeroes, researchLine.Str())
        .c_str();
}

CString cEmpireInfoScreen::BuildBooks(const cEmpire& empire) const
{
    const std::vector<float>& books = empire.m_MoneyCategoryArray;
    const auto booked = [&](int category) {
        return static_cast<size_t>(category) < books.size() ? books[static_cast<size_t>(category)] : 0.0f;
    };
    // Wide enough that a sum of figures held at the ends of the range does not overflow.
    const auto income = [&](int category) { return int64_t{empire.GetPeriodIncome(category)}; };
    const auto expense = [&](int category) { return int64_t{empire.GetPeriodCost(category)}; };
    const bool short_ = empire.m_UpKeepPercentage < 100;
    const CString shipRemark = short_ ? Shortfall(empire.m_NeededUpkeepShip, -booked(MONEY_SHIP_UPKEEP)) : CString();
    const CString buildingRemark =
        short_ ? Shortfall(empire.m_NeededUpkeepPlanet, -booked(MONEY_BUILDING_UPKEEP)) : CString();
    const CString heroRemark = short_ ? Shortfall(empire.m_NeededUpkeepHero, -booked(MONEY_HERO_UPKEEP)) : CString();

    struct sRow
    {
        const char* m_IncomeLabel;
        int64_t m_Income;
        const char* m_ExpenseLabel;
        CString m_Expense;
    };
    const sRow rows[] = {
        {"#iC_EMP_16#", income(0), "#iC_EMP_17#", CStringFormat("%d", expense(11))},
        {"#iC_EMP_18#", income(1) + income(2), "#iC_EMP_19#", CStringFormat("%d", expense(12))},
        {"#iC_EMP_20#", income(3), "#iC_EMP_21#", CStringFormat("%d", expense(8)) + shipRemark},
        {"#iC_EMP_22#", income(5) + income(6) + income(7), "#iC_EMP_23#", CStringFormat("%d", expense(9)) + heroRemark},
        {"#iGAMESTUFF_33#", income(4), "#iC_EMP_24#", CStringFormat("%d", expense(10)) + buildingRemark},
    };
    // The diplomats' income is listed but stays out of the total.
    const int64_t incomeTotal = empire.GetPeriodIncomeTotal();
    const int64_t expenseTotal = empire.GetPeriodCostTotal();

    CString text = "#b##aleft##cvkek##t40##iC_EMP_14#:#t240##iC_EMP_15#:#cwhite##b#";
    for (const sRow& row : rows)
        text += CStringFormat("#t40#%s: %d#t240#%s: %s#b#", row.m_IncomeLabel, row.m_Income, row.m_ExpenseLabel,
                              row.m_Expense);
    text += "#t40#--------------#t240#--------------#b#";
    text += CStringFormat("#t40##iC_EMP_25#: %d#t240##iC_EMP_25#: %d%s", incomeTotal, expenseTotal,
                          empire.GetUpkeepShortfallText());
    return text;
}
