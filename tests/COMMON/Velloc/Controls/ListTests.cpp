#include "COMMON/Platform/Gpu/Vertices.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocPopupMenu.h"
#include "COMMON/Velloc/Controls/VellocScrollBar.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/COMMON/Velloc/Support/FrameTest.h"

namespace
{
class ListBox : public cFrameTest
{
protected:
    ListBox() : cFrameTest(1600, 1200) {}

    /// The lines "a" to "e", of which three are in view.
    cVellocListBox& LoadList(const std::string& keys = {})
    {
        Load(R"([S] { [List] { type = "ListBox" TwoDArea = 0, 0, 90, 40 )" + keys + R"(
                               Text = "a" Text = "b" text = "?" Text = "c" Text = "d" Text = "e" }
                      [Bar] { type = "ScrollBar" TwoDArea = 90, 0, 9, 40 } })");
        return Control<cVellocListBox>("List");
    }
};

class PopupMenu : public cFrameTest
{
protected:
    /// Opens "Menu" at (100, 100). Its three items are 12 high, and the last is disabled.
    void SetUp() override
    {
        Testing::WriteShipModel("ship.bmod");
        Load(R"([S] { Model = "ship.bmod" Pos = 5, 30, 0 Rot = 0, 0, 1, 0.5 Scale = 2, 2, 2
                      [Menu] { type = "PopupMenu" TwoDArea = 0, 0, 300, 300 Text = "one" Text = "two"
                               BackgroundObject = "turret1" }
                      [Other] { type = "PopupMenu" AutoWidth = 1 } })");
        Menu().AddItem("never", true);
        Menu().SetEvent(cEvent::Make<&PopupMenu::OnClosed>(EventMenuClosed, this));
        Watch("Menu", {EventButtonPressed, EventMenuOpened, EventMenuClosed, EventMenuItemClicked, EventFocusLost});
        Click({100, 100}, KEY_RIGHT_BUTTON);
        EXPECT_EQ(TakeEvents(), "Menu:21");
    }

    static cVellocPopupMenu& Menu(std::string_view name = "Menu") { return Control<cVellocPopupMenu>(name); }

    void OnClosed()
    {
        m_Choices.push_back(Menu().m_Selected);
        m_Reaction();
    }

    std::vector<int> m_Choices;
    std::function<void()> m_Reaction = [] {};
};

class MenuPanel : public cFrameTest
{
};
} // namespace

TEST_F(ListBox, ArrowKeysKeepTheSelectionInViewAndFireNothing)
{
    for (const char* keys : {"", "ScrollBar = \"Bar\"", "ScrollBar = \"List\""})
    {
        SCOPED_TRACE(keys);
        const auto& list = LoadList(keys);
        Click({5, 13});
        Watch("List");
        for (int press = 0; press < 5; ++press)
            Press(KEY_DOWN);
        EXPECT_EQ(list.m_Cursor, 4);
        EXPECT_EQ(DrawText(), "c\nd\ne");

        for (int press = 0; press < 3; ++press)
            Press(KEY_UP);
        EXPECT_EQ(DrawText(), "b\nc\nd");
        EXPECT_EQ(TakeEvents(), "");
    }
}

TEST_F(ListBox, WheelMovesTheSelectionOneLineOnlyWithTheFocus)
{
    const auto& list = LoadList();
    Wheel(-1);
    EXPECT_EQ(list.m_Cursor, 0);
    Click({5, 13});
    Wheel(-2);
    EXPECT_EQ(list.m_Cursor, 2);
}

TEST_F(ListBox, ClickSelectsTheLineThatIsDrawnThere)
{
    const std::tuple<const char*, int, int> cases[] = {
        {"", 11, 0}, {"", 12, 1}, {"Scales = 0", 12, 2}, {"HasCursor = 0", 12, -1}, {"Font = \"none\"", 30, 0}};
    for (const auto& [keys, y, line] : cases)
    {
        auto& list = LoadList(keys);
        list.SetTopLine(-4);
        Click({5, y});
        EXPECT_EQ(list.m_Cursor, line) << keys;
    }
}

