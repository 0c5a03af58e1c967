#include "COMMON/Factory/Factory.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"
#include "tests/game/GameLogic/ScriptCommands/ScriptCommandStage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using testing::HasSubstr;

namespace
{
/// Red, the player's empire, and Blue, a computer empire, in the solar system "Vasal", which the camera shows; a
/// pair of jump nodes, "near" here and "far" in another system.
class WorldCommands : public testing::Test
{
protected:
    WorldCommands()
    {
        SetGameUI(&m_UI);
        auto* system = KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release());
        system->SetStringID("Vasal");
        system->m_SolarSystemID = 0;
        m_Stage.GetWorld().m_SolarSystems.push_back(system);
        m_Stage.GetWorld().m_ActiveCamera = system->GetCameraEntity();
    }
    ~WorldCommands() override { SetGameUI(nullptr); }

    cCameraEntity& Camera() { return *m_Stage.GetWorld().GetActiveCamera(); }

    cNullGameUI m_UI;
    Testing::cGroupStage m_Stage;
    Testing::cScriptCommandStage m_Script{m_Stage.GetWorld()};
};

TEST_F(WorldCommands, ValuesAndTimers)
{
    struct cCase
    {
        const char* m_Expression;
        const char* m_Text;
    };
    const cCase texts[] = {{"MID('0123456789', 3, 0)", "3456789"},
                           {"MID('0123456789', -2, 4)", "0123"},
                           {"MID('0123456789', 20, 1)", ""},
                           {"STR(2.9)", "2"},
                           {"STR(-2.9)", "-2"}};
    for (const cCase& c : texts)
    {
        std::string expression = c.m_Expression;
        std::ranges::replace(expression, '\'', '"');
        EXPECT_EQ(m_Script.Script().GetEvaluator().EvalString(expression), c.m_Text) << c.m_Expression;
    }
    EXPECT_EQ(m_Script.Number("RANDOM(5, 5)"), 5);
    EXPECT_EQ(m_Script.Number("RANDOM(6, 2)"), 6);
    const float drawn = m_Script.Number("RANDOM(1.9, 3.9)");
    EXPECT_TRUE(drawn == 1 || drawn == 2 || drawn == 3) << drawn;

    m_Script.Statement("RNDSELECTINIT", {});
    EXPECT_TRUE(m_Script.Bool("RNDSELECT(3)"));
    EXPECT_FALSE(m_Script.Bool("RNDSELECT(0)"));

    // The statement finds the timer in any case; the function form also, since timer names are kept in lower case.
    m_Script.Statement("STARTTIMER", {"timerid", "'Raid'", "maxvalue", "3"});
    m_Script.Script().GetRegistry().RefreshTimers();
    m_Script.Statement("STOPTIMER", {"timerid", "'RAID'"});
    m_Script.Script().GetRegistry().RefreshTimers();
    EXPECT_EQ(m_Script.Number("GETTIMER('raid')"), 1);
}

TEST_F(WorldCommands, WinEndsTheLevelForThePlayerOnlyAndMarksWinnersByForm)
{
    cWorld& world = m_Stage.GetWorld();
    world.m_FirstWinLoose = false;
    m_Script.Statement("WIN", {"empireid", "'blue'"});
    EXPECT_TRUE(m_Stage.Blue().GetStatistics().m_Winner);
    EXPECT_FALSE(m_Stage.Red().GetStatistics().m_Winner);
    EXPECT_FALSE(world.m_FirstWinLoose) << "a computer empire's win ends nothing";
    EXPECT_TRUE(m_UI.GetResults().empty());

    m_Script.Statement("WIN", {"empireid", "'nobody at all'"});
    EXPECT_TRUE(m_UI.GetResults().empty());

    m_Script.Statement("WIN", {});
    ASSERT_EQ(m_UI.GetResults().size(), 1u);
    EXPECT_EQ(m_UI.GetResults()[0].m_Text, "EMPTY");
    EXPECT_TRUE(m_Stage.Red().GetStatistics().m_Winner);
    EXPECT_TRUE(m_Stage.Nobody().GetStatistics().m_Winner);
}

