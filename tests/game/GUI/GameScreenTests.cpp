#include "COMMON/Datatypes/Exception.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "game/GUI/GameScreen.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"

#include <gmock/gmock.h>

namespace
{
constexpr const char* MENU = R"(
    [Menu]
    {
        [Ok] { type = "Button" TwoDArea = 10, 10, 80, 20 }
        shortcut = "Help", 112
        shortcut = "Arrow", 113
    })";

class cMenuScreen : public cGameScreen
{
public:
    explicit cMenuScreen(const CString& name = "Menu") : cGameScreen(name) {}

    void BindAll()
    {
        BindScreen<&cMenuScreen::OnShown>(EventActivate);
        BindControl<&cMenuScreen::OnFirst>("Ok", EventButtonReleased);
        BindControl<&cMenuScreen::OnSecond>("Ok", EventButtonReleased);
        BindHotKey<&cMenuScreen::OnRow>("Help", EventKeyPressed, 7);
        BindHotKey<&cMenuScreen::OnPressed>("Arrow", EventKeyPressed);
        BindHotKey<&cMenuScreen::OnReleased>("Arrow", EventKeyReleased);
        BindHotKey<&cMenuScreen::OnPressed>("NoSuchKey", EventKeyPressed);
    }

    void OnShown() { m_Log += "shown "; }
    void OnFirst() { m_Log += "first "; }
    void OnSecond() { m_Log += "second "; }
    void OnRow(int row) { m_Log += CStringFormat("row%d ", row); }
    void OnPressed() { m_Log += "pressed "; }
    void OnReleased() { m_Log += "released "; }
    uint32_t OnTick()
    {
        m_Log += "tick ";
        return TIMER_KEEP;
    }

    CString m_Log;
};

class GameScreen : public cVellocTest
{
protected:
    GameScreen() { ClearMissingInterfaceParts(); }
};
} // namespace

TEST_F(GameScreen, BindsByNameAndReplacesOnlyHandlersOfTheSameIdentifier)
{
    Load(MENU);
    Screen("Menu").Deactivate();
    cMenuScreen screen;
    ASSERT_EQ(screen.m_Screen, &Screen("Menu"));
    screen.BindAll();

    Screen("Menu").Activate();
    NextFrame();
    Click("Ok");
    Press(112);
    Down(113);
    NextFrame();
    Up(113);
    NextFrame();

    EXPECT_EQ(screen.m_Log.Trim().Str(), "shown second row7 pressed released");
    EXPECT_TRUE(GetMissingInterfaceParts().empty());
}

TEST_F(GameScreen, MissingScreensAndControlsMakeOneErrorThatNamesThemAll)
{
    Load(MENU);
    cMenuScreen present;
    present.BindAll();
    EXPECT_NO_THROW(CheckInterfaceComplete());

    cMenuScreen absent("Options");
    absent.BindAll();
    EXPECT_EQ(absent.m_Screen, nullptr);

    struct cLacking : cMenuScreen
    {
        cLacking() { BindControl<&cMenuScreen::OnFirst>("Cancel", EventButtonReleased); }
    } lacking;

    try
    {
        CheckInterfaceComplete();
        FAIL() << "no error";
    }
    catch (const cException& error)
    {
        EXPECT_THAT(error.what(), testing::HasSubstr("screen Options, Menu/Cancel."));
    }
}

TEST_F(GameScreen, EveryScreenTheGameNeedsIsRequiredEvenBeforeAGameScreenDrivesIt)
{
    Load(MENU);
    RequireGameScreens();
    const std::vector<CString>& missing = GetMissingInterfaceParts();
    EXPECT_EQ(missing.size(), 23u) << "the description holds only Menu";
    EXPECT_THAT(missing, testing::Contains(CString("screen Credits")));
    EXPECT_THAT(missing, testing::Contains(CString("screen Floating")));
}

TEST_F(GameScreen, DestroyedScreenHearsNoMoreFromTheRealTimeServer)
{
    Load(MENU);
    auto screen = std::make_unique<cMenuScreen>();
    AnimTimerServer().Add(MakeCallback<&cMenuScreen::OnTick>(screen.get()), CHANNEL_ANIM_30HZ);
    Wait(std::chrono::milliseconds(100));
    EXPECT_THAT(screen->m_Log.Str(), testing::HasSubstr("tick"));

    screen.reset();
    EXPECT_NO_FATAL_FAILURE(Wait(std::chrono::milliseconds(100)));
}