TEST_F(ListBox, RefillingFitsTheScrollBarAndKeepsValuesBesideTheLines)
{
    auto& list = LoadList("ScrollBar = \"Bar\"");
    list.SetTopLine(99);
    EXPECT_EQ(list.m_TopLine, 2);

    list.Clear();
    EXPECT_EQ(list.GetSelectedKey(), "");
    list.AddLine("Number", 7);
    list.AddLine("Object", &Control("Bar"), "key");
    EXPECT_FALSE(Control("Bar").m_bVisible);
    Click({5, 35});
    EXPECT_EQ(list.GetSelectedKey(), "key");
    EXPECT_EQ(list.GetSelectedValue().GetObject<cVellocScrollBar>(), &Control("Bar"));
    EXPECT_EQ(list.GetSelectedValue().GetObject<cVellocListBox>(), nullptr);

    EXPECT_EQ(list.AddLine("number"), 2);
    EXPECT_TRUE(Control("Bar").m_bVisible);
    EXPECT_EQ(list.GetLineValue(list.FindLine("NUMBER")).GetNumber(), 7);
    EXPECT_EQ(DrawText(), "Number\nObject\nnumber");
}

TEST_F(PopupMenu, EveryWayOfClosingReportsItsChoiceOnceAndGivesTheInputBack)
{
    const char* const chosen = "Menu:5 Menu:23 Menu:22 Menu:31 Menu:31";
    const char* const dismissed = "Menu:22 Menu:31 Menu:31";
    const std::tuple<std::function<void()>, int, const char*> cases[] = {
        {[&] {
             Click({110, 112});
         },
         0, chosen},
        {[&] {
             Click({110, 113}, KEY_RIGHT_BUTTON);
         },
         1, chosen},
        {[&] {
             Click({110, 130});
         },
         -1, chosen},
        {[&] {
             Click({200, 113});
         },
         -1, dismissed},
        {[&] { Press(KEY_ESCAPE); }, -1, dismissed},
        {[&] { Menu().Close(), cVelloc::Get()->SetFocus(nullptr); }, 1, "Menu:22 Menu:31"},
        {[&] { Menu().Hide(); }, 1, "Menu:22 Menu:31"},
    };
    for (const auto& [close, choice, events] : cases)
    {
        Menu().Open(100, 100);
        Move({111, 105});
        Move({111, 120});
        TakeEvents();
        close();
        EXPECT_EQ(TakeEvents(), events);
        EXPECT_EQ(std::exchange(m_Choices, {}), std::vector{choice}) << events;
        EXPECT_FALSE(Menu().IsOpen());
        EXPECT_EQ(cVelloc::Get()->m_CaptureControl, nullptr);
        EXPECT_TRUE(cVelloc::Get()->m_HotKeyPass);
    }
}

TEST_F(PopupMenu, HandlerMayHideItOrOpenAnother)
{
    m_Reaction = [] { Menu("Other").Open(0, 0); };
    Click({110, 120});
    EXPECT_TRUE(Menu("Other").IsOpen());
    EXPECT_EQ(cVelloc::Get()->m_CaptureControl, &Menu("Other"));
    EXPECT_FALSE(cVelloc::Get()->m_HotKeyPass);

    m_Reaction = [] { Menu().Hide(); };
    Menu().Open(100, 100);
    Click({110, 105});
    EXPECT_EQ(m_Choices, (std::vector{1, 0}));
    EXPECT_FALSE(Menu().IsOpen());
}

TEST_F(PopupMenu, FitsItsItemsAndStaysOnTheScreen)
{
    Menu().Open(750, 580);
    EXPECT_EQ(DrawText(), "one\ntwo\nnever");
    EXPECT_EQ(Menu().GetMenuRect(), (cVellocRect{700, 564, 100, 36}));

    auto& other = Menu("Other");
    EXPECT_EQ(other.GetMenuRect().width, 11);
    other.AddItem("12345", false, 9);
    other.Open(799, 599);
    NextFrame();
    EXPECT_EQ(other.GetMenuRect(), (cVellocRect{749, 578, 41, 12}));
    EXPECT_EQ(other.GetItemValue(0), 9);
    EXPECT_FALSE(other.SetItemValue(1, 5));
    EXPECT_EQ(other.GetItemText(-1), "");
}

