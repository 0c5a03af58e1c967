#include "game/DebugOverlay.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Api/BackBuffer.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Platform/Window/WindowEvent.h"
#include "COMMON/Sound/SoundEngine.h"
#include "COMMON/System/Profiler.h"
#include "COMMON/Velloc/KeyStates.h"
#include "game/Application.h"
#include "game/Entities/Empire/Empire.h"
#include "game/GUI/MessageScreen.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/Save/DesyncState.h"
#include "game/GameLogic/Save/SyncChecker.h"
#include "game/GameLogic/ViewModes.h"
#include "game/GameLogic/World.h"
#include "game/Script/Script.h"
#include "game/Settings/DebugSwitches.h"
#include "game/Settings/Options.h"
#include "tests/COMMON/Platform/Gpu/Support/Picture.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/StarterContent.h"
#include "tests/game/Support/ApplicationStart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>

using namespace std::chrono_literals;
using enum cWindowEvent::eKind;

namespace
{
constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;

/// The next frame as the application draws it, also left as <name>.png among the build's pictures.
cPicture DrawFrame(const std::string& name)
{
    cApplication& application = cApplication::Get();
    application.DrawFrame();
    cPicture picture{WIDTH, HEIGHT, cGfxApi::GetBackBuffer()};
    application.EndRender();
    picture.Save(name);
    return picture;
}

/// The keys that the test holds down, which the game asks after as it would ask the keyboard.
std::set<int> HeldKeys;

/// Holds the keys down for a frame, which the hot keys hear as the frame dispatches its input, and lets them go.
void PressKeys(std::initializer_list<int> keys)
{
    cApplication& application = cApplication::Get();
    for (const int key : keys)
    {
        HeldKeys.insert(key);
        application.MainWndProc({KeyDown, key});
    }
    application.RenderFrame();
    application.EndRender();
    for (const int key : keys)
    {
        HeldKeys.erase(key);
        application.MainWndProc({KeyUp, key});
    }
    // The frame in which they go up still counts them as down; the one after has none.
    for (int frame = 0; frame < 2; ++frame)
    {
        application.RenderFrame();
        application.EndRender();
    }
}

/// Where two pictures differ, and how many of those pixels are white in the second.
struct sDifference
{
    int m_Left = WIDTH, m_Top = HEIGHT, m_Right = -1, m_Bottom = -1;
    int m_White = 0;
};

sDifference Difference(const cPicture& before, const cPicture& after)
{
    sDifference difference;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
        {
            const argb pixel = after.At(x, y);
            if (pixel == before.At(x, y))
                continue;
            difference.m_Left = std::min(difference.m_Left, x);
            difference.m_Top = std::min(difference.m_Top, y);
            difference.m_Right = std::max(difference.m_Right, x);
            difference.m_Bottom = std::max(difference.m_Bottom, y);
            difference.m_White += pixel.Red() > 240 && pixel.Green() > 240 && pixel.Blue() > 240;
        }
    return difference;
}

/// The pixels that are opaque yellow in one frame and were not in the other.
int NewYellowPixels(const cPicture& before, const cPicture& after)
{
    const auto yellow = [](argb pixel) { return pixel.Red() > 200 && pixel.Green() > 200 && pixel.Blue() < 60; };
    int count = 0;
    for (size_t i = 0; i < after.m_Pixels.size(); ++i)
        count += yellow(after.m_Pixels[i]) && !yellow(before.m_Pixels[i]);
    return count;
}
} // namespace

TEST(DebugOverlay, TheFrameIsTimedAlsoWhileProfilingIsOff)
{
    Testing::UseStarterContent();
    Testing::StartApplicationWithLevel("game_inf/Levels/Episode1 Earth1/level.inf");
    ASSERT_FALSE(cProfiler::IsEnabled());
    cApplication::Get().RenderFrame();
    cApplication::Get().EndRender();

    // The report shows the frame's share from its first second after it is turned on: these have counted all along.
    for (const char* name : {"Render_Full", "RenderOther", "Start_EndRender"})
    {
        const cProfileSample* sample = cProfiler::Get().FindSample(name);
        ASSERT_NE(sample, nullptr) << name;
        EXPECT_GT(sample->m_Calls, 0) << name;
        EXPECT_GT(sample->m_Total, 0) << name;
        EXPECT_FALSE(sample->m_Running) << name;
    }
}

