#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Gpu/Vertices.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/KeyStates.h"
#include "game/GUI/GameScreen.h"
#include "game/GUI/GuiHelper.h"
#include "game/GameLogic/Game.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>

namespace
{
constexpr const char* SCREENS = R"(
    [Help] { }
    [Starmap] { }
    [Research] { }
    [PlanetInfo] { }
    [Start] { }
    [Editor] { }
    [EffectEditor] { }
    [MPSetupScreen] { }
    [Messages] { [Scene] { type = "Text" TwoDArea = 270, 30, 510, 222 } [Text] { type = "Text" TwoDArea = 318, 54, 268, 140 } }
    [Floating] { [SystemMessage] { type = "Text" TwoDArea = 10, 0, 800, 200 } })";

/// The GUI helper over screens that start hidden, as at program start.
class GuiHelper : public cVellocTest
{
protected:
    GuiHelper()
    {
        for (const std::unique_ptr<cVellocScreen>& screen : cVelloc::Get()->GetScreens())
            screen->Deactivate();
        for (const char* name : {"Help", "Starmap", "Research", "Start"})
            WatchScreen(name, {EventActivate, EventDeactivate, EventScreenSwitch});
    }

    /// Made once the interface is there, as at start-up.
    cGuiHelper& m_Helper = (Load(SCREENS), cGuiHelper::Get());
};

CString SystemText()
{
    return cVellocDriver::Control<cVellocText>("Floating/SystemMessage").GetText();
}
} // namespace

TEST_F(GuiHelper, ImmediateRequestSwitchesInTheSameCall)
{
    m_Helper.RequestScreen(SCREEN_STARMAP);
    EXPECT_EQ(TakeEvents(), "Starmap:26");
    m_Helper.RequestScreen(SCREEN_HELP);
    EXPECT_EQ(TakeEvents(), "Starmap:27 Help:26");
    EXPECT_EQ(m_Helper.m_CurrentScreen, SCREEN_HELP);

    // The number already asked for does nothing, even once its screen has been closed by hand.
    Screen("Help").Deactivate();
    TakeEvents();
    m_Helper.RequestScreen(SCREEN_HELP);
    EXPECT_EQ(TakeEvents(), "");
}

TEST_F(GuiHelper, ScreensThatNoGameScreenDrivesAreRefusedOnceTheGameAsksSo)
{
    const cGameScreen map("Starmap");
    const cGameScreen help("Help");
    m_Helper.RequestScreen(SCREEN_STARMAP);
    TakeEvents();
    m_Helper.m_RefuseUndrivenScreens = true;

    // Research has its interface screen but nothing of the game to show in it, nor to close it again.
    m_Helper.RequestScreen(SCREEN_RESEARCH);
    m_Helper.RequestScreenFromMap(SCREEN_RESEARCH);
    m_Helper.RequestScreenDeferred(SCREEN_RESEARCH);
    NextFrame(3);
    EXPECT_EQ(TakeEvents(), "");
    EXPECT_EQ(m_Helper.m_CurrentScreen, SCREEN_STARMAP);
    EXPECT_FALSE(m_Helper.IsSwitchUnderWay());

    m_Helper.RequestScreen(SCREEN_HELP);
    EXPECT_EQ(TakeEvents(), "Starmap:27 Help:26");
}

TEST_F(GuiHelper, DeferredRequestClosesTheLeavingScreenFirst)
{
    m_Helper.RequestScreen(SCREEN_STARMAP);
    m_Helper.RequestScreen(SCREEN_HELP);
    TakeEvents();

    m_Helper.RequestScreenDeferred(SCREEN_RESEARCH);
    m_Helper.RequestScreenDeferred(SCREEN_STARMAP);
    EXPECT_TRUE(m_Helper.IsSwitchUnderWay());
    EXPECT_EQ(m_Helper.m_RequestedScreen, SCREEN_RESEARCH);

    NextFrame(2);
    EXPECT_EQ(TakeEvents(), "Help:34");

    // It waits for as long as the screen stays up.
    NextFrame(3);
    EXPECT_EQ(TakeEvents(), "");
    EXPECT_EQ(m_Helper.m_CurrentScreen, SCREEN_HELP);

    Screen("Help").Deactivate();
    NextFrame(2);
    EXPECT_EQ(TakeEvents(), "Help:27 Research:26");
    EXPECT_EQ(m_Helper.m_CurrentScreen, SCREEN_RESEARCH);
    EXPECT_FALSE(m_Helper.IsSwitchUnderWay());
}