TEST_F(PopupMenu, AnOfferedCountShowsAndOffersOnlyTheFirstItems)
{
    Menu().AddItem("four");
    Menu().SetOfferedCount(2);
    EXPECT_EQ(Menu().GetOfferedCount(), 2);
    EXPECT_EQ(DrawText(), "one\ntwo");
    EXPECT_EQ(Menu().GetMenuRect().height, 24);
    Click({110, 140});
    EXPECT_EQ(std::exchange(m_Choices, {}), std::vector{-1}) << "the fourth item is not there to be chosen";

    // More than there are offers them all, as 0 does.
    for (const int count : {9, 0})
    {
        Menu().SetOfferedCount(count);
        Menu().Open(100, 100);
        EXPECT_EQ(DrawText(), "one\ntwo\nnever\nfour") << count;
        Move({111, 141});
        Click({110, 140});
        EXPECT_EQ(std::exchange(m_Choices, {}), std::vector{3}) << count;
    }
}

// The tip of an open menu says what the choice is for while the pointer rests on the items, and stands below them
// or, where the window has no room below, above them.
TEST_F(PopupMenu, ItsToolTipStandsClearOfItsOpenItems)
{
    using namespace std::chrono_literals;
    Menu().GetToolTip().SetText("Hint");
    const auto tipTop = [this] {
        const std::vector<Testing::cDrawnGlyph> glyphs = DrawGlyphs();
        const auto hint = std::ranges::find(glyphs, 'H', &Testing::cDrawnGlyph::m_Character);
        return hint == glyphs.end() ? -1.0f : hint->m_Position.y;
    };
    for (const float at : {100.0f, 560.0f})
    {
        SCOPED_TRACE(at);
        Menu().Open(100, at);
        const cVellocRect items = Menu().GetMenuRect();
        Move({static_cast<int>(items.x) + 11, static_cast<int>(items.y) + 5});
        Wait(700ms);
        const float top = tipTop();
        ASSERT_GE(top, 0) << "the tip shows";
        const float glyphHeight = 12;
        EXPECT_TRUE(top >= items.y + items.height || top + glyphHeight <= items.y)
            << top << " within " << items.y << " to " << items.y + items.height;
        Press(KEY_ESCAPE);
    }
}

TEST_F(PopupMenu, BackgroundNodeMovesUnderTheCornerAtItsOwnDepth)
{
    const c3dNode& node = Testing::GetNode(*Screen("S").GetModel(), "Turret1");
    const tVec4 before = Screen("S").m_Camera->Project(node.GetWorldPosition());
    Menu().Open(620, 75);
    const tVec4 after = Screen("S").m_Camera->Project(node.GetWorldPosition());
    EXPECT_NEAR(after.x, 620, 0.1);
    EXPECT_NEAR(after.y, 75, 0.1);
    EXPECT_NEAR(1 / after.w, 1 / before.w, 0.1);
}

// A menu opens over texts and over the choice that it is to replace: neither may show through its panel.
TEST_F(MenuPanel, IsOpaqueAndReachesFiveUnitsBeyondItsItems)
{
    Load(R"([S] { [Menu] { type = "PopupMenu" TwoDArea = 0, 0, 300, 300 DrawBackground = 1 Text = "one" } })");
    Control<cVellocPopupMenu>("Menu").Open(200, 200);

    EXPECT_EQ(DrawFirstQuad(), (cVellocRect{195, 195, 110, 22}));
    const auto corners = Draws().at(0).Vertices<cScreenVertex>();
    ASSERT_FALSE(corners.empty());
    for (const cScreenVertex& corner : corners)
        EXPECT_EQ(corner.color, argb(255, 16, 32, 64));
}
