#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Ships/SolarSystemGroups.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Planet.h"
#include "game/GameLogic/ViewModes.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/ShipStage.h"
#include "tests/game/Entities/Support/SpaceWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace std::chrono_literals;

namespace
{
/// The star map's views that the camera obeys, as a test sets them, and none after it.
class cStarmapViews
{
public:
    ~cStarmapViews() { ResetViewModes(); }

    sViewModes& m_Modes = ViewModes();
};

/// A camera with wide limits, which no test here runs into by accident.
class GameCameraMotion : public testing::Test
{
protected:
    GameCameraMotion()
    {
        m_Camera.m_CameraMinDistanceActual = 100;
        m_Camera.m_CameraMaxDistanceActual = 50000;
    }

    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Camera.Refresh();
    }

    cManualClock m_Clock;
    cNullGraphics m_Graphics;
    cStarmapViews m_Views;
    cCameraEntity m_Camera;
};
} // namespace

TEST_F(GameCameraMotion, TheProportionalApproachLandsAtOnceAndClearsItsFlagOnTheNextStep)
{
    m_Camera.SetDistance(3000);
    Steps(1);
    EXPECT_FLOAT_EQ(m_Camera.m_Distance, 3000);
    EXPECT_TRUE(m_Camera.m_DistanceTargetFlag);
    Steps(1);
    EXPECT_FALSE(m_Camera.m_DistanceTargetFlag);

    // Half the way each step at speed 500.
    m_Camera.SetRotateTarget(40, 500);
    Steps(1);
    EXPECT_FLOAT_EQ(m_Camera.m_Rotate, 20);
    Steps(1);
    EXPECT_FLOAT_EQ(m_Camera.m_Rotate, 30);
}

TEST_F(GameCameraMotion, TheRampAcceleratesToItsCruiseSpeedAndBrakesInTime)
{
    m_Camera.m_LinearCameraSpeedMode = true;
    m_Camera.SetDistanceTarget(3000, 100);

    Steps(1);
    EXPECT_FLOAT_EQ(m_Camera.m_CurDistanceSpeed, 1);
    EXPECT_FLOAT_EQ(m_Camera.m_Distance, 2001);

    float fastest = 0;
    int steps = 1;
    for (; m_Camera.m_DistanceTargetFlag && steps < 1000; ++steps)
    {
        const float remaining = 3000 - m_Camera.m_Distance;
        m_Camera.Refresh();
        fastest = std::max(fastest, m_Camera.m_CurDistanceSpeed);
        // Never faster than a stop within the remaining way allows, beyond one step of acceleration.
        if (m_Camera.m_CurDistanceSpeed > 1)
        {
            EXPECT_LE(Square(m_Camera.m_CurDistanceSpeed), 0.6f * std::fabs(remaining) + 0.01f) << "step " << steps;
        }
    }
    EXPECT_FALSE(m_Camera.m_DistanceTargetFlag);
    EXPECT_FLOAT_EQ(fastest, 20);
    EXPECT_NEAR(m_Camera.m_Distance, 3000, 0.5f + 1);
    EXPECT_GT(steps, 50);
}

TEST_F(GameCameraMotion, TheRampComesToRestAtItsTargetWhereverItStartsAndNeverPassesIt)
{
    // A braking step may land just beyond the target; from there the ramp must not speed off the other way. Which
    // starts do that depends on the speed and the way, so every whole start of a stretch is tried.
    m_Camera.m_LinearCameraSpeedMode = true;
    for (const float speed : {50.0f, 100.0f, cCameraEntity::IMMEDIATE_SPEED})
    {
        for (float start = 1000; start <= 3000; start += 1)
        {
            m_Camera.m_Distance = m_Camera.m_DistanceTarget = start;
            m_Camera.SetDistanceTarget(4000, speed);
            float farthest = start;
            int steps = 0;
            for (; m_Camera.m_DistanceTargetFlag && steps < 5000; ++steps)
            {
                m_Camera.Refresh();
                farthest = std::max(farthest, m_Camera.m_Distance);
            }
            ASSERT_FALSE(m_Camera.m_DistanceTargetFlag)
                << "from " << start << " at " << speed << ", now at " << m_Camera.m_Distance;
            ASSERT_NEAR(m_Camera.m_Distance, 4000, 0.5f) << "from " << start << " at " << speed;
            ASSERT_LE(farthest, 4000.5f) << "from " << start << " at " << speed;
        }
    }
}