TEST_F(WorldCommands, CameraSettersSetTargetsAbsolutelyRelativelyAndByJumps)
{
    cCameraEntity& camera = Camera();
    camera.SetCameraMode(1);
    m_Script.Call("TCAMSETROT(10, 1000, FALSE)");
    EXPECT_EQ(camera.m_CameraMode, 0);
    EXPECT_EQ(camera.m_RotateTarget, 10);
    EXPECT_EQ(camera.m_RotateTargetSpeed, 1000) << "a jump sets the target at the speed of the next step";
    m_Script.Statement("TCAMSETROTREL", {"rotation", "90", "speed", "50"});
    m_Script.Statement("TCAMSETROTREL", {"rotation", "90", "speed", "50"});
    EXPECT_EQ(camera.m_RotateTarget, 190);
    EXPECT_EQ(camera.m_RotateTargetSpeed, 50);
    m_Script.Call("TCAMSETPOS([1, 2, 3], 60, TRUE)");
    m_Script.Call("TCAMSETPOSREL([1, 1, 1], 60, TRUE)");
    EXPECT_EQ(camera.m_PosTarget, (tVec3<float>{2, 3, 4}));

    // Distance and pitch: a statement without a speed sets a target that waits, relative ones add to the target.
    camera.m_CameraMinDistanceActual = 100;
    camera.m_CameraMaxDistanceActual = 5000;
    m_Script.Statement("TCAMSETDIST", {"distance", "1200"});
    m_Script.Statement("TCAMSETDIST", {"distance", "9000"}); // beyond the range: ignored
    EXPECT_EQ(camera.m_DistanceTarget, 1200);
    EXPECT_EQ(camera.m_DistanceTargetSpeed, 0);
    m_Script.Call("TCAMSETDISTREL(1, 20, TRUE)");
    EXPECT_EQ(camera.m_DistanceTarget, 1201);
    EXPECT_EQ(camera.m_DistanceTargetSpeed, 20);
    m_Script.Call("TCAMSETPITCH(30, 20, FALSE)");
    m_Script.Statement("TCAMSETPITCHREL", {"pitch", "5", "speed", "10"});
    EXPECT_EQ(camera.m_PitchTarget, 35);
    EXPECT_EQ(camera.m_PitchTargetSpeed, 10);
    camera.m_Distance = 321;
    camera.m_Pitch = 12;
    camera.m_Rotate = 400;
    EXPECT_EQ(m_Script.Number("TCAMGETDIST()"), 321) << "where it is, not where it goes";
    EXPECT_EQ(m_Script.Number("TCAMGETPITCH()"), 12);
    EXPECT_EQ(m_Script.Number("TCAMGETROT()"), 400);

    m_Script.Statement("TCAMCONTROT", {"speed", "100"});
    m_Script.Call("TCAMCONTROTOFF()");
    m_Script.Statement("TCAMCONTROT", {});
    EXPECT_TRUE(camera.m_ContinuedRotateMode);
    EXPECT_EQ(camera.m_ContRotSpeed, 100) << "the statement without a speed resumes the one before";
    camera.SetCameraMode(1);
    m_Script.Call("TCAMCONTROTOFF()");
    EXPECT_EQ(camera.m_CameraMode, 1);
    m_Script.Call("TCAMSTOPCONTROT()");
    EXPECT_EQ(camera.m_CameraMode, 0);
    EXPECT_FALSE(camera.m_ContinuedRotateMode);
}

TEST_F(WorldCommands, JumpNodesTakeTheirOwnTimesAndLeadOneWay)
{
    auto [near, far] = m_Stage.MakeJumpNodes({0, 0, 0}, 1, {0, 0, 0});
    near->SetStringID("near");
    far->SetStringID("far");
    near->m_TravelTimeFast = 1;
    far->m_TravelTimeFast = 3;
    m_Script.Call("SETWORMHOLEFAST('NEAR')");
    EXPECT_EQ(near->m_TravelTime, 1);
    EXPECT_EQ(far->m_TravelTime, 3);
    m_Script.Statement("SETWORMHOLESLOW", {});
    EXPECT_EQ(near->m_TravelTime, near->m_TravelTimeSlow);
    EXPECT_EQ(far->m_TravelTime, far->m_TravelTimeSlow);
    m_Script.Statement("SETWORMHOLENORMAL", {"wormholeid", "''"});
    EXPECT_EQ(near->m_TravelTime, near->m_TravelTimeSlow) << "an empty name names no node";

    cLogCapture log(ScriptLog);
    m_Script.Call("SETWORMHOLETARGET('near', 'nowhere')");
    EXPECT_EQ(near->m_OtherNode.Get(), far);
    EXPECT_THAT(log.GetText(), HasSubstr("Nem talalt \"nowhere\" TargetWormhole-t! Script\\ScriptSetWormholeTarget"));
    m_Script.Statement("SETWORMHOLETARGET", {"wormholeid", "'far'", "targetid", "'far'"});
    EXPECT_EQ(far->m_OtherNode.Get(), far);
    EXPECT_EQ(near->m_OtherNode.Get(), far) << "one way";
    m_Script.Call("SETWORMHOLETARGET('near', '')");
    EXPECT_EQ(near->m_OtherNode.Get(), nullptr);
}

