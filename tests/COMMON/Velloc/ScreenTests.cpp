#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Platform/Gpu/Vertices.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/Support/FatalError.h"

namespace
{
using Screens = cVellocTest;

/// A screen's own handler of its activation that closes the screen again at once.
struct cRefusal : cRoot
{
    explicit cRefusal(cVellocScreen& screen) : m_Screen(screen) {}
    void Refuse() { m_Screen.Deactivate(); }
    cVellocScreen& m_Screen;
};

class ScreensAtDoubleSize : public cVellocTest
{
protected:
    ScreensAtDoubleSize() : cVellocTest(1600, 1200) {}
};
} // namespace

TEST_F(Screens, AreBuiltFromTheirBlocksByExactNames)
{
    const cVelloc& velloc = Load(R"(
        [ToolTip] { Delay = 7 }
        [tooltip] { }
        [Menu]
        {
            [Twin] { type = "Button" TwoDArea = 0, 0, 20, 20 }
            [Typeless] { TwoDArea = 0, 0, 800, 600 }
            [Unknown] { type = "button" TwoDArea = 0, 0, 800, 600 }
            [Twin] { TYPE = "Button" TwoDArea = 10, 0, 20, 20 twodarea = 0, 0, 800, 600 Enabled = 0.9 }
            [Hidden] { type = "Button" TwoDArea = 0, 0, 800, 600 Visible = 0 Enabled = 1 }
        })");

    EXPECT_EQ(velloc.m_ToolTipDelay, 7);
    EXPECT_EQ(velloc.FindScreen("ToolTip"), nullptr);
    EXPECT_EQ(velloc.FindScreen("menu"), nullptr);
    EXPECT_EQ(Screen("tooltip").m_Ordinal, 1);

    const cVellocScreen& menu = Screen("Menu");
    ASSERT_EQ(menu.GetControls().size(), 3u);
    EXPECT_EQ(menu.FindControl("twin"), nullptr);
    EXPECT_EQ(menu.FindControl("Twin"), menu.GetControlAt(5, 5));
    EXPECT_EQ(menu.GetControlAt(15, 5)->m_Index, 4);
    EXPECT_FALSE(menu.GetControlAt(15, 5)->m_bEnabled);
    EXPECT_EQ(menu.GetControlAt(30, 5), nullptr);
    EXPECT_FALSE(Control("Hidden").m_bEnabled);
}

TEST_F(Screens, BadDescriptionLeavesNoInterface)
{
    EXPECT_THROW(cVelloc::Create("none.in2"), cException);
    EXPECT_THROW(Load(R"([Fine] { } [Menu] { Model = "none.bmod" })"), cException);
    EXPECT_THROW(Load("[ToolTip] { Color = 1, 2, 3 }"), cFatalError);
    EXPECT_EQ(cVelloc::Get(), nullptr);
}

TEST_F(Screens, ActivationAndDrawingReachTheVisibleControlsInOrder)
{
    Load(R"([Menu] { [A] { type = "Button" } [Hidden] { type = "Button" Visible = 0 } [B] { type = "Button" } })");
    const auto events = {+EventDraw, +EventPostDraw, +EventActivate, +EventDeactivate, +EventWorldDestroyed};
    for (const char* name : {"A", "Hidden", "B"})
        Watch(name, events);
    WatchScreen("Menu", events);

    Screen("Menu").Activate();
    NextFrame();
    EXPECT_EQ(TakeEvents(), "Menu:24 A:24 A:25 B:24 B:25 Menu:25");

    Screen("Menu").Deactivate();
    Screen("Menu").Deactivate();
    NextFrame();
    cVelloc::Get()->FireScreenEvent(EventWorldDestroyed);
    Screen("Menu").Activate();
    EXPECT_EQ(TakeEvents(), "Menu:27 A:27 B:27 Menu:36 Menu:26 A:26 B:26");
    EXPECT_EQ(TakeSounds(), "A:OnDeActivateSound B:OnDeActivateSound A:OnActivateSound B:OnActivateSound");
}

TEST_F(Screens, AScreenThatItsActivationClosesAgainActivatesNoControl)
{
    Load(R"([Menu] { [A] { type = "Button" } })");
    Screen("Menu").Deactivate();
    Watch("A", {EventActivate, EventDeactivate});
    TakeSounds();
    cRefusal refusal(Screen("Menu"));
    Screen("Menu").SetEvent(cEvent::Make<&cRefusal::Refuse>(EventActivate, &refusal));

    Screen("Menu").Activate();
    EXPECT_FALSE(Screen("Menu").m_Active);
    // The controls hear the screen close, and nothing after it.
    EXPECT_EQ(TakeEvents(), "A:27");
    EXPECT_EQ(TakeSounds(), "A:OnDeActivateSound");
}

