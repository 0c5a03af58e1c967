#include "game/GUI/StatScreen.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"

using namespace std::chrono_literals;

namespace
{
constexpr const char* SCREENS = R"(
    [Starmap] { shortcut = "Escape", 27 [Panel] { type = "Button" TwoDArea = 0, 0, 800, 600 } }
    [Stat]
    {
        shortcut = "Enter", 13
        shortcut = "Escape", 27
        [EmpireButton] { type = "Button" TwoDArea = 490, 0, 280, 40 }
        [ExitButton] { type = "Button" TwoDArea = 40, 548, 150, 37 }
    })";

class StatScreen : public cVellocTest
{
protected:
    StatScreen()
    {
        Screen("Stat").Deactivate();
        Screen("Starmap").Deactivate();
        NextFrame();
    }

    bool m_Loaded = (Load(SCREENS), true);
    cStatScreen& m_Screen = cStatScreen::Get();
};
} // namespace

TEST_F(StatScreen, TheLogoRowEndsAt770InCellsOf35)
{
    // Only the number of empires places the cells.
    m_Screen.m_OtherEmpires.assign(3, nullptr);
    struct sCase
    {
        float m_X;
        int m_Cell;
    };
    for (const sCase& test : {sCase{664.9F, -1}, sCase{665, 0}, sCase{700, 1}, sCase{769.9F, 2}, sCase{770, -1}})
        EXPECT_EQ(m_Screen.FindLogoCell(test.m_X), test.m_Cell) << test.m_X;
    m_Screen.m_OtherEmpires.clear();
    EXPECT_EQ(m_Screen.FindLogoCell(765), -1);
}

TEST_F(StatScreen, MoneyShowsInWholeThousandsAndTheBlinkAlwaysLeavesTheLogoTheRest)
{
    EXPECT_EQ(cStatScreen::FormatThousands(12345.6), "12k");
    EXPECT_EQ(cStatScreen::FormatThousands(12600), "13k");
    EXPECT_EQ(cStatScreen::FormatThousands(999.9), "1k");
    EXPECT_EQ(cStatScreen::FormatThousands(400), "0k");
    EXPECT_EQ(cStatScreen::BlinkValue(0), 127);
    EXPECT_EQ(cStatScreen::BlinkValue(314), 254);
    EXPECT_EQ(cStatScreen::BlinkValue(942), 0);
}

TEST_F(StatScreen, LeavingWaitsASecondAndForgetsTheWinners)
{
    m_Screen.AddWinner(2);
    ASSERT_TRUE(Screen("Stat").m_Active) << "a winner opens the screen when no mission-end screen is up";
    EXPECT_EQ(m_Screen.m_ExitMode, cStatScreen::EXIT_TO_MENU);
    m_Screen.Open(cStatScreen::EXIT_LEAVER);
    EXPECT_EQ(m_Screen.m_ExitMode, cStatScreen::EXIT_TO_MENU) << "opening it again changes nothing";
    EXPECT_EQ(m_Screen.GetWinnerCount(), 1);

    Click("ExitButton");
    Press(27);
    EXPECT_TRUE(Screen("Stat").m_Active);
    Wait(1000ms);
    Press(27);
    EXPECT_FALSE(Screen("Stat").m_Active);
    EXPECT_EQ(m_Screen.GetWinnerCount(), 0);
}

TEST_F(StatScreen, TheStarMapBelowTakesNoInputWhileTheScreenIsUp)
{
    Screen("Starmap").Activate();
    Watch("Panel");
    m_Screen.Open(cStatScreen::EXIT_TO_MENU);
    EXPECT_TRUE(Screen("Starmap").m_InputLock);
    Click({400, 300});
    EXPECT_EQ(TakeEvents(), "") << "the star map's control is not under the mouse";

    // However the screen goes, the lock goes with it.
    Screen("Stat").Deactivate();
    EXPECT_FALSE(Screen("Starmap").m_InputLock);
    Click({400, 300});
    EXPECT_NE(TakeEvents(), "");
}
