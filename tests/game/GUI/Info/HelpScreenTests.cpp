#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Velloc/Controls/VellocLongText.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/Info/HelpScreen.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/Messages.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/GUI/Support/StarmapStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Testing;

namespace
{
constexpr int F1 = 112;

std::string Screens()
{
    std::string help = R"(
    [GameViewport] { shortcut = "Help", 112 }
    [Starmap] { [Background] { type = "Button" TwoDArea = 0, 0, 800, 600 } }
    [Help]
    {
        [Draw] { type = "Text" TwoDArea = 0, 0, 1, 1 }
        [Text] { type = "LongText" TwoDArea = 250, 74, 490, 432 ScrollBar = "ScrollBar" }
        [ScrollBar] { type = "ScrollBar" TwoDArea = 748, 88, 14, 404 }
        [BackButton] { type = "Button" TwoDArea = 30, 548, 120, 37 }
)";
    for (int i = 1; i <= 8; ++i)
        help += "        [Button" + std::to_string(i) + "] { type = \"Button\" TwoDArea = 44, " +
                std::to_string(30 + i * 52) + ", 160, 40 }\n";
    return help + "    }";
}

/// The help over the star map of the group stage, with a help table that names two pages for English, one of which
/// is not there.
class HelpScreen : public ::testing::Test
{
protected:
    HelpScreen()
    {
        WriteFile("Game_Inf/GameText/Help.inf", R"([HelpTexts]
{
    [German] { Tips = "help/german.txt" }
    [english]
    {
        Tips = "help/tips.txt"
        Shortcuts = "help/missing.txt"
    }
})");
        WriteFile("help/tips.txt", "Colonise early.\r\nBuild often.#b#\nGroup your ships.");
        WriteFile("help/german.txt", "Nicht dies.");
        cLanguageServer::Get().Load("English");
        m_Star.m_System->StartScenario();
        cHelpScreen::Get();
        cVellocDriver::Screen("GameViewport").Activate();
        cGuiHelper::Get().RequestScreen(SCREEN_STARMAP);
        m_Driver.NextFrame();
    }

    ~HelpScreen() override { cHelpScreen::Destroy(); }

    void Open()
    {
        m_Driver.Press(F1);
        ASSERT_EQ(cGuiHelper::Get().m_RequestedScreen, SCREEN_HELP);
        // The star map leaves once its panels have slid out, which the stage's map has none of.
        m_Star.m_Map->m_Screen->Deactivate();
        m_Star.Play(60);
    }

    static cHelpScreen& Screen() { return cHelpScreen::Get(); }
    static cVellocLongText& Text() { return cVellocDriver::Control<cVellocLongText>("Help/Text"); }

    static long Callbacks(int channel)
    {
        const std::vector<const cRoot*> order = AnimTimerServer().GetChannelOrder(channel);
        return std::ranges::count(order, static_cast<const cRoot*>(&Screen()));
    }

    cStarmapStage m_Star{Screens()};
    cGroupStage& m_Stage = m_Star.m_Stage;
    cVellocDriver& m_Driver = m_Star;
};
} // namespace

TEST_F(HelpScreen, TheKeyOpensTheMessageHistoryAndTheButtonsShowTheLanguagesPagesOrNoData)
{
    cMessages::Get().m_LogText = "Newest#b#Oldest";
    Open();
    ASSERT_TRUE(Screen().IsActive());
    EXPECT_EQ(Text().GetText(), "Newest#b#Oldest#b##b#");
    EXPECT_TRUE(Text().m_bVisible);

    m_Driver.Click("Help/Button7");
    EXPECT_EQ(Screen().m_strText, "Colonise early. Build often.#b#Group your ships.")
        << "the file's line breaks wrap, and vanish after a break of the markup";
    EXPECT_EQ(Text().GetTopLine(), 0);

    struct sCase
    {
        const char* m_Button;
        const char* m_Why;
    };
    for (const sCase& test : {sCase{"Help/Button8", "an unreadable file"}, sCase{"Help/Button2", "no item"}})
    {
        m_Driver.Click(test.m_Button);
        EXPECT_EQ(Screen().m_strText, "#iNO_DATA#") << test.m_Why;
    }
    cLanguageServer::Get().Load("Hungarian");
    m_Driver.Click("Help/Button7");
    EXPECT_EQ(Screen().m_strText, "#iNO_DATA#") << "a language that the table lacks";

    m_Driver.Click("Help/BackButton");
    m_Star.Play(60);
    EXPECT_FALSE(Screen().IsActive());
    EXPECT_TRUE(m_Star.m_Map->IsActive());
}

