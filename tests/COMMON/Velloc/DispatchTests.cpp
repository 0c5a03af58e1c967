#include "tests/COMMON/Velloc/Support/VellocTest.h"

#include "COMMON/Overlay/MouseState.h"

#include <gmock/gmock.h>

#include <deque>

namespace
{
/// Is an event handler.
struct cAction : cRoot
{
    explicit cAction(std::function<void()> action) : m_Action(std::move(action)) {}

    std::unique_ptr<cEvent> On(int id) { return cEvent::Make<&cAction::Run>(id, this); }
    void Run() { m_Action(); }

    std::function<void()> m_Action;
};

class Dispatch : public cVellocTest
{
protected:
    void WatchHotKey(const CString& screen, const CString& name)
    {
        for (const int id : {EventKeyPressed, EventKeyHeld, EventKeyReleased})
        {
            const CString entry = CStringFormat("%s:%d ", name, id);
            Screen(screen).SetHotKeyHandler(name, m_Actions.emplace_back([=, this] { m_HotKeys += entry; }).On(id));
        }
    }

    std::string TakeHotKeys() { return std::exchange(m_HotKeys, {}).Trim().Str(); }

    std::deque<cAction> m_Actions;
    CString m_HotKeys;
    cVelloc& m_Velloc = Load(R"(
        [Low]
        {
            shortcut = "LowReload", 17, 82
            shortcut = "Help", 112
            Shortcut = "Misspelt", 113
            [A] { type = "Button" TwoDArea = 0, 0, 100, 100 }
            [B] { type = "Button" TwoDArea = 100, 0, 100, 100 CapturesMouse = 0 }
            [Edit] { type = "EditField" TwoDArea = 0, 200, 100, 20 }
        }
        [Top]
        {
            shortcut = "TopReload", 82, 17
            [C] { type = "Button" TwoDArea = 150, 0, 100, 40 }
        })");
};
} // namespace

TEST_F(Dispatch, ControlHearsOfTheMouseBeforeItsScreen)
{
    Watch("A");
    WatchScreen("Low", {2, 4, 5, 6, 9, 15, 16});

    Move({10, 10});
    EXPECT_EQ(TakeEvents(), "A:0 A:2");
    Move({11, 10});
    EXPECT_EQ(TakeEvents(), "A:2 Low:2");
    Down(KEY_RIGHT_BUTTON);
    EXPECT_EQ(TakeEvents(), "A:5 A:15 Low:5 Low:15 A:4 A:9 Low:4 Low:9");

    OnKeyUp(KEY_RIGHT_BUTTON);
    NextFrame();
    EXPECT_EQ(TakeEvents(), "A:4 A:9 Low:4 Low:9");
    NextFrame();
    EXPECT_EQ(TakeEvents(), "A:6 A:16 Low:6 Low:16");

    Press({KEY_MIDDLE_BUTTON, KEY_LEFT_BUTTON});
    EXPECT_THAT(TakeEvents(), testing::ContainsRegex("A:11.*A:8.*A:13.*A:10.*A:12.*A:14"));
}

TEST_F(Dispatch, OnlyAControlThatCapturesTheMouseKeepsADrag)
{
    for (const char* name : {"A", "B"})
        Watch(name, {EventMouseEnter, EventMouseLeave, EventButtonPressed, EventButtonReleased});

    Drag({50, 50}, {120, 50});
    EXPECT_EQ(TakeEvents(), "A:0 A:5 A:1 B:0 A:6");
    Drag({120, 50}, {50, 50});
    EXPECT_EQ(TakeEvents(), "B:5 B:1 A:0 A:6");
}

TEST_F(Dispatch, ClickThatComesWithThePointerInOneFrameIsAClickOnWhatIsUnderIt)
{
    for (const char* name : {"A", "B"})
        Watch(name, {EventMouseEnter, EventMouseLeave, EventButtonPressed, EventButtonReleased});
    const std::function<void()> clicks[] = {[&] { Click("B"); },
                                            [&] {
                                                const tVec2<int> point = CenterOf("B");
                                                MouseState().SetVirtualPosition(point.x, point.y);
                                                Press(KEY_LEFT_BUTTON);
                                            }};
    for (const auto& click : clicks)
    {
        Move("A");
        TakeEvents();
        click();
        EXPECT_EQ(TakeEvents(), "A:1 B:0 B:5 B:6") << "A, which captures the mouse, was under it before";
    }
}

