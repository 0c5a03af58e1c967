#include "COMMON/GameEngine/TimerKinds.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/System/File.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/Recorders/MouseAnimator.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/Start/CameraAnimator.h"
#include "game/GameLogic/Game.h"
#include "tests/game/GUI/Support/StarmapStage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Testing;
using namespace std::chrono_literals;

namespace
{
constexpr const char* SCREENS = R"(
    [GameViewport] { }
    [Starmap] { })";

/// A two-key path flown over the stage's solar system, from (1000, 0, 500) to (0, 1000, 500), looking at the origin.
class CameraPath : public ::testing::Test, protected cStarmapStage
{
protected:
    CameraPath() : cStarmapStage(SCREENS)
    {
        std::filesystem::create_directories("Cameras");
        std::ofstream("Cameras/Two.cam", std::ios::binary)
            << "RelativeTo=World, ActTime=0.000000, Pos=1000,0,500 Target=0,0,0\r\n"
            << "RelativeTo=World, ActTime=2.000000, Pos=0,1000,500 Target=0,0,0\r\n";
        // A level in play: the menu pauses of the recorder then hold the game and let it go.
        cGame::Get().Unfreeze();
    }

    ~CameraPath() override { cCameraAnimator::Destroy(); }

    const tVec3<float>& Eye() const { return Camera().GetSceneCamera().m_Eye; }
    const tVec3<float>& Target() const { return Camera().GetSceneCamera().m_Target; }

    static CString LastLine()
    {
        for (auto line = cGuiHelper::Get().m_MessageCopy.rbegin(); line != cGuiHelper::Get().m_MessageCopy.rend();
             ++line)
            if (!line->m_Text.IsEmpty())
                return line->m_Text;
        return CString();
    }

    cCameraAnimator& m_Animator = cCameraAnimator::Get();
};

void ExpectNear(const tVec3<float>& actual, const tVec3<float>& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraPath, FliesThroughItsKeysAndGivesTheCameraBackAtTheEnd)
{
    m_Animator.Play("Cameras/Two.cam", false, false, false);
    // A second start while it plays must not step the path twice, nor step on after the camera was given back.
    m_Animator.Play("Cameras/Two.cam", false, false, false);
    ASSERT_TRUE(m_Animator.m_Playing);
    EXPECT_FALSE(Camera().m_RefreshEnabled);

    Advance(1);
    const tVec3<float> halfway = Camera().GetSceneCamera().m_Eye;
    EXPECT_NEAR(halfway.x, 500, 30);
    EXPECT_NEAR(halfway.y, 500, 30);

    Advance(1.5);
    EXPECT_FALSE(m_Animator.m_Playing);
    EXPECT_TRUE(Camera().m_RefreshEnabled);
    EXPECT_NEAR(Camera().m_Distance, std::sqrt(1000.0f * 1000 + 500 * 500), 1);
    EXPECT_NEAR(Camera().m_Rotate, 90, 0.5);
}

TEST_F(CameraPath, ALoopPlaysOnUntilStopped)
{
    m_Animator.Play("Cameras/Two.cam", true, false, false);
    Advance(5);
    EXPECT_TRUE(m_Animator.m_Playing);
    m_Animator.Stop();
    EXPECT_FALSE(m_Animator.m_Playing);
    EXPECT_TRUE(Camera().m_RefreshEnabled);
    m_Animator.Stop();
}

