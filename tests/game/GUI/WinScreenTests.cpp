#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/GUI/GameSituation.h"
#include "game/GUI/ScreensGameUI.h"
#include "game/GUI/StatScreen.h"
#include "game/GUI/WinScreen.h"
#include "game/GameLogic/ViewModes.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/game/Entities/Support/AdvisorFiles.h"
#include "tests/game/GUI/Support/MissionEndScreens.h"

using namespace std::chrono_literals;

namespace
{
// As the game lists them: the statistics beneath the mission-end screen.
std::string Screens()
{
    return Testing::MissionEndScreens(R"([Starmap] { [Map] { type = "Button" TwoDArea = 0, 0, 800, 600 } })",
                                      "shortcut = \"Enter\", 13\nshortcut = \"Escape\", 27",
                                      "shortcut = \"Enter\", 13");
}

/// The mission-end screen over the star map, outside any network game, with the statistics beneath it.
class WinScreen : public cVellocTest
{
protected:
    WinScreen()
    {
        Screen("Win").Deactivate();
        Screen("Stat").Deactivate();
        NextFrame();
    }

    static bool Prepare()
    {
        Testing::WriteAdvisorMessages({"WIN_1", "LOSE_1", "BRIEF_1", "BRIEF_2"});
        return true;
    }

    void Open(int mode, const char* messageId)
    {
        m_Screen.SetResultText(mode, messageId, &Screen("Starmap"), Answer());
        NextFrame();
    }

    cGameUIAnswerCallback Answer()
    {
        return [this](int choice) { m_Answers += CStringFormat("%d ", choice); };
    }

    std::string TakeAnswers() { return std::exchange(m_Answers, {}).Trim().Str(); }

    bool m_Prepared = (Load(Screens()), Prepare());
    cWinScreen& m_Screen = cWinScreen::Get();
    cStatScreen& m_Statistics = cStatScreen::Get();
    CString m_Answers;
};
} // namespace

TEST_F(WinScreen, TheTimeLineSplitsHoursMinutesAndSeconds)
{
    EXPECT_EQ(cWinScreen::FormatTimeLine(3725, 59),
              "#b##b##acenter##iMISSION_TIME#: 01:02:05#b##acenter##iGAME_TIME#: 00:00:59");
}

TEST_F(WinScreen, ContinueWaitsASecondThenLeadsThroughTheStatisticsToTheCallback)
{
    Open(cWinScreen::MODE_WON, "WIN_1");
    EXPECT_TRUE(ViewModes().m_MissionEndShown) << "the groups' order arrows and the orbit rings hide beneath it";
    EXPECT_TRUE(Screen("Starmap").m_InputLock);
    EXPECT_TRUE(Control("HatterWin").m_bVisible);
    EXPECT_FALSE(Control("HatterLoose").m_bVisible);
    EXPECT_EQ(Control("Button1").GetArea().GetRect(), (cVellocRect{331, 440, 150, 37}));
    EXPECT_EQ(Control<cVellocText>("Win/Text").GetText().Find("WIN_1"), 0);

    Click("Button1");
    EXPECT_FALSE(Screen("Stat").m_Active) << "the guard holds the button for a second";
    Wait(1100ms);
    Click("Button1");
    ASSERT_TRUE(Screen("Stat").m_Active);
    EXPECT_FALSE(Control("Win/Veil").m_bVisible) << "the veil over the star map would dim the statistics beneath";
    EXPECT_EQ(TakeAnswers(), "") << "the callback waits for the statistics";
    EXPECT_TRUE(Screen("Starmap").m_InputLock);

    // Enter reaches the statistics beneath, which wait their own second.
    Press(13);
    EXPECT_TRUE(Screen("Stat").m_Active);
    Wait(1100ms);
    Press(13);
    EXPECT_FALSE(Screen("Stat").m_Active);
    EXPECT_FALSE(Screen("Win").m_Active);
    EXPECT_FALSE(m_Screen.IsOpen());
    EXPECT_FALSE(ViewModes().m_MissionEndShown);
    EXPECT_EQ(TakeAnswers(), "0");
    EXPECT_FALSE(Screen("Starmap").m_InputLock);

    Open(cWinScreen::MODE_LOST, "LOSE_1");
    EXPECT_TRUE(Control("Win/Veil").m_bVisible) << "the next ending dims the star map again";
}

TEST_F(WinScreen, EnterExitsALostLevelAndContinuesAWonOneOrABriefing)
{
    struct sCase
    {
        int m_Mode;
        const char* m_Answer;
    };
    for (const sCase& test :
         {sCase{cWinScreen::MODE_WON, "0"}, sCase{cWinScreen::MODE_LOST, "3"}, sCase{cWinScreen::MODE_BRIEFING, "0"}})
    {
        if (test.m_Mode == cWinScreen::MODE_BRIEFING)
            m_Screen.OpenBriefing("BRIEF_1", "BRIEF_2", &Screen("Starmap"), Answer());
        else
            Open(test.m_Mode, test.m_Mode == cWinScreen::MODE_WON ? "WIN_1" : "LOSE_1");
        // The music hears a lost level apart from the others.
        EXPECT_EQ(cGameSituation::MissionEnd,
                  test.m_Mode == cWinScreen::MODE_LOST ? eMissionEndScreen::Lost : eMissionEndScreen::Other);
        Wait(1100ms);
        Press(13);
        // A result goes on through the statistics, a briefing ends at once.
        EXPECT_EQ(Screen("Stat").m_Active, test.m_Mode != cWinScreen::MODE_BRIEFING) << test.m_Mode;
        Wait(1100ms);
        Press(13);
        EXPECT_EQ(TakeAnswers(), test.m_Answer) << test.m_Mode;
        EXPECT_FALSE(m_Screen.IsOpen());
        EXPECT_EQ(cGameSituation::MissionEnd, eMissionEndScreen::None);
    }
}

TEST_F(WinScreen, ABriefingShowsBothMessagesAndAnUnknownSecondOneLeavesItsPlaceEmpty)
{
    m_Screen.OpenBriefing("BRIEF_1", "NOT_THERE", &Screen("Starmap"), Answer());
    NextFrame();
    EXPECT_TRUE(Control("HatterBrief").m_bVisible);
    const CString text = Control<cVellocText>("BriefText").GetText();
    EXPECT_EQ(text.Find("#c150,200,250,255#BRIEF_1"), 0) << text;
    EXPECT_EQ(text.Right(13), "#b##b##cvkek#") << text;
    EXPECT_EQ(Control<cVellocText>("Win/Text").GetText(), "");
    EXPECT_EQ(Control("Button1").GetArea().GetRect().GetPosition(), (tVec2<float>{331, 500}));
}

TEST_F(WinScreen, AWorldThatGoesTakesTheCallbackWithIt)
{
    Open(cWinScreen::MODE_LOST, "LOSE_1");
    cScreensGameUI().SendEventToScreens(EventWorldDestroyed);
    EXPECT_FALSE(m_Screen.IsOpen());
    EXPECT_FALSE(Screen("Starmap").m_InputLock);
    m_Screen.Choose(GAME_UI_OK, false);
    EXPECT_EQ(TakeAnswers(), "");
}