TEST_F(Dispatch, PressThatComesWithTheEndOfADragGoesToWhatIsUnderThePointer)
{
    for (const char* name : {"A", "B"})
        Watch(name, {EventLeftPressed, EventLeftReleased, EventRightPressed, EventRightReleased});
    const std::function<void()> presses[] = {[&] { Press(KEY_LEFT_BUTTON); },
                                             [&] {
                                                 Down(KEY_LEFT_BUTTON);
                                                 Up(KEY_LEFT_BUTTON);
                                             }};
    const char* expected[] = {"A:15 B:11 B:12 A:16", "A:15 B:11 A:16 B:12"};
    for (size_t i = 0; i < std::size(presses); ++i)
    {
        Move({20, 50});
        Down(KEY_RIGHT_BUTTON);
        Move({60, 50});
        // The right button goes up, the pointer reaches B and the left button goes down, all within one frame.
        OnKeyUp(KEY_RIGHT_BUTTON);
        const tVec2<int> point = CenterOf("B");
        MouseState().SetVirtualPosition(point.x, point.y);
        presses[i]();
        NextFrame();
        EXPECT_EQ(TakeEvents(), expected[i]) << "A, which kept the mouse for the drag, hears only its release";
    }
}

TEST_F(Dispatch, CaptureControlTakesClicksAnywhere)
{
    Watch("A", {EventButtonPressed, EventButtonReleased});
    Watch("C");
    m_Velloc.m_CaptureControl = &Control("A");
    Click("C");
    Click({500, 500});
    EXPECT_EQ(TakeEvents(), "A:5 A:6 A:5 A:6");
}

TEST_F(Dispatch, TopmostScreenThatIsActiveAndUnlockedIsUnderTheMouse)
{
    Move({160, 10});
    EXPECT_EQ(m_Velloc.GetMouseOverControl(), &Control("C"));
    Screen("Top").m_InputLock = true;
    NextFrame();
    EXPECT_EQ(m_Velloc.GetMouseOverControl(), &Control("B"));
    Screen("Low").Deactivate();
    NextFrame();
    EXPECT_EQ(m_Velloc.GetMouseOverControl(), nullptr);
}

TEST_F(Dispatch, WheelGoesToTheScreenUnderTheMouseOrElseTheTopmostThatWantsIt)
{
    std::vector<int> deltas;
    cAction note([&] { deltas.push_back(m_Velloc.GetWheelDelta()); });
    Screen("Low").SetEvent(note.On(EventMouseWheel));

    Wheel(2);
    Move("C");
    Wheel(5);
    Move("A");
    Wheel(-1);
    NextFrame();
    EXPECT_THAT(deltas, testing::ElementsAre(240, -120));
}

TEST_F(Dispatch, FocusFollowsClicksAndIsLostWithItsControlOrScreen)
{
    const std::function<void()> waysToLoseIt[] = {[&] { Click("A"); },
                                                  [&] {
                                                      Click({500, 500});
                                                  },
                                                  [&] { Control("Edit").Hide(); }, [&] { Screen("Low").Deactivate(); }};
    Watch("Edit", {EventFocusGained, EventFocusLost});
    for (const auto& lose : waysToLoseIt)
    {
        Control("Edit").Show();
        Click({5, 205});
        Click({6, 205});
        EXPECT_EQ(m_Velloc.GetFocus(), &Control("Edit"));
        lose();
        EXPECT_EQ(m_Velloc.GetFocus(), nullptr);
        EXPECT_EQ(TakeEvents(), "Edit:30 Edit:31");
    }
}

TEST_F(Dispatch, KeysGoToTheFocusAndThenToTheScreenUnderTheMouse)
{
    Move("C");
    WatchScreen("Top", {EventKeyHeld, EventKeyReleased, EventKeyPressed});
    Watch("Edit", {EventKeyPressed});
    Down('X');
    EXPECT_EQ(TakeEvents(), "Top:20") << "only the tick of the hot-key pass";

    m_Velloc.SetFocus(&Control("Edit"));
    NextFrame();
    Down('X');
    Up('X');
    EXPECT_EQ(TakeEvents(), "Top:18 Edit:20 Top:20 Top:19");
    Press('Y');
    EXPECT_EQ(TakeEvents(), "Edit:20 Top:20 Top:19");
    Type("a\r\xE9");
    EXPECT_EQ(TakeEvents(), "Edit:20 Edit:20");
}