TEST_F(CameraPath, AMissingFileStartsNothing)
{
    m_Animator.Play("Cameras/None.cam", true, false, false);
    EXPECT_FALSE(m_Animator.m_Playing);
    EXPECT_TRUE(Camera().m_RefreshEnabled);
}
TEST_F(CameraPath, AFilmedFlightHoldsTheClockToSmallStepsAndWritesEveryFourthStep)
{
    m_Animator.Play("Cameras/Two.cam", false, true, false);
    EXPECT_EQ(TimerMaxStep(), 10);
    const int first = m_Animator.m_FrameCounter;
    const int before = GameTimerServer().m_Time;
    // Steps of 50 ms of real time move the game clock by 10 ms each.
    Advance(0.2);
    EXPECT_EQ(GameTimerServer().m_Time - before, 40);
    EXPECT_EQ(m_Animator.m_FrameCounter - first, 4);
    EXPECT_TRUE(std::filesystem::exists(CStringFormat("Movie%04d.tga", (first + 4) / 4).Str()));

    m_Animator.Stop();
    EXPECT_EQ(TimerMaxStep(), TIMER_DEFAULT_MAX_STEP);
    EXPECT_FALSE(GameTimerServer().m_Paused) << "the capture's pause must not outlast its picture";
}

TEST_F(CameraPath, ARecordingPlaysBackThroughTheSameViewsAndFollowsItsGroup)
{
    cGroup& scouts = m_Stage.MakeGroup(m_Stage.Red(), {300, 0, 0}, 1);
    scouts.SetStringID("scouts");
    Settle();
    std::filesystem::remove("Cameras/Taken.cam");

    m_Animator.ContinuePlay("Cameras/Taken.cam");
    EXPECT_TRUE(m_Animator.m_Recording);
    EXPECT_TRUE(cGame::Get().m_MenuPaused) << "a recording starts with the game held";
    cGame::Get().ResumeFromMenu();

    struct sView
    {
        tVec3<float> m_Eye, m_Target;
        bool m_OnScouts;
    };
    const tVec3<float> at = scouts.GetPosition();
    const sView views[] = {
        {{1000, 0, 500}, {0, 0, 0}, false},
        {{0, 1000, 500}, {0, 0, 0}, false},
        {at + tVec3<float>{0, -200, 100}, at, true},
    };
    std::vector<float> times;
    for (const sView& view : views)
    {
        m_Map->ClearSelection();
        if (view.m_OnScouts)
            m_Map->SelectEntity(&scouts, false);
        PlaceCamera(Camera(), view.m_Eye, view.m_Target);
        m_Animator.RecordKey();
        times.push_back(m_Animator.GetElapsedTime());
        Advance(1);
    }
    m_Animator.StopRecording();
    EXPECT_EQ(m_Animator.m_KeyCount, 3);

    // The group moves on, and the last key keeps its offset from it.
    const tVec3<float> shift{0, 0, 250};
    scouts.SetPosition(scouts.GetPosition() + shift);
    m_Map->ClearSelection();
    m_Animator.Play("Cameras/Taken.cam", false, false, false);
    ASSERT_EQ(m_Animator.m_Keys.size(), 3u);
    EXPECT_EQ(m_Animator.m_Keys[2].m_RelativeTo, "scouts");
    for (size_t key = 0; key < 3; ++key)
    {
        EXPECT_NEAR(m_Animator.m_Keys[key].m_ActTime, times[key], 0.001f) << key;
        AdvanceUntil(
            10, [&] { return m_Animator.GetElapsedTime() >= times[key]; }, 10ms);
        const tVec3<float> moved = views[key].m_OnScouts ? scouts.GetPosition() - at : tVec3<float>{};
        ExpectNear(Eye(), views[key].m_Eye + moved, 40);
        ExpectNear(Target(), views[key].m_Target + moved, 40);
    }
    EXPECT_EQ(m_Animator.m_CurrentEntity, "scouts");
}