TEST_F(GuiHelper, DeferredRequestWaitsOverTheStartScreenAndTheEditor)
{
    m_Helper.RequestScreen(SCREEN_START);
    TakeEvents();
    m_Helper.RequestScreenDeferred(SCREEN_HELP);
    NextFrame(3);
    EXPECT_EQ(TakeEvents(), "");
    // Only an immediate request for another number takes over.
    m_Helper.RequestScreen(SCREEN_HELP);
    EXPECT_EQ(TakeEvents(), "");
    m_Helper.RequestScreen(SCREEN_RESEARCH);
    EXPECT_EQ(TakeEvents(), "Start:27 Research:26");

    Screen("Editor").Activate();
    m_Helper.RequestScreenDeferred(SCREEN_HELP);
    m_Helper.AddSystemMessage("hidden by the editor", 0xFFFFFFFF, "");
    NextFrame(3);
    EXPECT_EQ(TakeEvents(), "");
    EXPECT_FALSE(Screen("Floating").m_Active);
}

TEST_F(GuiHelper, RequestFromTheMapRespectsTheStarmapAnimation)
{
    bool animating = true;
    int exits = 0;
    m_Helper.m_Starmap.m_IsAnimating = [&] { return animating; };
    m_Helper.m_Starmap.m_ExitSpecialCameraMode = [&] { ++exits; };
    m_Helper.RequestScreen(SCREEN_STARMAP);
    TakeEvents();

    m_Helper.RequestScreenFromMap(SCREEN_HELP);
    EXPECT_EQ(m_Helper.m_RequestedScreen, SCREEN_STARMAP);
    animating = false;
    m_Helper.RequestScreenFromMap(SCREEN_HELP);
    EXPECT_EQ(m_Helper.m_RequestedScreen, SCREEN_HELP);
    EXPECT_EQ(exits, 1);

    Screen("Start").Activate();
    m_Helper.RequestScreenFromMap(SCREEN_RESEARCH);
    EXPECT_EQ(exits, 1);
}

TEST_F(GuiHelper, SystemLinesKeepTheNewestTwentyAndFadeAtTheTop)
{
    for (int i = 1; i <= 21; ++i)
        m_Helper.AddSystemMessage(CStringFormat("line %d", i), 0xFF204060, "");
    EXPECT_EQ(m_Helper.m_MessageLines.front().m_Text, "line 2");
    EXPECT_EQ(m_Helper.m_MessageLines.back().m_Text, "line 21");
    EXPECT_EQ(m_Helper.CountHistoryLines(), 20);

    NextFrame(3);
    EXPECT_TRUE(Screen("Floating").m_Active);
    EXPECT_THAT(SystemText().Str(), testing::StartsWith("#c32,64,96,25#line 2#b##c32,64,96,63#line 3#b#"
                                                        "#c32,64,96,127#line 4#b##c32,64,96,229#line 5#b#"
                                                        "#c32,64,96,255#line 6#b#"));
}

// Over a screen with less room, the block shows as many of the newest lines as fit there, the top ones of those
// fading, and stands where that screen puts it.
TEST_F(GuiHelper, SystemLinesOverTheResearchScreenAreTheNewestThatItsRoomHolds)
{
    m_Helper.RequestScreen(SCREEN_RESEARCH);
    for (int i = 1; i <= 20; ++i)
        m_Helper.AddSystemMessage(CStringFormat("line %d", i), 0xFF204060, "");

    NextFrame(3);
    const cGuiHelper::sMessageRoom room = cGuiHelper::GetMessageRoom(SCREEN_RESEARCH);
    ASSERT_LT(room.m_Lines, cGuiHelper::MESSAGE_LINE_COUNT);
    const int first = cGuiHelper::MESSAGE_LINE_COUNT - room.m_Lines + 1;
    EXPECT_THAT(
        SystemText().Str(),
        testing::StartsWith(CStringFormat("#c32,64,96,25#line %d#b##c32,64,96,63#line %d#b#", first, first + 1).Str()));
    EXPECT_THAT(SystemText().Str(), testing::EndsWith("line 20#b#"));
    const cVellocRect rect = cVellocDriver::Control<cVellocText>("Floating/SystemMessage").GetArea().GetRect();
    EXPECT_FLOAT_EQ(rect.x, room.m_X);
    EXPECT_FLOAT_EQ(rect.width, room.m_Width);
    EXPECT_FLOAT_EQ(rect.height, room.GetHeight());
}