TEST_F(GameCameraMotion, PitchStaysWithinItsLimitsAndTheZoomModeRaisesTheLowerOne)
{
    m_Camera.SetPitchTarget(95, 1000);
    Steps(1);
    EXPECT_FLOAT_EQ(m_Camera.m_PitchTarget, 89);
    EXPECT_FLOAT_EQ(m_Camera.m_Pitch, 89);

    m_Views.m_Modes.m_ZoomOut = true;
    m_Camera.SetPitchTarget(10, 1000);
    Steps(1);
    EXPECT_FLOAT_EQ(m_Camera.m_PitchTarget, 25);
    Steps(2);
    m_Camera.m_PitchSpeed = -30;
    Steps(1);
    EXPECT_FLOAT_EQ(m_Camera.m_Pitch, 25);
}

TEST_F(GameCameraMotion, TheZoomModeLooksNorthUnlessItsTopViewIsOn)
{
    m_Views.m_Modes.m_ZoomOut = true;
    m_Camera.SetRotateTarget(45, 1000);
    EXPECT_FLOAT_EQ(m_Camera.m_RotateTarget, 0);
    m_Camera.m_RotateSpeed = 3;
    Steps(1);
    EXPECT_FLOAT_EQ(m_Camera.m_RotateSpeed, 0);

    m_Views.m_Modes.m_ZoomOutRotation = true;
    m_Camera.SetRotateTarget(45, 1000);
    EXPECT_FLOAT_EQ(m_Camera.m_RotateTarget, 45);
}

TEST_F(GameCameraMotion, FreeSpeedsDieAwayStepByStep)
{
    m_Camera.m_DistanceSpeed = 1.05f;
    float expected = 2000;
    float factor = 1.05f;
    while (factor != 1)
    {
        Steps(1);
        expected *= factor;
        EXPECT_NEAR(m_Camera.m_Distance, expected, 0.01f);
        factor = (factor - 1) * 0.9f + 1;
        if (std::fabs(factor - 1) < 0.01f)
            factor = 1;
    }
    EXPECT_FLOAT_EQ(m_Camera.m_DistanceSpeed, 1);
    EXPECT_TRUE(m_Camera.IsStill());

    // The same heading speed turns the two kinds of camera opposite ways.
    m_Camera.m_RotateSpeed = 2;
    Steps(1);
    EXPECT_FLOAT_EQ(m_Camera.m_Rotate, 2);
    m_Camera.SetCameraMode(cCameraEntity::CAMERA_FREE);
    m_Camera.m_RotateSpeed = 2;
    Steps(1);
    EXPECT_FLOAT_EQ(m_Camera.m_Rotate, 0);
}

TEST_F(GameCameraMotion, PositionSpeedRunsAlongTheHeading)
{
    m_Camera.SetPointAndEye({0, 0, 0}, {0, -1000, 0}); // looking along +y, heading -90
    m_Camera.m_PosSpeed = {10, 0, 0};
    Steps(1);
    EXPECT_NEAR(m_Camera.m_Pos.x, 0, 0.001f);
    EXPECT_NEAR(m_Camera.m_Pos.y, -10, 0.001f);
    EXPECT_NEAR(m_Camera.m_PosSpeed.x, 9, 0.001f);
}

TEST_F(GameCameraMotion, AnEyeOnItsPointKeepsTheDistanceAndAngles)
{
    m_Camera.SetPointAndEye({0, 0, 0}, {0, -1000, 0});
    m_Camera.SetPointAndEye({50, 60, 70}, {50, 60, 70});
    EXPECT_EQ(m_Camera.m_Pos, tVec3<float>(50, 60, 70));
    EXPECT_FLOAT_EQ(m_Camera.m_Distance, 1000);
    EXPECT_FLOAT_EQ(m_Camera.m_Rotate, -90);
    EXPECT_FLOAT_EQ(m_Camera.m_NormalisedVector.y, -1);
    EXPECT_FALSE(std::isnan(m_Camera.m_Pitch));
}