// This machine's state and another's part: from the comparison on, each frame tells it, until the next own state.
TEST(DebugOverlay, EveryFrameAfterTheMachinesPartSaysSoAtItsPlace)
{
    Testing::UseStarterContent();
    std::string settings = Testing::ReadFile("game_inf/mplayer.inf");
    settings.replace(settings.find("DESYNCCHECK = 0"), 15, "DESYNCCHECK = 1");
    Testing::WriteFile("game_inf/mplayer.inf", settings);
    cOptions::Get().ResolutionX = WIDTH;
    cOptions::Get().ResolutionY = HEIGHT;
    cOptions::Get().Save(false);
    Testing::StartApplicationWithLevel("game_inf/Levels/Episode1 Earth1/level.inf");
    cSyncChecker& checker = cSyncChecker::Get();
    ASSERT_TRUE(checker.IsEnabled());
    checker.SyncCB(0);
    ASSERT_EQ(checker.ShowDesync(), "");
    const cPicture agreeing = DrawFrame("DesyncNone");

    // The other machine's empire earned more; this one's is left as it was, so that only the text tells.
    cEmpire& own = *cWorld::Get().GetOwnEmpire();
    own.m_Money += 100;
    const cGameSection other(0, cDesyncState::Build());
    own.m_Money -= 100;
    checker.AddGameInfo(&other, 1);
    for (int frame = 0; frame < 3; ++frame)
    {
        SCOPED_TRACE(frame);
        const sDifference text = Difference(agreeing, DrawFrame("DesyncShown"));
        EXPECT_NEAR(text.m_Left, 230, 4);
        EXPECT_NEAR(text.m_Top, 400, 6);
        EXPECT_LT(text.m_Right, 400) << "one short line";
        EXPECT_LT(text.m_Bottom, 430);
        EXPECT_GT(text.m_White, 40);
    }

    checker.SyncCB(64);
    EXPECT_EQ(Difference(agreeing, DrawFrame("DesyncCleared")).m_Right, -1);
    cGame::Get().CloseWorld();
}