// While the effect editor is open every system line stands beside its browse panel, a line of the game as well as
// its own confirmations, whose blanks as wide as the panel are left out there and over the star map alike, where they
// would push the line onto a second one under the next line's place.
TEST_F(GuiHelper, SystemLinesStandBesideTheEffectEditorsPanelAndLeaveOutTheirBlanks)
{
    constexpr float BROWSE_PANEL_RIGHT = 200;
    m_Helper.RequestScreen(SCREEN_STARMAP);
    NextFrame(2);
    Screen("EffectEditor").Activate();
    const std::string words = "Effect editor activated (use pause for time slider)";
    m_Helper.AddSystemMessage("Coloniser is ready at Ashar.", 0xFFFFFFFF, "");
    m_Helper.AddSystemMessage(std::string(25, ' ') + words, 0xFFFFFFFF, "");
    NextFrame(2);
    EXPECT_THAT(SystemText().Str(),
                testing::EndsWith("#Coloniser is ready at Ashar.#b##c255,255,255,255#" + words + "#b#"));
    EXPECT_GE(cVellocDriver::Control<cVellocText>("Floating/SystemMessage").GetArea().GetRect().x, BROWSE_PANEL_RIGHT);

    Screen("EffectEditor").Deactivate();
    NextFrame(2);
    EXPECT_THAT(SystemText().Str(), testing::EndsWith("#" + words + "#b#"));
    EXPECT_THAT(SystemText().Str(), testing::Not(testing::HasSubstr("  ")));
}

// Where a screen leaves room for few lines, as the setup screen and the start screen do, the line just added reads
// at its own strength: a setup's host reads there who left or was removed.
TEST_F(GuiHelper, TheNewestSystemLineReadsWholeInASmallRoom)
{
    const auto setup = [] { Screen("MPSetupScreen").Activate(); };
    const auto start = [this] {
        Screen("MPSetupScreen").Deactivate();
        m_Helper.RequestScreen(SCREEN_START);
    };
    const struct
    {
        const char* m_Screen;
        std::function<void()> m_Show;
        const char* m_Lines;
    } CASES[] = {
        {"setup", setup, "#c32,64,96,127#line 18#b##c32,64,96,229#line 19#b##c32,64,96,255#line 20#b#"},
        {"start", start, "#c32,64,96,229#line 19#b##c32,64,96,255#line 20#b#"},
    };
    for (const auto& test : CASES)
    {
        m_Helper.ClearSystemMessages();
        test.m_Show();
        for (int i = 1; i <= 20; ++i)
            m_Helper.AddSystemMessage(CStringFormat("line %d", i), 0xFF204060, "");
        NextFrame(3);
        EXPECT_EQ(SystemText(), test.m_Lines) << test.m_Screen;
    }
}

// The lines' control spans all twenty slots; what the lines take is the slot of each line with text, so that the
// map's labels may stand in the empty ones instead of far from what they name.
TEST_F(GuiHelper, TheShownLinesTakeTheirOwnSlotsAlone)
{
    m_Helper.RequestScreen(SCREEN_STARMAP);
    NextFrame();
    EXPECT_TRUE(m_Helper.GetShownMessageRects().empty()) << "no line is shown";

    m_Helper.AddSystemMessage("Coloniser is ready at Ashar.", 0xFFFFFFFF, "");
    NextFrame(3);
    ASSERT_TRUE(Screen("Floating").m_Active);
    const cVellocRect block = cVellocDriver::Control<cVellocText>("Floating/SystemMessage").GetArea().GetRect();
    const std::vector<cGuiHelper::cMessageRect> lines = m_Helper.GetShownMessageRects();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FLOAT_EQ(lines[0].m_X, block.x);
    EXPECT_FLOAT_EQ(lines[0].m_Height, block.height / cGuiHelper::MESSAGE_LINE_COUNT);
    EXPECT_FLOAT_EQ(lines[0].m_Y, block.y + block.height - lines[0].m_Height) << "the bottom slot";
    EXPECT_LE(lines[0].m_Width, block.width);
}