TEST_F(HelpScreen, TheHistoryOfAGameInWhichTheAdvisorHasSaidNothingSaysSo)
{
    cMessages::Get().m_LogText = "";
    Open();
    EXPECT_EQ(Text().GetText(), cLanguageServer::Get().Translate("#iNO_HISTORY##b##b#"));
    m_Driver.Click("Help/BackButton");
    m_Star.Play(60);

    cMessages::Get().m_LogText = "Newest";
    Open();
    EXPECT_EQ(Text().GetText(), "Newest#b##b#") << "the first message takes its place";
}

TEST_F(HelpScreen, AnImmediateSwitchLeavesNoRefreshAndAReopeningRegistersOneOfEach)
{
    for (int visit = 0; visit < 2; ++visit)
    {
        Open();
        ASSERT_TRUE(Screen().IsActive());
        EXPECT_EQ(Callbacks(CHANNEL_ANIM_60HZ), 1);
        EXPECT_EQ(Callbacks(CHANNEL_ANIM_5HZ), 1);
        cGuiHelper::Get().RequestScreen(SCREEN_STARMAP);
        m_Star.Play(2);
        EXPECT_FALSE(Screen().IsActive());
        EXPECT_EQ(Callbacks(CHANNEL_ANIM_60HZ), 0);
        EXPECT_EQ(Callbacks(CHANNEL_ANIM_5HZ), 0);
    }
}

// A turn of the wheel moves the page three lines, towards its start no further than line 0.
TEST_F(HelpScreen, TheWheelScrollsThePageThreeLinesAndStopsAtItsStart)
{
    std::string lines;
    for (int i = 0; i < 60; ++i)
        lines += "Line " + std::to_string(i) + "#b#";
    cMessages::Get().m_LogText = lines.c_str();
    Open();
    ASSERT_TRUE(Screen().IsActive());
    struct sCase
    {
        int m_From, m_Notches, m_To;
    };
    for (const sCase& test : {sCase{2, 1, 0}, sCase{7, 1, 4}, sCase{0, -1, 3}})
    {
        Text().SetTopLine(test.m_From);
        m_Driver.Wheel(test.m_Notches);
        m_Driver.NextFrame();
        EXPECT_EQ(Text().GetTopLine(), test.m_To) << "from " << test.m_From << ", " << test.m_Notches;
    }
}

// The help stops the game that it opens over and lets it run again when it leaves; a game that stood still already,
// by a script's freeze, still stands when the help has gone.
TEST_F(HelpScreen, TheHelpStopsTheGameWhileShownAndLiftsNoFreezeButItsOwn)
{
    cGame& game = cGame::Get();
    for (const bool frozenBefore : {false, true})
    {
        // A game object stands still until its level runs.
        frozenBefore ? game.Freeze() : game.Unfreeze();
        Open();
        ASSERT_TRUE(Screen().IsActive());
        EXPECT_TRUE(game.m_Frozen);
        m_Driver.Click("Help/BackButton");
        m_Star.Play(60);
        ASSERT_FALSE(Screen().IsActive());
        EXPECT_EQ(game.m_Frozen, frozenBefore) << "frozen before the help: " << frozenBefore;
    }
    game.Unfreeze();
}