TEST(DebugOverlay, TheSoundPageShowsTheMusicAndThenTheSoundsBelowTheFrameLine)
{
    Testing::UseStarterContent();
    cOptions::Get().ResolutionX = WIDTH;
    cOptions::Get().ResolutionY = HEIGHT;
    cOptions::Get().Save(false);
    Testing::StartApplicationWithLevel("game_inf/Levels/Episode1 Earth1/level.inf");
    // The music's lines are left out where the program plays no sound.
    cSoundEngine::Get().SoundOff = false;

    DebugDisplayMode = 0;
    const cPicture without = DrawFrame("DebugPageNone");
    DebugDisplayMode = 1;
    const cPicture with = DrawFrame("DebugPageSound");
    DebugDisplayMode = 0;
    cSoundEngine::Get().SoundOff = true;

    // Below the frame's own line, at (8, 8): where the two pictures differ, by rows.
    constexpr int BELOW_FRAME_LINE = 30;
    int left = WIDTH, top = HEIGHT, bottom = 0;
    for (int y = BELOW_FRAME_LINE; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            if (with.At(x, y) != without.At(x, y))
            {
                left = std::min(left, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_NEAR(left, 90, 4) << "both texts begin at x = 90";
    EXPECT_NEAR(top, 35, 4) << "the music's first line";
    EXPECT_GT(bottom, 110) << "the sounds' lines";
}

TEST(DebugOverlay, TheScriptViewIsDrawnOverTheFrameAndItsKeysPageThroughIt)
{
    Testing::UseStarterContent();
    cManualClock clock;
    cOptions::Get().ResolutionX = WIDTH;
    cOptions::Get().ResolutionY = HEIGHT;
    cOptions::Get().Save(false);
    Testing::StartApplicationWithLevel("game_inf/Levels/Episode1 Earth1/level.inf");
    SetPhysicalKeyQuery([](int key) { return HeldKeys.contains(key); });
    ASSERT_TRUE(cWorld::GetIfExists() && cWorld::Get().GetMainScript());
    // The mission's script walks its first seconds, which set its variables and timers, and the player reads through
    // its opening.
    for (int second = 0; second < 60; ++second)
    {
        clock.Advance(1s);
        AnimTimerServer().Refresh();
        GameTimerServer().Refresh();
        if (cMessageScreen::Get().IsOpen())
            cMessageScreen::Get().Close();
    }

    const cPicture off = DrawFrame("ScriptViewOff");
    PressKeys({KEY_CONTROL, KEY_ALT, 'S'});
    ASSERT_EQ(ScriptDebugIndex, 1);
    const cPicture first = DrawFrame("ScriptViewPage1");
    EXPECT_GT(NewYellowPixels(off, first), 2000) << "37 lines of text";
    const CScript& script = *cWorld::Get().GetMainScript();
    ASSERT_GT(script.m_ViewLimit, 1) << "the mission's script takes pages";

    // The view leaves the printer's font, colour and alignment as it found them, for what is drawn after it.
    cApplication::Get().DrawFrame();
    cText& printer = cText::Get();
    printer.SelectFont("job");
    printer.m_Color = argb(255, 40, 200, 90);
    printer.m_Alignment = ALIGN_CENTER;
    const cTextStyle style = printer;
    DrawScriptView();
    EXPECT_EQ(static_cast<const cTextStyle&>(printer), style);
    cApplication::Get().EndRender();

    PressKeys({KEY_CONTROL, KEY_ALT, 'S'});
    EXPECT_EQ(ScriptDebugIndex, 2);
    const cPicture second = DrawFrame("ScriptViewPage2");
    EXPECT_GT(NewYellowPixels(first, second), 1000) << "another page";

    PressKeys({KEY_CONTROL, KEY_ALT, KEY_SHIFT, 'S'});
    EXPECT_EQ(ScriptDebugIndex, 1);
    EXPECT_EQ(NewYellowPixels(first, DrawFrame("ScriptViewPage1Again")), 0);

    // The last page's next key closes the view, and ends single stepping.
    PressKeys({KEY_CONTROL, KEY_ALT, KEY_SLASH});
    ASSERT_EQ(ScriptStepLimit, 1);
    for (int page = 1; page <= script.m_ViewLimit && ScriptDebugIndex != 0; ++page)
        PressKeys({KEY_CONTROL, KEY_ALT, 'S'});
    EXPECT_EQ(ScriptDebugIndex, 0);
    EXPECT_EQ(ScriptStepLimit, 0);
    EXPECT_EQ(NewYellowPixels(off, DrawFrame("ScriptViewClosed")), 0);

    // Over the solar-system editor, whose keys cannot page or close it, the view waits on its page.
    PressKeys({KEY_CONTROL, KEY_ALT, 'S'});
    ASSERT_EQ(ScriptDebugIndex, 1);
    PressKeys({KEY_CONTROL, KEY_ALT, 'E'});
    ASSERT_TRUE(ViewModes().m_EditorShown);
    const cPicture editorWithView = DrawFrame("ScriptViewUnderEditor");
    ScriptDebugIndex = 0;
    const cPicture editorAlone = DrawFrame("ScriptViewEditorAlone");
    ScriptDebugIndex = 1;
    EXPECT_EQ(NewYellowPixels(editorAlone, editorWithView), 0);
    PressKeys({KEY_CONTROL, KEY_ALT, 'E'});
    ASSERT_FALSE(ViewModes().m_EditorShown);
    ASSERT_EQ(ScriptDebugIndex, 1);

    cGame::Get().CloseWorld();
}
