#include "game/GameLogic/GameUI.h"

#include <gtest/gtest.h>

namespace
{
class cCountingUI : public cNullGameUI
{
public:
    void DrawLoadingScreen(int percent) override { m_Drawn.push_back(percent); }
    std::vector<int> m_Drawn;
};
} // namespace

TEST(GameUI, NullFormAnswersResultsWithOkAndClosesBoxes)
{
    ResetGameUI();
    std::vector<int> answers;
    GameUI().SetResultText(GAME_RESULT_SINGLE_DEFEAT, "ING_10", GAME_SCREEN_STARMAP,
                           [&](int answer) { answers.push_back(answer); });
    GameUI().ShowMessageBox("lost", {"Ok"}, [&](int answer) { answers.push_back(answer); });
    GameUI().SetResultText(GAME_RESULT_MULTI_VICTORY, "ING_11", GAME_SCREEN_NONE, nullptr);

    EXPECT_EQ(answers, (std::vector<int>{GAME_UI_OK, GAME_UI_CLOSED}));
    ASSERT_EQ(NullGameUI().GetResults().size(), 2u);
    EXPECT_EQ(NullGameUI().GetResults()[0].m_Kind, GAME_RESULT_SINGLE_DEFEAT);
    EXPECT_EQ(NullGameUI().GetResults()[1].m_Text, CString("ING_11"));
    EXPECT_EQ(NullGameUI().GetLastMessageBoxText(), CString("lost"));
    EXPECT_FALSE(GameUI().IsInterfaceScreenActive("Starmap"));
}

TEST(GameUI, ReplacedInterfaceIsUsedUntilReset)
{
    ResetGameUI();
    GameUI().SetResultText(GAME_RESULT_SINGLE_VICTORY, "old", GAME_SCREEN_NONE, nullptr);

    cCountingUI counting;
    SetGameUI(&counting);
    GameUI().DrawLoadingScreen(45);
    EXPECT_EQ(counting.m_Drawn, std::vector<int>{45});

    ResetGameUI();
    EXPECT_NE(&GameUI(), &counting);
    EXPECT_TRUE(NullGameUI().GetResults().empty());
}
