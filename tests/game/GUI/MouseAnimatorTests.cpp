#include "COMMON/Datatypes/Exception.h"
#include "COMMON/GameEngine/TimerChannels.h"
#include "COMMON/GameEngine/TimerKinds.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Overlay/Mouse.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Platform/Window/KeyCodes.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/System/File.h"
#include "COMMON/Velloc/KeyStates.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/GUI/Recorders/MouseAnimator.h"
#include "game/GUI/Start/CameraAnimator.h"
#include "tests/game/GUI/Support/StarmapStage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Testing;
using namespace std::chrono_literals;

namespace
{
/// What the input layer and the camera hold after a step of the replay, to be compared with the recorded frame.
struct sHeard
{
    tVec2<int> m_Pixel;
    cMouseButtons m_Buttons;
    std::vector<cInputEvent> m_Events;
    tVec3<float> m_Eye;
};

class InputRecorder : public ::testing::Test, protected cStarmapStage
{
protected:
    InputRecorder() : cStarmapStage("[GameViewport] { } [Starmap] { }") {}
    ~InputRecorder() override { cMouseAnimator::Destroy(); }

    /// One step of play as the window would give it: the cursor, the buttons and the keys, then 10 ms.
    void Act(tVec2<int> pixel, cMouseButtons buttons, std::vector<cInputEvent> events, tVec3<float> eye)
    {
        MouseState().SetPixel(pixel.x, pixel.y);
        MouseState().m_Pending = buttons;
        for (const cInputEvent& event : events)
            m_Recorder.RecordInput(event.m_Code, event.m_Kind);
        PlaceCamera(Camera(), eye, {0, 0, 0});
        m_Recorder.RecordStep(0);
    }

    /// Replays a file step by step and notes what each step gave the game.
    std::vector<sHeard> Replay(const CString& fileName)
    {
        m_Recorder.Play(fileName, false);
        AnimTimerServer().Remove(MakeCallback<&cMouseAnimator::PlayStep>(&m_Recorder), CHANNEL_ANIM_100HZ);
        std::vector<sHeard> heard;
        ClearKeyStates();
        while (m_Recorder.PlayStep(0) == TIMER_KEEP)
        {
            sHeard& step = heard.emplace_back();
            step.m_Pixel = MouseState().GetPixel();
            // The buttons reach the game in the step itself, as they did in the recording's.
            step.m_Buttons = MouseState().m_Held;
            for (const cKeyState& key : GetKeyStates())
                if (key.m_Code == KEY_LEFT_BUTTON || key.m_Code == KEY_RIGHT_BUTTON || key.m_Code == KEY_MIDDLE_BUTTON)
                    continue;
                else if (key.m_WentDown)
                    step.m_Events.push_back({key.m_Code, cInputEvent::KEY_DOWN});
                else if (key.m_WentUp)
                    step.m_Events.push_back({key.m_Code, cInputEvent::KEY_UP});
            for (char character : GetTypedCharacters().View())
                step.m_Events.push_back({static_cast<uint8_t>(character), cInputEvent::CHARACTER});
            step.m_Eye = Camera().GetSceneCamera().m_Eye;
            UpdateKeyStates();
            ClearKeyStates();
        }
        return heard;
    }

