#include "game/AI/AIGroup.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "tests/game/Entities/Support/SpaceWorld.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"
#include "tests/game/GameLogic/ScriptCommands/ScriptCommandStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace
{
/// A convoy of Red's beside a gate to another solar system.
class JumpCommand : public testing::Test
{
protected:
    JumpCommand() : m_Script(m_Stage.GetWorld())
    {
        auto [gate, far] = m_Stage.MakeJumpNodes({2000, 0, 0}, 2, {0, 0, 0});
        gate->SetStringID("gate");
        m_Gate = gate;
        m_Convoy.SetStringID("convoy");
        m_Convoy.GetAI()->SetMode(AI_MODE_NONE + 2);
    }

    Testing::cGroupStage m_Stage;
    Testing::cScriptCommandStage m_Script;
    cGroup& m_Convoy = m_Stage.MakeGroup(m_Stage.Red(), {1800, 0, 0}, 1);
    cJumpNode* m_Gate = nullptr;
};
} // namespace

TEST_F(JumpCommand, BothFormsOrderTheJumpAndLeaveTheAIInStoryModeTheStatementClearsNew4AI)
{
    m_Convoy.m_New4AI = true;
    m_Script.Call("JUMP('convoy', 'gate')");
    EXPECT_EQ(m_Convoy.GetController().m_CommandMode, cGroupController::JUMP);
    EXPECT_TRUE(m_Convoy.GetAI()->m_InStoryAIMode);
    EXPECT_EQ(m_Convoy.GetAI()->m_Mode, 0);
    EXPECT_EQ(m_Convoy.GetAI()->m_OrigMode, 0);
    EXPECT_TRUE(m_Convoy.m_New4AI);

    m_Convoy.GetController().ExecuteCommand(cGroupController::STOP);
    m_Convoy.GetAI()->m_InStoryAIMode = false;
    m_Script.Statement("JUMP", {"EntityID", "'Convoy'", "WormholeID", "'GATE'"});
    EXPECT_EQ(m_Convoy.GetController().m_CommandMode, cGroupController::JUMP);
    EXPECT_TRUE(m_Convoy.GetAI()->m_InStoryAIMode);
    EXPECT_FALSE(m_Convoy.m_New4AI);
}

TEST_F(JumpCommand, AShipOrAnotherKindOfNodeIsNoPartOfAJump)
{
    m_Convoy.GetFirstShip()->SetStringID("lead");
    m_Script.Statement("JUMP", {"entityid", "'lead'", "wormholeid", "'gate'"});
    m_Script.Call("JUMP('convoy', 'convoy')");
    EXPECT_EQ(m_Convoy.GetController().m_CommandMode, cGroupController::STOP);
    EXPECT_FALSE(m_Convoy.GetAI()->m_InStoryAIMode);
    EXPECT_FALSE(m_Script.Bool("ISTRAVELLINGIN('convoy', 'gate')"));
    EXPECT_TRUE(m_Script.Bool("ISENABLEWORMHOLE('gate')"));
}

namespace
{
/// The star map's selection and the shown screens, as a test sets them.
class cInterface : public cNullGameUI
{
public:
    bool IsInStarmapSelection(const cEntity& entity) const override { return m_Selected.contains(&entity); }
    bool IsInterfaceScreenActive(const CString& name) const override { return m_Screens.contains(name); }

    std::set<const cEntity*> m_Selected;
    std::set<CString> m_Screens;
};
} // namespace

TEST(InterfaceQueries, SelectionAndScreensAreTheInterfaces)
{
    Testing::cGroupStage stage;
    cInterface ui;
    SetGameUI(&ui);
    const Testing::cScriptCommandStage script(stage.GetWorld());
    cGroup& group = stage.MakeGroup(stage.Red(), {0, 0, 0}, 1);
    group.SetStringID("picket");

    EXPECT_FALSE(script.Bool("ISSELECTED('picket')"));
    ui.m_Selected.insert(&group);
    ui.m_Screens.insert("StarMap");
    EXPECT_TRUE(script.Bool("ISSELECTED('PICKET')"));
    EXPECT_TRUE(script.Bool("ISSCREENACTIVE('StarMap')"));
    EXPECT_FALSE(script.Bool("ISSCREENACTIVE('starmap')"));

    SetGameUI(nullptr);
}

TEST(CameraCommands, TheLinearApproachAndTheRestAreTheShownSystemsCameras)
{
    Testing::cSpaceWorld level;
    level.AddSolarSystem();
    level.GetWorld().SetActiveSolarSystem(0);
    const Testing::cScriptCommandStage script(level.GetWorld());
    cCameraEntity* camera = level.GetWorld().GetActiveCamera();
    ASSERT_NE(camera, nullptr);
    script.Statement("LINEARCAMERAON", {"anything", "((("});
    EXPECT_TRUE(camera->m_LinearCameraSpeedMode);
    script.Call("LINEARCAMERAOFF()");
    EXPECT_FALSE(camera->m_LinearCameraSpeedMode);
    EXPECT_TRUE(script.Bool("ISCAMERASTOPT()") && script.Bool("ISCAMERAROTSTOPT()"));
    camera->m_PosSpeed = {0.5F, 0, 0};
    EXPECT_FALSE(script.Bool("ISCAMERASTOPT()"));
    EXPECT_TRUE(script.Bool("ISCAMERAROTSTOPT()"));
    camera->m_PitchTargetFlag = true;
    EXPECT_FALSE(script.Bool("ISCAMERAROTSTOPT()"));
}

TEST(CameraCommands, WithTheLinearApproachTheCameraSpeedsUpAndBrakesIntoItsDistance)
{
    Testing::cSpaceWorld level;
    level.AddSolarSystem();
    level.GetWorld().SetActiveSolarSystem(0);
    const Testing::cScriptCommandStage script(level.GetWorld());
    cCameraEntity& camera = *level.GetWorld().GetActiveCamera();
    camera.m_CameraMinDistanceActual = 100;
    camera.m_CameraMaxDistanceActual = 10000;
    camera.m_Distance = 1000;

    script.Call("LINEARCAMERAON()");
    script.Call("CAMERASETDIST(3000, FALSE)");
    std::vector<float> steps;
    for (int tick = 0; tick < 2000 && camera.m_DistanceTargetFlag; ++tick)
    {
        const float before = camera.m_Distance;
        level.Advance(0.01, 0.01);
        steps.push_back(camera.m_Distance - before);
    }
    ASSERT_FALSE(camera.m_DistanceTargetFlag) << "the camera reached its distance";
    EXPECT_NEAR(camera.m_Distance, 3000, 1);
    const auto fastest = std::ranges::max_element(steps);
    // It starts slowly and speeds up, and it brakes before the target instead of covering a share of the rest.
    ASSERT_GT(steps.size(), 10u);
    EXPECT_LT(steps.front(), *fastest / 2);
    EXPECT_LT(steps[steps.size() - 2], *fastest / 2);
    EXPECT_GT(fastest - steps.begin(), 2);
}
