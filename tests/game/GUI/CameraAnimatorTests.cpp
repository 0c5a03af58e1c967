#include "COMMON/Scene/Cameras/Camera.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/GUI/Start/CameraAnimator.h"
#include "tests/game/GUI/Support/StarmapStage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Testing;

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
    }

    cCameraAnimator& m_Animator = cCameraAnimator::Get();
};

TEST_F(CameraPath, FliesThroughItsKeysAndGivesTheCameraBackAtTheEnd)
{
    m_Animator.Play("Cameras/Two.cam", false, true, false);
    // A second start while it plays must not step the path twice, nor step on after the camera was given back.
    m_Animator.Play("Cameras/Two.cam", false, true, false);
    ASSERT_TRUE(m_Animator.m_Playing);
    EXPECT_FALSE(Camera().m_RefreshEnabled);

    const int steps = m_Animator.m_FrameCounter;
    Advance(1);
    // The frame counter of the capture counts one a step of the game clock, 20 in a second of 50 ms steps.
    EXPECT_EQ(m_Animator.m_FrameCounter - steps, 20);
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
} // namespace