TEST_F(GameCameraMotion, FollowingApproachesByAFractionEvenInTheRampedMode)
{
    m_Camera.m_LinearCameraSpeedMode = true;
    m_Camera.m_FollowMode = true;
    m_Camera.SetPosTarget(m_Camera.m_Pos + tVec3<float>{1000, 0, 0}, 100);
    const float start = m_Camera.m_Pos.x;
    Steps(1);
    EXPECT_NEAR(m_Camera.m_Pos.x, start + 100, 0.01f);

    m_Camera.m_FollowMode = false;
    m_Camera.SetPosTarget(m_Camera.m_Pos + tVec3<float>{1000, 0, 0}, 100);
    const float rampStart = m_Camera.m_Pos.x;
    Steps(1);
    EXPECT_NEAR(m_Camera.m_Pos.x, rampStart + 1, 0.01f); // the ramp's first step: |OrigPosDiff| / 1000
    for (int i = 0; i < 2000 && m_Camera.m_PosTargetFlag; ++i)
        Steps(1);
    EXPECT_FALSE(m_Camera.m_PosTargetFlag);
    EXPECT_NEAR(m_Camera.m_Pos.x, rampStart + 1000, 2);
}

TEST_F(GameCameraMotion, PlacingSetsTheSceneCameraAndRefusesFarAwayPlaces)
{
    m_Camera.SetPosition({100, 200, 300});
    const cCamera& scene = m_Camera.GetSceneCamera();
    EXPECT_EQ(scene.m_Target, (tVec3<float>{100, 200, 300}));
    EXPECT_NEAR(scene.m_Eye.x, 100 + 2000 * Cos(DegToRad(20)), 0.01f);

    m_Camera.SetPosition({2000000, 0, 0});
    EXPECT_EQ(m_Camera.m_Pos, (tVec3<float>{0, 0, 0}));
    EXPECT_EQ(scene.m_Target, (tVec3<float>{0, 0, 0}));
}

TEST_F(GameCameraMotion, NothingMovesWhileRefreshIsOff)
{
    m_Camera.m_RefreshEnabled = false;
    const tVec3<float> eye = m_Camera.GetSceneCamera().m_Eye;
    m_Camera.SetDistance(3000);
    m_Camera.m_RotateSpeed = 5;
    Steps(10);
    EXPECT_EQ(m_Camera.m_Distance, 2000);
    EXPECT_EQ(m_Camera.m_Rotate, 0);
    EXPECT_EQ(m_Camera.GetSceneCamera().m_Eye, eye);
}

TEST_F(GameCameraMotion, TheRealTimeServerMovesItAHundredTimesASecondAlsoWhileTheGameIsPaused)
{
    GameTimerServer().Pause(TIMER_PAUSE_MENU);
    m_Camera.m_ContinuedRotateMode = true;
    m_Camera.m_ContRotSpeed = 1000; // a degree a step
    m_Clock.Advance(500ms);
    AnimTimerServer().Refresh();
    EXPECT_NEAR(m_Camera.m_Rotate, 50, 1);
    GameTimerServer().ResumeAll();
}

TEST(GameCameraCollision, TheEyeIsPushedOutOfAPlanetUnlessCollisionIsOff)
{
    Testing::cSpaceWorld world;
    world.AddPlanetType("Terran", 100);
    cPlanet& planet = world.AddPlanet("Home", "Terran");
    cCameraEntity camera;
    const float radius = planet.GetRadius();
    ASSERT_GT(radius, 0);
    const tVec3<float> centre = planet.GetPosition();

    struct cCase
    {
        const char* m_Name;
        float m_Distance; ///< Of the point from the centre, in radii.
        bool m_Moved;
    };
    for (const cCase& c :
         {cCase{"inside", 0.5f, true}, cCase{"on the surface", 1, false}, cCase{"outside", 1.5f, false}})
    {
        tVec3<float> out;
        const tVec3<float> point = centre + tVec3<float>{0, 0, radius * c.m_Distance};
        EXPECT_EQ(camera.PushOutOfObstacles(out, point), c.m_Moved) << c.m_Name;
        EXPECT_NEAR((out - centre).Length(), radius * std::max(c.m_Distance, 1.0f), radius * 0.001f) << c.m_Name;
        EXPECT_NEAR(out.x, centre.x, 0.01f) << c.m_Name;
    }

    cStarmapViews views;
    views.m_Modes.m_ZoomOut = true;
    tVec3<float> out;
    EXPECT_FALSE(camera.PushOutOfObstacles(out, centre + tVec3<float>{0, 0, radius / 2}));
    views.m_Modes.m_ZoomOut = false;
    camera.m_CollisionEnabled = false;
    EXPECT_FALSE(camera.PushOutOfObstacles(out, centre + tVec3<float>{0, 0, radius / 2}));

    // The target camera keeps the distance and moves the point it looks at instead.
    camera.m_CollisionEnabled = true;
    camera.SetPointAndEye(centre + tVec3<float>{0, 0, -1000}, centre + tVec3<float>{0, 0, radius / 2});
    camera.SetPosition(camera.m_Pos);
    EXPECT_NEAR((camera.GetSceneCamera().m_Eye - centre).Length(), radius, radius * 0.001f);
    EXPECT_NEAR((camera.GetSceneCamera().m_Eye - camera.GetSceneCamera().m_Target).Length(), camera.m_Distance, 0.5f);
}