TEST_F(CameraPath, ARecordingGoesOnAfterTheLastKeyOfItsFile)
{
    std::ofstream("Cameras/Five.cam", std::ios::binary)
        << "RelativeTo=World, ActTime=0.000000, Pos=1,0,0 Target=0,0,0\r\n"
        << "ActTime=2.000000, Pos=2,0,0 Target=0,0,0\r\n"
        << "RelativeTo=World, ActTime=4.000000, Pos=3,0,0 Target=0,0,0\r\n"
        << "RelativeTo=World, ActTime=8.000000, Pos=4,0,0 Target=0,0,0\r\n"
        << "RelativeTo=World, ActTime=12.500000, Pos=800,0,90 Target=5,6,7\r\n";

    m_Animator.ContinuePlay("Cameras/Five.cam");
    EXPECT_EQ(LastLine(), "Continuing Cameras/Five.cam from: KEY: 5 - TIME: 12.5 sec - ENTITY: World");
    EXPECT_EQ(m_Animator.m_KeyCount, 5);
    ExpectNear(Eye(), {800, 0, 90}, 0.01f);
    ExpectNear(Target(), {5, 6, 7}, 0.01f);

    cGame::Get().ResumeFromMenu();
    Advance(0.5);
    m_Animator.RecordKey();
    m_Animator.StopRecording();
    m_Animator.Play("Cameras/Five.cam", false, false, false);
    ASSERT_EQ(m_Animator.m_Keys.size(), 6u) << "the old keys stay";
    EXPECT_NEAR(m_Animator.m_Keys[5].m_ActTime, 13, 0.06f);
}

TEST_F(CameraPath, StoppingAtKeysHoldsTheGameAtEachKeyOfTheFileWithoutARecordingBefore)
{
    std::ofstream("Cameras/Three.cam", std::ios::binary)
        << "RelativeTo=World, ActTime=0.000000, Pos=1000,0,500 Target=0,0,0\r\n"
        << "RelativeTo=World, ActTime=1.000000, Pos=0,1000,500 Target=0,0,0\r\n"
        << "RelativeTo=World, ActTime=2.000000, Pos=-1000,0,500 Target=0,0,0\r\n";
    ASSERT_EQ(m_Animator.m_KeyCount, 0) << "nothing recorded in this run";
    m_Animator.Play("Cameras/Three.cam", false, false, true);
    std::vector<CString> reached;
    for (int pause = 0; pause < 3 && m_Animator.m_Playing; ++pause)
    {
        AdvanceUntil(5, [] { return cGame::Get().m_MenuPaused; });
        if (cGame::Get().m_MenuPaused)
            reached.push_back(LastLine());
        cGame::Get().ResumeFromMenu();
    }
    EXPECT_THAT(reached, testing::ElementsAre("Reached keyframe 1", "Reached keyframe 2"));
}
TEST_F(CameraPath, TheStarMapsKeysFeedTheRecordersAndEscapeEndsThem)
{
    Screen("GameViewport").Activate();
    cGuiHelper::Get().RequestScreen(SCREEN_STARMAP);
    NextFrame();
    m_Animator.ContinuePlay("Cameras/Keys.cam");
    cGame::Get().ResumeFromMenu();
    EXPECT_EQ(cStarmapScreen::RecorderLine(), "#cvkek#Recording: #c255,255,255,255#Cameras/Keys.cam (0.0 sec)");
    m_Map->OnCameraKeyPressed();
    m_Map->OnCameraKeyPressed();
    EXPECT_EQ(LastLine(), "2. camera key added!");
    m_Map->OnEscape();
    EXPECT_EQ(LastLine(), "Camera recording stopped, file saved!");
    EXPECT_FALSE(m_Animator.m_Recording);
    m_Animator.Play("Cameras/Keys.cam", false, false, false);
    EXPECT_EQ(m_Animator.m_Keys.size(), 2u);
    m_Map->OnEscape();
    EXPECT_EQ(LastLine(), "Camera playback interrupted!");

    cMouseAnimator& input = cMouseAnimator::Get();
    input.StartRecording("keys.mou");
    m_Map->OnEscape();
    EXPECT_EQ(LastLine(), "Mouse recording stopped, file saved!");
    EXPECT_TRUE(FileExists("keys.mou"));
    input.Play("keys.mou", false);
    m_Map->OnEscape();
    EXPECT_EQ(LastLine(), "Mouse playback interrupted!");
    EXPECT_FALSE(input.m_Playing);
    EXPECT_EQ(cStarmapScreen::RecorderLine(), std::nullopt);
    cMouseAnimator::Destroy();
}
} // namespace