TEST_F(Screens, HidingReachesChildrenAndHitAreasFollowAtTheNextDraw)
{
    Load(R"([Menu]
        {
            [Back] { type = "Button" TwoDArea = 0, 0, 100, 100 }
            [Parent] { type = "Button" Children = "Nobody", "Child" }
            [Child] { type = "Button" TwoDArea = 0, 0, 50, 50 Children = "Parent" Enabled = 0 }
        })");
    cVellocScreen& menu = Screen("Menu");
    for (const char* name : {"Parent", "Child"})
        Watch(name, {EventActivate, EventDeactivate});

    Control("Parent").Hide();
    EXPECT_EQ(menu.GetControlAt(5, 5), &Control("Child"));
    NextFrame();
    EXPECT_EQ(menu.GetControlAt(5, 5), &Control("Back"));

    Control("Parent").Show();
    NextFrame();
    EXPECT_EQ(TakeEvents(), "Parent:27 Child:27 Parent:26 Child:26");
    EXPECT_TRUE(Control("Child").m_bEnabled);

    Control("Child").GetArea().SetPosition(200, 200);
    Control("Child").GetArea().SetPosition(0, 0, 1);
    NextFrame();
    EXPECT_EQ(menu.GetControlAt(5, 5), &Control("Child"));
    menu.InvalidateHitAreas();
    NextFrame();
    EXPECT_EQ(menu.GetControlAt(249, 249), &Control("Child"));
}

TEST_F(Screens, AChainOfChildrenIsFollowedOnlySoDeep)
{
    // A chain of 400,000 overflowed the stack.
    std::string description = "[Menu]\n{\n";
    for (int index = 0; index <= 1001; ++index)
        description += "[c" + std::to_string(index) + "] { type = \"Button\" Visible = 0 Children = \"c" +
                       std::to_string(index + 1) + "\" }\n";
    Load(description + "}");

    Control("c0").Show();
    EXPECT_TRUE(Control("c1000").m_bVisible);
    EXPECT_FALSE(Control("c1001").m_bVisible);
    Control("c0").Hide();
    EXPECT_FALSE(Control("c1000").m_bVisible);
}

TEST_F(Screens, StateWithoutAnImageKeepsTheLastOne)
{
    Testing::WriteTga("gfx/normal.tga", 16, 16);
    Testing::WriteTga("gfx/over.tga", 32, 32);
    Load(R"([Menu] { [A] { type = "Button" TwoDArea = 10, 10, 50, 50
        BackgroundImage = "gfx/normal.tga" MouseOverImage = "gfx/over.tga" DisableImage = "gfx/missing.tga" } })");
    const auto drawnWidth = [&] {
        Draws().clear();
        NextFrame();
        const auto corners = Draws().at(0).Vertices<cTexturedScreenVertex>();
        return std::lround(corners.back().x - corners.front().x);
    };

    EXPECT_EQ(drawnWidth(), 16);
    Move("A");
    EXPECT_EQ(drawnWidth(), 32);
    Control("A").m_bEnabled = false;
    EXPECT_EQ(drawnWidth(), 32);
}

TEST_F(ScreensAtDoubleSize, AreasThatDoNotScaleKeepTheirPixelsAroundTheAnchor)
{
    const std::pair<std::string, cVellocRect> cases[] = {
        {"RelativePos = 10, 10", {110, 60, 200, 20}},
        {"Scales = 0.5", {50, 25, 100, 10}},
        {"Scales = 0 NonScalingCenter = 400, 300", {250, 175, 100, 10}},
        {"Scales = 0 NonScalingCenter = 800 RelativePos = 600, 2", {750, 26, 100, 10}}};
    for (const auto& [keys, rect] : cases)
    {
        Load("[Menu] { [A] { type = \"Button\" TwoDArea = 100, 50, 200, 20 " + keys + " } }");
        EXPECT_EQ(Control("A").GetArea().GetRect(), rect) << keys;
        EXPECT_EQ(Control("A").GetArea().GetRect(1), cVellocRect());
    }
}