// Over the star map the lines begin under the advisor's window while it shows a message, where long ones ran under
// its frame; and as they scroll, each glides up by no more than a line, on whole units, so that none is lifted over
// its upper neighbour.
TEST_F(GuiHelper, StarMapLinesKeepClearOfTheAdvisorAndGlideALineAtATime)
{
    m_Helper.RequestScreen(SCREEN_STARMAP);
    m_Helper.AddSystemMessage("The group has gained a level of experience (2 -> 3)", 0xFF204060, "");
    const cGuiHelper::sMessageRoom room = cGuiHelper::GetMessageRoom(SCREEN_STARMAP);
    const auto top = [] { return cVellocDriver::Control<cVellocText>("Floating/SystemMessage").GetArea().GetRect().y; };

    float highest = room.m_Top;
    for (int frame = 0; frame < 120; ++frame)
    {
        NextFrame();
        EXPECT_GE(top(), room.m_Top - 10) << frame;
        EXPECT_EQ(top(), std::round(top())) << frame;
        highest = std::min(highest, top());
    }
    EXPECT_LT(highest, room.m_Top) << "the block glides";

    Screen("Messages").Activate();
    Control("Messages/Text").Show();
    NextFrame(3);
    EXPECT_GE(top(), 252 + 6 - 10);
    Control("Messages/Text").Hide();
    NextFrame(3);
    EXPECT_LE(top(), room.m_Top) << "a message that waits hidden leaves the lines where they were";
    Control("Messages/Text").Show();
    Screen("Messages").Deactivate();
    NextFrame(3);
    EXPECT_LE(top(), room.m_Top);
}

// The planet screen leaves the lines only the planet between its panels, and they cross its bright face and the sun
// there; the transfer screen's cross the room's sun and models. Each stands on a dark box a little wider than its
// letters. The star map's lines, over the open map, have none.
TEST_F(GuiHelper, LinesOverAPlanetOrTheRoomStandOnADarkBoxOfTheirWidth)
{
    const auto takeBoxes = [] {
        std::vector<std::vector<cScreenVertex>> boxes;
        for (const cRecordedDraw& draw : Draws())
            if (draw.m_Primitive == ePrimitive::TriangleFan)
                boxes.push_back(draw.Vertices<cScreenVertex>());
        Draws().clear();
        return boxes;
    };
    for (const int screen : {SCREEN_PLANET_INFO, SCREEN_TRANSFER})
    {
        m_Helper.ClearSystemMessages();
        m_Helper.RequestScreen(screen);
        m_Helper.AddSystemMessage("under attack", 0xFFC8C8FF, "");
        m_Helper.AddSystemMessage("", 0xFFC8C8FF, "");
        NextFrame(3);
        takeBoxes();
        NextFrame();
        const std::vector<std::vector<cScreenVertex>> boxes = takeBoxes();
        ASSERT_EQ(boxes.size(), 1u) << "screen " << screen << ": the empty line has none";
        ASSERT_EQ(boxes[0].size(), 4u);
        const cVellocRect block = cVellocDriver::Control<cVellocText>("Floating/SystemMessage").GetArea().GetRect();
        const cGuiHelper::sMessageRoom room = cGuiHelper::GetMessageRoom(screen);
        const float letters = cText::Get().GetTextWidth("under attack");
        EXPECT_LT(boxes[0][0].x, block.x) << screen;
        EXPECT_GT(boxes[0][1].x, block.x + letters) << screen;
        EXPECT_LT(boxes[0][1].x, block.x + letters + 4) << screen;
        EXPECT_GE(boxes[0][0].x, room.m_X - 2) << screen;
        EXPECT_EQ(boxes[0][0].color.Red() + boxes[0][0].color.Green() + boxes[0][0].color.Blue(), 0) << screen;
        EXPECT_GT(boxes[0][0].color.Alpha(), 100) << screen;
    }

    m_Helper.RequestScreen(SCREEN_STARMAP);
    NextFrame(3);
    takeBoxes();
    NextFrame();
    EXPECT_TRUE(takeBoxes().empty());
}

TEST_F(GuiHelper, NoSystemLineShowsWhileTheSolarSystemEditorIsOpen)
{
    m_Helper.AddSystemMessage("Saved", 0xFF204060, "");
    NextFrame(3);
    EXPECT_TRUE(Screen("Floating").m_Active);
    Screen("Editor").Activate();
    NextFrame(3);
    EXPECT_FALSE(Screen("Floating").m_Active) << "it would stand still over the editor's panels";
    Screen("Editor").Deactivate();
    NextFrame(3);
    EXPECT_TRUE(Screen("Floating").m_Active);
    EXPECT_THAT(SystemText().Str(), testing::HasSubstr("Saved"));
}