TEST(GameCameraCollision, ShipsPushTheEyeFromWhereTheyStandNowUnlessTheirGroupIsHidden)
{
    cSandbox sandbox;
    Testing::cShipStage::WriteType("Warship", Testing::cShipStage::ShipType(2));
    Testing::cShipStage stage;
    cGroup& group = stage.MakeFleet("Warship", stage.Red(), 2, {1000, 0, 0});
    stage.StartScenario();
    stage.Advance(2.5); // The group's slow tick makes it visible to its owner.
    ASSERT_TRUE(group.IsVisibleTo(&stage.Red()));
    cShip& ship = *group.GetMembers().back();
    const float radius = ship.GetRadius();
    ASSERT_GT(radius, 0);
    const cCameraEntity camera;

    const auto distanceAfterPush = [&](const tVec3<float>& centre) {
        tVec3<float> out;
        const tVec3<float> inside = centre + tVec3<float>{0, radius / 2, 0};
        return camera.PushOutOfObstacles(out, inside) ? (out - centre).Length() : 0.0f;
    };
    const tVec3<float> before = ship.GetPosition();
    EXPECT_NEAR(distanceAfterPush(before), radius, radius * 0.001f);

    // A ship that flew off pushes where it is, and no longer where it was.
    const tVec3<float> after = before + tVec3<float>{0, 5000, 300};
    ship.SetPosition(after);
    EXPECT_EQ(distanceAfterPush(before), 0);
    EXPECT_NEAR(distanceAfterPush(after), radius, radius * 0.001f);

    group.m_Hidden = true;
    EXPECT_EQ(distanceAfterPush(after), 0);
}

TEST(GameCameraCollision, AShipOfEveryBlockOfGroupsPushesTheEyeAndTheRoomBetweenThemNone)
{
    // Groups in a row, enough to fill blocks of several, so that the eye meets the ships of one block while the others
    // are far.
    cSandbox sandbox;
    Testing::cShipStage::WriteType("Warship", Testing::cShipStage::ShipType(2));
    Testing::cShipStage stage;
    constexpr float SPACING = 5000;
    std::vector<cGroup*> groups;
    for (size_t i = 0; i < 3 * cSolarSystemGroups::BLOCK; ++i)
        groups.push_back(&stage.MakeFleet("Warship", stage.Red(), 1, {SPACING * static_cast<float>(i), 0, 0}));
    stage.StartScenario();
    stage.Advance(2.5); // The groups' slow ticks make them visible to their owner.
    ASSERT_EQ(cSolarSystemGroups::Of(0).GetBlocks().size(), 3u);
    const cCameraEntity camera;

    for (const cGroup* group : groups)
    {
        const cShip& ship = *group->GetMembers().front();
        const float radius = ship.GetRadius();
        ASSERT_LT(radius, SPACING / 4);
        const tVec3<float> centre = ship.GetPosition();
        tVec3<float> out;
        ASSERT_TRUE(camera.PushOutOfObstacles(out, centre + tVec3<float>{0, radius / 2, 0})) << "group " << group;
        EXPECT_NEAR((out - centre).Length(), radius, radius * 0.001f);
        EXPECT_FALSE(camera.PushOutOfObstacles(out, centre + tVec3<float>{SPACING / 2, 0, 0})) << "group " << group;
    }
}