TEST_F(Dispatch, AFocusedFieldOnALockedScreenTakesNoKeyAndLeavesTheHotKeysToTheScreenAbove)
{
    WatchHotKey("Top", "TopReload");
    Watch("Edit", {EventKeyPressed});
    m_Velloc.SetFocus(&Control("Edit"));
    Screen("Low").m_InputLock = true;
    Press({'R', KEY_CONTROL});
    Type("r");
    EXPECT_EQ(TakeHotKeys(), "TopReload:20 TopReload:18 TopReload:19");
    EXPECT_EQ(TakeEvents(), "") << "the field heard nothing";
    EXPECT_EQ(m_Velloc.GetFocus(), &Control("Edit")) << "and has its focus back once the lock goes";

    Screen("Low").m_InputLock = false;
    Press('X');
    EXPECT_EQ(TakeEvents(), "Edit:20");
    EXPECT_EQ(TakeHotKeys(), "");
}

TEST_F(Dispatch, HandlerThatClearsTheKeysEndsTheirDelivery)
{
    Move("C");
    m_Velloc.SetFocus(&Control("Edit"));
    cAction clear(ClearKeyStates);
    Control("Edit").SetEvent(clear.On(EventKeyPressed));
    Watch("Edit", {EventKeyPressed});
    WatchScreen("Top", {EventKeyReleased});

    OnChar('a');
    Press({'A', 'B', 'C'});
    EXPECT_EQ(TakeEvents(), "Edit:20");
    Type("abc");
    EXPECT_EQ(TakeEvents(), "Edit:20");
}

TEST_F(Dispatch, HotKeyNeedsExactlyItsKeys)
{
    WatchHotKey("Low", "Help");
    WatchHotKey("Low", "Misspelt");
    Down(KEY_F1);
    Down(KEY_F1);
    EXPECT_EQ(TakeHotKeys(), "Help:20 Help:18 Help:18");
    Down(KEY_LEFT_BUTTON);
    EXPECT_EQ(TakeHotKeys(), "Help:19");

    ClearKeyStates();
    Press({KEY_SHIFT, KEY_F1});
    Press(KEY_F1 + 1);
    m_Velloc.SetFocus(&Control("Edit"));
    Press(KEY_F1);
    EXPECT_EQ(TakeHotKeys(), "");
}

TEST_F(Dispatch, EveryPressWithinAFrameIsAPressOfTheHotKeyAndARepeatIsNone)
{
    WatchHotKey("Low", "Help");
    for (int press = 0; press < 3; ++press)
    {
        OnKeyDown(KEY_F1);
        OnKeyUp(KEY_F1);
    }
    NextFrame(2);
    EXPECT_EQ(TakeHotKeys(), "Help:20 Help:19 Help:20 Help:19 Help:20 Help:18 Help:19");

    Down(KEY_F1);
    OnKeyDown(KEY_F1);
    OnKeyDown(KEY_F1);
    NextFrame();
    EXPECT_EQ(TakeHotKeys(), "Help:20 Help:18 Help:18");
    OnKeyUp(KEY_F1);
    OnKeyDown(KEY_F1);
    NextFrame(2);
    EXPECT_EQ(TakeHotKeys(), "Help:19 Help:20 Help:18 Help:18") << "let go and pressed again, and held on";
    Up(KEY_F1);
    EXPECT_EQ(TakeHotKeys(), "Help:18 Help:19");
}

TEST_F(Dispatch, KeyLeftOverFromALongerCombinationIsNoPressOfItsOwn)
{
    WatchHotKey("Low", "Help");
    WatchHotKey("Top", "TopReload");
    Down(KEY_CONTROL);
    Down('R');
    EXPECT_EQ(TakeHotKeys(), "TopReload:20 TopReload:18");
    Up(KEY_CONTROL);
    EXPECT_EQ(TakeHotKeys(), "TopReload:18 TopReload:19");
    Up('R');

    Down(KEY_SHIFT);
    Down(KEY_F1);
    Up(KEY_SHIFT);
    EXPECT_EQ(TakeHotKeys(), "");
    Up(KEY_F1);
    Down(KEY_F1);
    EXPECT_EQ(TakeHotKeys(), "Help:20 Help:18");
}

TEST_F(Dispatch, CombinationServesOnlyTheTopmostScreenThatCanTakeIt)
{
    WatchHotKey("Low", "LowReload");
    WatchHotKey("Top", "TopReload");
    const auto reload = [&] {
        Press({KEY_CONTROL, 'R'});
        return TakeHotKeys();
    };

    Screen("Top").m_HotKeys.Disable("TopReload");
    EXPECT_EQ(reload(), "LowReload:20 LowReload:18 LowReload:19");
    Screen("Top").m_HotKeys.Enable("TopReload");
    EXPECT_EQ(reload(), "TopReload:20 TopReload:18 TopReload:19");
    Screen("Top").m_InputLock = true;
    EXPECT_EQ(reload(), "LowReload:20 LowReload:18 LowReload:19");
}
