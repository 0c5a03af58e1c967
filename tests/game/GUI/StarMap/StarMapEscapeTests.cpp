#include "game/GUI/ScreensGameUI.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/WinScreen.h"
#include "game/GameLogic/GameUI.h"
#include "tests/game/GUI/Support/MissionEndScreens.h"
#include "tests/game/GUI/Support/StarmapStage.h"

#include <gtest/gtest.h>

using namespace Testing;
using namespace std::chrono_literals;

namespace
{
// The star map under the mission-end screen, with the statistics that follow it.
std::string Screens()
{
    return MissionEndScreens(R"([GameViewport] { } [Starmap] { })", R"(shortcut = "Enter", 13)");
}

class StarmapEscape : public ::testing::Test, protected cStarmapStage
{
protected:
    StarmapEscape() : cStarmapStage(Screens())
    {
        SetGameUI(&m_UI);
        Screen("Win").Deactivate();
        Screen("Stat").Deactivate();
        NextFrame();
    }

    ~StarmapEscape() override { SetGameUI(nullptr); }

    cScreensGameUI m_UI;
};
} // namespace

TEST_F(StarmapEscape, OnTheMissionEndScreenItExitsALostLevelAndContinuesAWonOne)
{
    struct sCase
    {
        int m_Mode;
        const char* m_Answer;
    };
    for (const sCase& test : {sCase{cWinScreen::MODE_WON, "0"}, sCase{cWinScreen::MODE_LOST, "3"}})
    {
        CString answers;
        cWinScreen::Get().SetResultText(test.m_Mode, "NO_SUCH_MESSAGE", &Screen("Starmap"),
                                        [&answers](int choice) { answers += CStringFormat("%d", choice); });
        NextFrame();
        ASSERT_TRUE(Screen("Win").m_Active) << test.m_Mode;
        m_Map->OnEscape();
        ASSERT_TRUE(Screen("Stat").m_Active) << "the choice goes on through the statistics";
        Wait(1100ms);
        Press(13);
        EXPECT_FALSE(cWinScreen::Get().IsOpen()) << test.m_Mode;
        EXPECT_EQ(answers, test.m_Answer) << test.m_Mode;
    }
}