TEST_F(GuiHelper, SystemLinesScrollAwayButTheHistoryStays)
{
    m_Helper.AddSystemMessage("alone", 0x80FF0000, "");
    EXPECT_EQ(m_Helper.GetHistoryText(), "#aleft##c255,0,0,128#alone#b#");

    // A line moves up a slot every 14/15 of a second, so the bottom one leaves after twenty steps.
    Wait(std::chrono::milliseconds(18000));
    EXPECT_TRUE(Screen("Floating").m_Active);
    Wait(std::chrono::milliseconds(1500));
    EXPECT_FALSE(Screen("Floating").m_Active);
    EXPECT_THAT(SystemText().Str(), testing::HasSubstr("alone"));
    EXPECT_EQ(m_Helper.CountHistoryLines(), 1);

    m_Helper.ClearSystemMessages();
    EXPECT_EQ(m_Helper.CountHistoryLines(), 0);
    EXPECT_EQ(m_Helper.GetHistoryText(), "");
}

TEST_F(GuiHelper, BlinkValueFollowsItsPhase)
{
    const std::pair<float, int> cases[] = {{0.0f, 150}, {1.5707964f, 200}, {4.712389f, 100}};
    for (const auto& [phase, value] : cases)
    {
        m_Helper.m_BlinkPhase = phase;
        EXPECT_EQ(m_Helper.GetBlinkValue(), value) << phase;
    }
    EXPECT_EQ(m_Helper.FormatBlinkRed(), "#c255,100,100,100#");
}

// A refresh that runs less often than frames come sees a press that went down and up between two of its looks once,
// a held button at every look, and nothing more.
TEST(LeftPress, APressBetweenTwoLooksCountsOnceAndAHeldButtonAtEveryLook)
{
    ClearKeyStates();
    uint32_t seen = CountKeyPresses(KEY_LEFT_BUTTON);
    EXPECT_FALSE(cGuiHelper::TakeLeftPress(seen));

    // Down and up within one frame, and that frame ended before the refresh looked.
    OnKeyDown(KEY_LEFT_BUTTON);
    OnKeyUp(KEY_LEFT_BUTTON);
    UpdateKeyStates();
    EXPECT_FALSE(IsKeyDown(KEY_LEFT_BUTTON));
    EXPECT_TRUE(cGuiHelper::TakeLeftPress(seen));
    EXPECT_FALSE(cGuiHelper::TakeLeftPress(seen)) << "a press counts once";

    OnKeyDown(KEY_LEFT_BUTTON);
    UpdateKeyStates();
    EXPECT_TRUE(cGuiHelper::TakeLeftPress(seen));
    EXPECT_TRUE(cGuiHelper::TakeLeftPress(seen)) << "held";
    OnKeyUp(KEY_LEFT_BUTTON);
    UpdateKeyStates();
    EXPECT_FALSE(cGuiHelper::TakeLeftPress(seen));
    EXPECT_FALSE(cGuiHelper::TakeLeftPress(seen));
}

TEST(WaitingText, PauseGoesBeforeTheSpeedAndNormalPlayShowsNothing)
{
    cGame& game = cGame::Get();
    EXPECT_EQ(cGuiHelper::GetWaitingText(), "");
    GameTimerServer().m_Speed = 4;
    EXPECT_EQ(cGuiHelper::GetWaitingText(), "4#iC_OTHER_03#");
    game.m_MenuPaused = true;
    EXPECT_EQ(cGuiHelper::GetWaitingText(), "#iC_OTHER_02#");
    GameTimerServer().m_Speed = 1;
}

TEST(AutoSave, IntervalsOfFiveToThirtyMinutesAndNoneOutsideThem)
{
    const std::pair<int, float> cases[] = {{0, 0}, {1, 0.05f}, {2, 0.025f}, {3, 0.0125f}, {4, 0.00833f}, {5, 0}};
    for (const auto& [interval, step] : cases)
        EXPECT_FLOAT_EQ(cGuiHelper::GetAutoSaveStep(interval), step) << interval;

    // Without a level in play nothing counts down, and nothing is saved.
    cGuiHelper& helper = cGuiHelper::Get();
    int saves = 0;
    helper.m_AutoSave = [&] { ++saves; };
    for (int i = 0; i < 10000; ++i)
        helper.RefreshAutoSave();
    EXPECT_EQ(helper.m_AutoSaveCountdown, cGuiHelper::AUTOSAVE_START);
    EXPECT_EQ(saves, 0);
}
