#include "COMMON/Velloc/Controls/VellocProgressBar.h"
#include "COMMON/Velloc/Controls/VellocScrollBar.h"
#include "COMMON/Velloc/Controls/VellocSpinner.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/COMMON/Velloc/Support/FrameTest.h"

using namespace std::chrono_literals;

namespace
{
class Bars : public cFrameTest
{
protected:
    Bars() { Testing::WriteTga("gfx/knob.tga", 21, 21); }

    cVellocStepControl& LoadBar(const std::string& type, const std::string& keys)
    {
        Load(R"([S] { [Bar] { type = ")" + type + R"(" BarImage = "gfx/knob.tga" )" + keys + R"( }
                      [Back] { type = "Button" TwoDArea = 0, 0, 9, 9 }
                      [On] { type = "Button" TwoDArea = 10, 0, 9, 9 } })");
        return Control<cVellocStepControl>("Bar");
    }
};

class Spinner : public cVellocTest
{
protected:
    void SetUp() override
    {
        Load(R"([S] { [Spinner] { type = "Spinner" MinValue = -5 MaxValue = 50 ActValue = 10.7 ClickStep = 2
                                  MouseMoveStep = 0.5 DelayTime = 200 UpButton = "Up" DownButton = "Down" Text = "Count" }
                      [Up] { type = "Button" TwoDArea = 0, 200, 10, 10 }
                      [Down] { type = "Button" TwoDArea = 0, 210, 10, 10 } [Count] { type = "Text" } })");
    }

    static CString Shown() { return Control<cVellocText>("Count").GetText(); }
};
} // namespace

TEST_F(Bars, FollowTheMouseAndAreDrawnWhereTheyStand)
{
    const struct
    {
        const char *m_Type, *m_Keys;
        tVec2<int> m_Mouse;
        float m_Position;
        tVec2<float> m_Drawn;
    } cases[] = {
        {"ScrollBar", "", {105, 158}, 2.375f, {100, 148}},
        {"ScrollBar", "", {0, 599}, 9, {100, 280}},
        {"HorizontalScrollBar", "", {169, 105}, 2, {140, 100}},
        {"HorizontalScrollBar", "", {170, 105}, 3, {160, 100}},
        {"HorizontalScrollBar", "", {0, 105}, 0, {100, 100}},
        {"Slider", "BarImageCenter = 5, 5", {799, 0}, 9, {280, 100}},
        {"ScrollBar", "BarImageCenter = 10.5, 6", {105, 599}, 9, {190, 280}},
        {"HorizontalScrollBar", "BarImageCenter = 6, 10.5", {0, 105}, 0, {94, 190}},
        {"Slider", "Steps = 1", {250, 105}, 0, {100, 100}},
        {"ScrollBar", "Steps = 0", {105, 250}, 0, {100, 100}},
    };
    for (const auto& [type, keys, mouse, position, drawn] : cases)
    {
        SCOPED_TRACE(testing::Message() << type << " " << keys << " to " << mouse.x << ", " << mouse.y);
        const auto& bar = LoadBar(type, "TwoDArea = 100, 100, 201, 201 " + std::string(keys));
        Drag({200, 200}, mouse);
        EXPECT_EQ(bar.m_Position, position);

        const cVellocRect knob = DrawFirstQuad();
        EXPECT_NEAR(knob.x, drawn.x, 1);
        EXPECT_NEAR(knob.y, drawn.y, 1);
    }
}

TEST_F(Bars, OneAsLongAsItsAreaKeepsItsPosition)
{
    auto& bar = LoadBar("ScrollBar", "TwoDArea = 100, 100, 21, 21");
    bar.SetPosition(3);
    Drag({105, 102}, {105, 119});
    bar.SetPosition(NAN);
    EXPECT_EQ(bar.m_Position, 3);
}

TEST_F(Bars, ArrowsStepEveryFrameAndGoWithTheBar)
{
    for (const auto& [type, position] : {std::pair("ScrollBar", 1.5f), std::pair("HorizontalScrollBar", 2.0f)})
    {
        auto& bar = LoadBar(type, R"(UpButton = "Back" DownButton = "On" LeftButton = "Back" RightButton = "On")");
        Move("On");
        Down(KEY_LEFT_BUTTON);
        NextFrame();
        Up(KEY_LEFT_BUTTON);
        Click("Back");
        EXPECT_EQ(bar.m_Position, position) << type;
        EXPECT_EQ(bar.GetStep(), 2) << type;

        bar.Hide();
        EXPECT_FALSE(Control("Back").m_bVisible || Control("On").m_bVisible);
        bar.Show();
        EXPECT_TRUE(Control("Back").m_bVisible && Control("On").m_bVisible);
    }
}

TEST_F(Bars, WheelMovesEveryBarThatUsesItByThreeSteps)
{
    Load(R"([S] { [A] { type = "ScrollBar" UsesWheel = 1 } [B] { type = "ScrollBar" UsesWheel = 1 }
                  [Off] { type = "ScrollBar" UsesWheel = 1 Enabled = 0 } [Deaf] { type = "ScrollBar" } })");
    Wheel(-2);
    Wheel(1);
    for (const auto& [name, step] : {std::pair("A", 3), {"B", 3}, {"Off", 0}, {"Deaf", 0}})
        EXPECT_EQ(Control<cVellocScrollBar>(name).GetStep(), step) << name;
}

TEST_F(Bars, ProgressFiresOnlyForAChangeHoldsItsTrackAndIsNeverFull)
{
    Testing::WriteShipModel("ship.bmod");
    Load(R"([S] { Model = "ship.bmod"
                  [Bar] { type = "ProgressBar" TwoDArea = 0, 0, 200, 10 OnSlideTrack = "Raise", 3, 1 } })");
    auto& bar = Control<cVellocProgressBar>("Bar");
    Watch("Bar");
    bar.SetStep(-3);
    bar.SetStep(4);
    bar.SetStep(4);
    EXPECT_EQ(TakeEvents(), "Bar:33");

    const auto& track = bar.GetModelAnimator().GetPlayingTracks().at(0);
    EXPECT_NEAR(track.m_Position / track.m_Length, 0.4889, 0.001);

    bar.SetStep(25);
    EXPECT_EQ(DrawFirstQuad().width, 180);
}

TEST_F(Spinner, StepsOnAPressAndRepeatsAfterItsDelay)
{
    Click("Up");
    EXPECT_EQ(Shown(), "12");

    Move("Down");
    Down(KEY_LEFT_BUTTON);
    Wait(200ms);
    EXPECT_EQ(Shown(), "10");
    Watch("Spinner");
    NextFrame(2);
    EXPECT_EQ(Shown(), "6");
    EXPECT_EQ(TakeEvents(), "Spinner:33 Spinner:33");
    Wait(400ms);
    EXPECT_EQ(Shown(), "-5");
}

TEST_F(Spinner, DragCountsFromWhereTheMouseLeftTheArrows)
{
    Move("Up");
    Down(KEY_LEFT_BUTTON);
    Move({5, 190});
    EXPECT_EQ(Shown(), "12");
    Move({5, 170});
    EXPECT_EQ(Shown(), "22");
    Move({50, 210});
    EXPECT_EQ(Shown(), "2");
    Move("Down");
    EXPECT_EQ(Shown(), "2");
}
