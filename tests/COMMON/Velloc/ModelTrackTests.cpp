#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Animation/VellocModelAnimator.h"
#include "COMMON/Scene/Lights/DirectionalLight.h"
#include "COMMON/Scene/Meshes/3dObject.h"
#include "COMMON/Scene/Scene.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"

using namespace std::chrono_literals;
using enum cVellocModelAnimator::eMode;

namespace
{
class ModelTracks : public cVellocTest
{
protected:
    ModelTracks() { Testing::WriteShipModel("ship.bmod"); }

    /// How far "Raise" has come, from 0 to 1.
    static float GetRaised(const cModel& ship)
    {
        return (Testing::GetNode(ship, "Turret1").GetPosition().z - 1.5f) / 2;
    }
};
} // namespace

TEST(ModelTrack, StaysInItsAnimationHoweverLongAFrameIs)
{
    const struct
    {
        cVellocModelAnimator::eMode m_Mode;
        float m_Length, m_Speed, m_Seconds;
        float m_Position, m_SpeedAfter;
        bool m_GoesOn;
    } cases[] = {
        {PLAY_ONCE, 100, 1, 0.5f, 60, 1, true},
        {PLAY_ONCE, 100, 1, 2, 100, 1, false},
        {PLAY_ONCE, 100, -1, 0.25f, 0, -1, false},
        {PLAY_LOOP, 100, 1, 7.5f, 60, 1, true},
        {PLAY_LOOP, 100, -1, 7.25f, 85, -1, true},
        {PLAY_LOOP, 0, 1, 1, 0, 1, true},
        {PLAY_BACK_AND_FORTH, 100, 1, 1, 90, -1, true},
        {PLAY_BACK_AND_FORTH, 100, 1, 6.25f, 35, 1, true},
        {PLAY_BACK_AND_FORTH, 100, -1, 4.25f, 15, 1, true},
        {PLAY_HELD, 100, 1, 5, 10, 1, true},
    };
    for (const auto& [mode, length, speed, seconds, position, speedAfter, goesOn] : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << mode << " for " << seconds);
        cVellocModelAnimator::cTrack track = {.m_Mode = mode, .m_Position = 10, .m_Length = length, .m_Speed = speed};
        EXPECT_EQ(track.Advance(seconds), goesOn);
        EXPECT_EQ(track.m_Position, position);
        EXPECT_EQ(track.m_Speed, speedAfter);
    }
}

TEST_F(ModelTracks, AnimatorOfAnEntityRunsOnGameTimeWithNoInterface)
{
    const auto ship = Testing::LoadShipModel();
    cVellocModelAnimator animator(CHANNEL_GAME_100HZ, true);
    cVellocDriver game(*this, [] { GameTimerServer().Refresh(); });
    animator.AddTrack(ship.get(), "Nothing");
    animator.AddTrack(nullptr, "Raise");
    animator.AddTrack(ship.get(), "raise");
    game.NextFrame();

    animator.PlayTrack("Nothing");
    EXPECT_FALSE(animator.IsBusy());
    animator.PlayTrack("RAISE");
    game.Wait(200ms);
    animator.PlayTrack("Raise");
    game.Wait(500ms);
    EXPECT_NEAR(GetRaised(*ship), 0.5, 0.03);
    game.Wait(600ms);
    EXPECT_NEAR(GetRaised(*ship), 1, 0.001);
    EXPECT_FALSE(animator.IsPlaying("Raise"));

    animator.EnableTrack("Raise", false);
    animator.PlayTrackReversed("Raise");
    animator.PlayModelTrack(ship.get(), "Raise");
    EXPECT_FALSE(animator.IsBusy());
    animator.PlayModelTrackReversed(ship.get(), "raise");
    game.Wait(1100ms);
    EXPECT_NEAR(GetRaised(*ship), 0, 0.001);

    animator.SetTrackPosition("Raise", 0.5f);
    game.Wait(2s);
    EXPECT_NEAR(GetRaised(*ship), 0.5, 0.01);
    EXPECT_FALSE(animator.IsBusy());
    animator.SetTrackPosition("Raise", 1.1f);
    EXPECT_EQ(animator.GetPlayingTracks().at(0).m_Position, 0.99999f * 4000);
}

TEST_F(ModelTracks, TrackPlayedOnceGoesOnWithTheTrackNamedNext)
{
    const auto ship = Testing::LoadShipModel();
    cVellocModelAnimator animator(CHANNEL_GAME_100HZ, true);
    cVellocDriver game(*this, [] { GameTimerServer().Refresh(); });
    animator.AddTrack(ship.get(), "Raise", PLAY_ONCE, false, "aim");
    animator.AddTrack(ship.get(), "Aim", PLAY_LOOP);
    game.NextFrame();

    animator.PlayTrack("Raise");
    game.Wait(500ms);
    EXPECT_TRUE(animator.IsPlaying("Raise"));
    EXPECT_FALSE(animator.IsPlaying("Aim"));
    game.Wait(1s);
    ASSERT_TRUE(animator.IsPlaying("Aim"));
    EXPECT_FALSE(animator.IsPlaying("Raise"));
    const float aimed = animator.GetPlayingTracks().at(0).m_Position;
    EXPECT_GT(aimed, 0);
    EXPECT_LT(aimed, 0.6f * 4000);

    // The loop that follows goes on for good.
    game.Wait(5s);
    EXPECT_TRUE(animator.IsPlaying("Aim"));
}

TEST_F(ModelTracks, ScreenIsDrawnUntilItsDeactivationTrackEnds)
{
    Load(R"([Menu] { Model = "ship.bmod" OnDeActivateTrack = "Raise", 0, -2.9 })");
    WatchScreen("Menu", {EventDraw});
    Screen("Menu").Deactivate();

    Wait(440ms);
    TakeEvents();
    NextFrame();
    EXPECT_EQ(TakeEvents(), "Menu:24");
    Wait(60ms);
    TakeEvents();
    NextFrame();
    EXPECT_EQ(TakeEvents(), "");
}

TEST_F(ModelTracks, ControlIsHitOnItsMeshWhereverATrackLeavesThat)
{
    Load(R"([Menu]
        {
            Model = "ship.bmod" Pos = 100, 0, 0 Rot = 0, 0, 1, 3.1415927 Scale = 20, 20, 20
            LODError = 3 ModelLODError = 5 ZTest = 1 LightPos = 0, 0, -9
            [Gun] { type = "Button" MouseAreaObjects = "Nothing", "Barrel1", "turret1" OnMousePressTrack = "Raise" }
        })");
    const cVellocScreen& menu = Screen("Menu");
    EXPECT_EQ(menu.m_Scene->m_LodFactor, 3);
    EXPECT_EQ(Testing::GetNode<c3dObject>(*menu.m_Model, "Turret2").m_LodFactor, 5);
    EXPECT_FALSE(menu.m_Scene->m_OcclusionMarkersEnabled || menu.m_Scene->GetPlanetTrick());
    EXPECT_EQ(menu.m_Sun->GetLocalDirection(), -Vec3UnitZ);

    // The turret stands at (100, -40, 30), 360 before the eye, where a unit of the world is about two of the screen.
    EXPECT_EQ(menu.GetControlAt(601, 240), &Control("Gun"));
    EXPECT_EQ(menu.GetControlAt(601, 300), nullptr);

    Click({601, 240});
    Wait(1100ms);
    EXPECT_EQ(menu.GetControlAt(601, 240), nullptr);
    EXPECT_EQ(menu.GetControlAt(601, 160), &Control("Gun"));
}