    cMouseAnimator& m_Recorder = cMouseAnimator::Get();
};

TEST_F(InputRecorder, AReplayGivesTheGameTheRecordedCursorButtonsKeysAndCamera)
{
    m_Recorder.StartRecording("take.mou");
    // The release of the key that confirmed the start comes first and is not kept.
    m_Recorder.RecordInput(13, cInputEvent::KEY_UP);
    Act({10, 20}, {}, {}, {100, 0, 0});
    Act({30, 40}, {true, false, false}, {{'A', cInputEvent::KEY_DOWN}, {'a', cInputEvent::CHARACTER}}, {200, 0, 0});
    Act({50, 60}, {false, true, true}, {{'A', cInputEvent::KEY_UP}}, {300, 0, 0});
    m_Recorder.StopRecording();
    EXPECT_FALSE(m_Recorder.m_Recording);
    ASSERT_EQ(m_Recorder.m_Frames.size(), 3u);
    EXPECT_EQ(GetFileSize("take.mou"), 3 * 47 + 3 * 8);

    PlaceCamera(Camera(), {0, 0, 0}, {0, 0, 0});
    const std::vector<sHeard> heard = Replay("take.mou");
    ASSERT_EQ(heard.size(), 3u);
    for (size_t step = 0; step < heard.size(); ++step)
    {
        const cInputFrame& frame = m_Recorder.m_Frames[step];
        EXPECT_EQ(heard[step].m_Pixel, (tVec2<int>{frame.m_MouseX, frame.m_MouseY})) << step;
        EXPECT_EQ(heard[step].m_Buttons.m_Left, frame.m_LeftButton != 0) << step;
        EXPECT_EQ(heard[step].m_Buttons.m_Right, frame.m_RightButton != 0) << step;
        EXPECT_EQ(heard[step].m_Buttons.m_Middle, frame.m_MiddleButton != 0) << step;
        EXPECT_EQ(heard[step].m_Events, frame.m_Events) << step;
        EXPECT_EQ(heard[step].m_Eye.x, frame.m_Eye.x) << step;
    }
    EXPECT_EQ(heard[1].m_Pixel, (tVec2<int>{30, 40}));
    EXPECT_EQ(heard[1].m_Events.size(), 2u);
    EXPECT_THAT(heard[0].m_Events, testing::IsEmpty());
    EXPECT_EQ(heard[2].m_Eye.x, 300);
    EXPECT_FALSE(m_Recorder.m_Playing);
    EXPECT_TRUE(Camera().m_RefreshEnabled) << "the camera steers itself again after the last frame";
}

TEST_F(InputRecorder, StepsEveryTenMillisecondsOfRealTimeAndWritesAnEmptyFileBeforeTheFirst)
{
    m_Recorder.StartRecording("none.mou");
    m_Recorder.StopRecording();
    EXPECT_TRUE(FileExists("none.mou"));
    EXPECT_EQ(GetFileSize("none.mou"), 0);
    m_Recorder.Play("none.mou", false);
    NextFrame();
    EXPECT_FALSE(m_Recorder.m_Playing) << "a recording of no frame ends at its first step";

    m_Recorder.StartRecording("timed.mou");
    m_Recorder.StartRecording("timed.mou");
    Wait(200ms);
    m_Recorder.StopRecording();
    EXPECT_EQ(m_Recorder.m_Frames.size(), 20u) << "one frame a 10 ms, even when started twice";
}

TEST_F(InputRecorder, AFilmedReplayHidesTheCursorAndWritesEveryFourthFrame)
{
    m_Recorder.StartRecording("film.mou");
    for (int step = 0; step < 8; ++step)
        Act({step, step}, {}, {}, {0, 0, 0});
    m_Recorder.StopRecording();
    for (const char* picture : {"Movie0001.tga", "Movie0002.tga"})
        std::filesystem::remove(picture);

    m_Recorder.m_ShowCursor = false;
    m_Recorder.Play("film.mou", true);
    EXPECT_TRUE(cMouse::Get().IsHidden());
    EXPECT_EQ(TimerMaxStep(), 10);
    while (m_Recorder.m_Playing)
        m_Recorder.PlayStep(0);
    EXPECT_TRUE(std::filesystem::exists("Movie0001.tga"));
    EXPECT_TRUE(std::filesystem::exists("Movie0002.tga"));
    EXPECT_FALSE(cMouse::Get().IsHidden());
    EXPECT_EQ(TimerMaxStep(), TIMER_DEFAULT_MAX_STEP);
}

TEST_F(InputRecorder, ADamagedFileIsRefusedByNameAndPlaysNothing)
{
    cInputFrame frame;
    frame.m_Events = {{'X', cInputEvent::KEY_DOWN}};
    const cByteBuffer whole = WriteInputFrames(std::span(&frame, 1));
    cByteBuffer cutShort(whole.begin(), whole.end() - 3);
    cByteBuffer tooManyEvents = whole;
    tooManyEvents[43] = std::byte{0x40};
    cByteBuffer negativeCount = whole;
    negativeCount[46] = std::byte{0xFF};

    for (const cByteBuffer* damaged : {&cutShort, &tooManyEvents, &negativeCount})
    {
        cFile::SaveWhole("damaged.mou", *damaged);
        try
        {
            m_Recorder.Play("damaged.mou", false);
            ADD_FAILURE() << "a damaged recording was played";
        }
        catch (const std::exception& error)
        {
            EXPECT_THAT(error.what(), testing::HasSubstr("damaged.mou"));
        }
        EXPECT_FALSE(m_Recorder.m_Playing);
    }
    EXPECT_THROW(m_Recorder.Play("missing.mou", false), std::exception);
    EXPECT_FALSE(m_Recorder.m_Playing);
}

TEST_F(InputRecorder, ARecordingThatCannotBeWrittenRunsOnToBeSavedAgain)
{
    m_Recorder.StartRecording("later/kept.mou");
    Act({1, 2}, {}, {}, {0, 0, 0});
    EXPECT_THROW(m_Recorder.StopRecording(), std::exception);
    EXPECT_TRUE(m_Recorder.m_Recording);

    std::filesystem::create_directory("later");
    m_Recorder.StopRecording();
    EXPECT_FALSE(m_Recorder.m_Recording);
    EXPECT_EQ(GetFileSize("later/kept.mou"), 47);
}

TEST_F(InputRecorder, ASecondStartWritesTheRecordingThatRunsBeforeItBeginsAnew)
{
    m_Recorder.StartRecording("first.mou");
    Act({1, 2}, {}, {}, {0, 0, 0});
    Act({3, 4}, {}, {}, {0, 0, 0});
    m_Recorder.StartRecording("second.mou");
    EXPECT_EQ(GetFileSize("first.mou"), 2 * 47);
    EXPECT_TRUE(m_Recorder.m_Frames.empty());
    Act({5, 6}, {}, {}, {0, 0, 0});
    m_Recorder.StopRecording();
    EXPECT_EQ(GetFileSize("second.mou"), 47);

    // When the running one cannot be written it stays, whole, and the new file is not begun.
    m_Recorder.StartRecording("missing/third.mou");
    Act({7, 8}, {}, {}, {0, 0, 0});
    EXPECT_THROW(m_Recorder.StartRecording("fourth.mou"), std::exception);
    EXPECT_EQ(m_Recorder.m_FileName, "missing/third.mou");
    EXPECT_EQ(m_Recorder.m_Frames.size(), 1u);
    EXPECT_TRUE(m_Recorder.m_Recording);
}

TEST_F(InputRecorder, KeysStillHeldAsTheRecordingStopsAreLeftOutOfItSinceTheirLastRelease)
{
    const auto key = [&](uint8_t code, int kind) {
        (kind == cInputEvent::KEY_DOWN ? OnKeyDown : OnKeyUp)(code);
        m_Recorder.RecordInput(code, kind);
    };
    using enum cInputEvent::eKind;
    m_Recorder.StartRecording("held.mou");
    key('S', KEY_DOWN);
    key('A', KEY_DOWN);
    Act({0, 0}, {}, {}, {0, 0, 0});
    key('A', KEY_UP);
    key('S', KEY_DOWN); // a repeat
    Act({0, 0}, {}, {}, {0, 0, 0});
    UpdateKeyStates();
    key(KEY_CONTROL, KEY_DOWN);
    key('M', KEY_DOWN);
    Act({0, 0}, {}, {}, {0, 0, 0});
    m_Recorder.StopRecording();

    const std::vector<cInputFrame> kept = ReadInputFrames(cFile::LoadWhole("held.mou"), "held.mou");
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].m_Events, (std::vector<cInputEvent>{{'A', KEY_DOWN}}));
    EXPECT_EQ(kept[1].m_Events, (std::vector<cInputEvent>{{'A', KEY_UP}}));
    EXPECT_TRUE(kept[2].m_Events.empty());
}
} // namespace