namespace
{
/// A camera with a small star field of one colour, whose motion the test makes by moving Pos between frames of
/// 100 ms.
class GameCameraStars : public GameCameraMotion
{
protected:
    void Bind(const std::string& keys)
    {
        const cInfAnalyzer file = cInfAnalyzer::FromText(CString(keys.c_str()), "camera.inf");
        m_Type.ReadParameters(file.GetRootSection());
        m_Camera.InitFromBase(m_Type);
        m_Camera.StartScenario();
    }

    /// One rendered frame after the camera went that far.
    void Frame(const tVec3<float>& motion)
    {
        m_Camera.m_Pos = m_Camera.m_Pos + motion;
        m_Clock.Advance(100ms);
        AnimTimerServer().Refresh();
        m_Camera.DrawStars();
    }

    float StreakLength(size_t star) const
    {
        return (m_Camera.m_StarVertices[2 * star].m_Position - m_Camera.m_StarVertices[2 * star + 1].m_Position)
            .Length();
    }

    cBaseCameraEntity m_Type;
};

const std::string SMALL_FIELD = "StarNum = 8\nStarBoxSize = 1000\nStarMinCameraVelocity = 10\n"
                                "StarMaxCameraVelocity = 110\nStarLength = 20\n"
                                "StarMinColor = 200, 100, 40, 255\nStarMaxColor = 200, 100, 40, 255\n";
} // namespace

TEST_F(GameCameraStars, AStreakGrowsWithTheSpeedAndItsBrightnessWithTheSquare)
{
    Bind(SMALL_FIELD);
    ASSERT_EQ(m_Camera.m_StarVertices.size(), 16u);

    Frame({0, 60, 0}); // halfway between the two speed bounds
    for (size_t star = 0; star < 8; ++star)
        EXPECT_NEAR(StreakLength(star), 10, 0.01f);
    const argb head = m_Camera.m_StarVertices[0].m_Color;
    EXPECT_NEAR(head.Alpha(), 255 / 4, 1);
    EXPECT_NEAR(head.Red(), 200 / 4, 1);
    EXPECT_NEAR(head.Blue(), 40 / 4, 1);
    EXPECT_EQ(m_Camera.m_StarVertices[1].m_Color.value, 0u);

    Frame({0, 1000, 0}); // beyond the upper bound: full length
    EXPECT_NEAR(StreakLength(3), 20, 0.01f);
}

TEST_F(GameCameraStars, SlowOrZoomedTheStarsStayWhereTheyAre)
{
    Bind(SMALL_FIELD);
    const std::vector<cStarVertex> before = m_Camera.m_StarVertices;
    Frame({0, 5, 0}); // below the lower bound
    m_Views.m_Modes.m_ZoomOut = true;
    Frame({0, 500, 0});
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(m_Camera.m_StarVertices[i].m_Position, before[i].m_Position);
}

TEST_F(GameCameraStars, StarsThatLeaveTheCubeComeBackOnTheOtherSide)
{
    Bind(SMALL_FIELD);
    for (int frame = 0; frame < 200; ++frame)
        Frame({37, 110, -55});
    for (size_t star = 0; star < 8; ++star)
    {
        const tVec3<float>& p = m_Camera.m_StarVertices[2 * star].m_Position;
        for (float c : {p.x, p.y, p.z})
            EXPECT_LE(std::fabs(c), 500) << "star " << star;
    }
}

TEST_F(GameCameraStars, AColourOfOtherThanFourValuesIsAnError)
{
    Testing::ContinueAfterErrors();
    const cLogCapture errors(ErrorLog);
    Bind("StarMinColor = 200, 100, 40\nStarMaxColor = 200, 100, 40, 255\n");
    ASSERT_EQ(errors.GetLines().size(), 1u);
    EXPECT_TRUE(errors.GetText().ends_with("Not enough color parameters in Inf File!\ncamera.inf, line 1, the item "
                                           "StarMinColor\n"))
        << errors.GetText();
    EXPECT_NEAR(m_Type.m_StarMaxColor.r, 200 / 255.0f, 1e-6f);
}

TEST_F(GameCameraStars, ANegativeCountGivesNoField)
{
    Bind("StarNum = -3\n");
    EXPECT_TRUE(m_Camera.m_StarVertices.empty());
    Frame({0, 500, 0});
}