TEST_F(WorldCommands, RelationsAreSetOnBothSidesAndFiguresAsGiven)
{
    m_Script.Statement("SETEMPIRERELATIONALLY", {"empireid", "'red'", "targetempireid", "'blue'"});
    EXPECT_EQ(m_Stage.Red().GetRelation(m_Stage.Blue()), 2);
    EXPECT_EQ(m_Stage.Blue().GetRelation(m_Stage.Red()), 2);
    EXPECT_THAT(m_Stage.Red().m_AlliesArray, testing::Contains(m_Stage.Blue().m_EmpireID));
    m_Script.Call("SETEMPIRERELATIONWAR('Blue', 'Red')");
    EXPECT_EQ(m_Stage.Red().GetRelation(m_Stage.Blue()), 0);
    EXPECT_THAT(m_Stage.Red().m_AlliesArray, testing::Not(testing::Contains(m_Stage.Blue().m_EmpireID)));
    // Both sides want what they now have; an empire named twice is left alone.
    m_Script.Statement("SETEMPIRERELATIONNEUTRAL", {"targetempireid", "'Red'", "empireid", "'blue'"});
    EXPECT_EQ(m_Stage.Red().GetRelation(m_Stage.Blue()), 1);
    EXPECT_EQ(m_Stage.Red().GetWantedRelation(m_Stage.Blue()), 1);
    EXPECT_EQ(m_Stage.Blue().GetWantedRelation(m_Stage.Red()), 1);
    const int wanted = m_Stage.Blue().GetWantedRelation(m_Stage.Blue());
    m_Script.Call("SETEMPIRERELATIONWAR('Blue', 'blue')");
    EXPECT_EQ(m_Stage.Blue().GetRelation(m_Stage.Blue()), 2) << "every empire is its own ally";
    EXPECT_EQ(m_Stage.Blue().GetWantedRelation(m_Stage.Blue()), wanted);

    m_Script.Call("SETMONEY('red', -50)");
    m_Script.Statement("SETRESEARCHPOINTS", {"empireid", "'red'"});
    m_Script.Statement("SETCONTINOUSINCOME", {"empireid", "'Red'", "value", "5"});
    m_Script.Call("SETTRADERCASHINMISSION('RED', 7)");
    EXPECT_EQ(m_Stage.Red().m_Money, -50);
    EXPECT_EQ(m_Stage.Red().m_ResearchPoints, 0);
    EXPECT_EQ(m_Stage.Red().m_ContinousIncome, 5);
    EXPECT_EQ(m_Stage.Red().m_TradersIncome, 7);
}

TEST_F(WorldCommands, PauseHoldsGameTimeAndARestartWaitsForTheExitCheck)
{
    cGame& game = cGame::Get();
    m_Script.Statement("PAUSE", {});
    m_Script.Call("PAUSE()");
    EXPECT_TRUE(game.m_MenuPaused);
    EXPECT_TRUE(GameTimerServer().m_Paused);
    game.ResumeFromMenu();
    EXPECT_FALSE(game.m_MenuPaused);

    m_Script.Statement("RESTARTLEVEL", {});
    EXPECT_EQ(game.m_ExitGameState, cGame::EXIT_RESTART);
    EXPECT_TRUE(m_Stage.GetWorld().m_RestartAsked) << "the world holds the request, which its save keeps";
    game.SetExitGameNeed(cGame::EXIT_NONE, false);
}
} // namespace
