#include "COMMON/Factory/Factory.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"
#include "tests/game/GameLogic/ScriptCommands/ScriptCommandStage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using testing::ElementsAre;

/// Notes what the star map is asked to do: "follow <id>", "follow mode <n>", "select <id> <keep>".
class cStarmapCalls : public cNullGameUI
{
public:
    cStarmapCalls() { SetGameUI(this); }
    ~cStarmapCalls() override { SetGameUI(nullptr); }

    void SetStarmapFollowedEntity(cSpaceEntity* entity) override
    {
        m_Calls.push_back("follow " + std::string(entity ? entity->GetStringID().View() : "nothing"));
    }
    void SetStarmapFollowMode(int mode) override { m_Calls.push_back("follow mode " + std::to_string(mode)); }
    void SelectOnStarmap(cSpaceEntity& entity, bool keep) override
    {
        m_Calls.push_back("select " + std::string(entity.GetStringID().View()) + (keep ? " kept" : " alone"));
    }

    std::vector<std::string> m_Calls;
};

/// The stage's solar system with its camera on view, and Red's group "wing" at (1000, 0, 0).
class CameraStaging : public testing::Test
{
protected:
    CameraStaging()
    {
        m_System = KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release());
        m_System->SetStringID("Vasal");
        m_System->m_SolarSystemID = 0;
        m_Stage.GetWorld().m_SolarSystems.push_back(m_System);
        m_Stage.GetWorld().SetActiveSolarSystem(0);
        m_Wing = &m_Stage.MakeGroup(m_Stage.Red(), {1000, 0, 0}, 2);
        m_Wing->SetStringID("wing");
    }

    cCameraEntity& Camera() const { return *m_Stage.GetWorld().GetActiveCamera(); }

    cStarmapCalls m_UI;
    Testing::cGroupStage m_Stage;
    Testing::cScriptCommandStage m_Script{m_Stage.GetWorld()};
    cSolarSystem* m_System = nullptr;
    cGroup* m_Wing = nullptr;
};

TEST_F(CameraStaging, InstantTrueOrAbsentMovesGraduallyAndFalseAtOnce)
{
    ASSERT_NE(m_Stage.GetWorld().GetActiveCamera(), nullptr);
    cCameraEntity& camera = Camera();
    m_Script.Statement("CAMERASETPITCH", {"pitch", "40"});
    EXPECT_FLOAT_EQ(camera.m_PitchTarget, 40);
    EXPECT_FLOAT_EQ(camera.m_PitchTargetSpeed, 50) << "gradual";

    m_Script.Call("CAMERASETPITCH(30, FALSE)");
    EXPECT_FLOAT_EQ(camera.m_PitchTarget, 30);
    EXPECT_FLOAT_EQ(camera.m_PitchTargetSpeed, cCameraEntity::IMMEDIATE_SPEED);

    m_Script.Statement("CAMERAPOSSETINSTANT", {"position", "[10, 20, 30]"});
    EXPECT_EQ(camera.m_PosTarget, (tVec3<float>{10, 20, 30}));
    EXPECT_FLOAT_EQ(camera.m_PosTargetSpeed, cCameraEntity::IMMEDIATE_SPEED);
    EXPECT_EQ(m_Script.Vector("CAMERAGETPOS()"), (tVec3<float>{10, 20, 30})) << "where it is going";

    m_Script.Statement("CAMERASPEEDROT", {"speed", "3", "instant", "FALSE"});
    EXPECT_FLOAT_EQ(camera.m_RotateSpeed, 3);
}

TEST_F(CameraStaging, FollowRotSwingsToTheGroupAndTheStarMapSelectsAndFollowsIt)
{
    m_Script.Statement("CAMERAFOLLOWROT", {"entityid", "'WING'", "rotate", "45"});
    const cCameraEntity& camera = Camera();
    EXPECT_EQ(camera.m_PosTarget, m_Wing->GetPosition());
    EXPECT_FLOAT_EQ(camera.m_RotateTarget, 45);
    EXPECT_THAT(m_UI.m_Calls, ElementsAre("select wing alone", "follow wing", "follow mode 1"));
}

TEST_F(CameraStaging, FollowPosLogsAMissingNameInBothFormsTheOthersInTheStatementOnly)
{
    const cLogCapture log(ScriptLog);
    m_Script.Call("CAMERAFOLLOWPOS('ghost', [0, 0, 0], TRUE)");
    m_Script.Call("CAMERAFOLLOWROT('ghost', 0, TRUE)");
    m_Script.Statement("CAMERAFOLLOWROT", {"entityid", "'ghost'"});
    const std::vector<cScriptValue> arguments = {cScriptValue("ghost"), cScriptValue(tVec3<float>{})};
    cScriptValue result;
    EXPECT_FALSE(m_Script.Command("CAMERAPOSSETRELATIVEINSTANT").smtEvalFunc(arguments, result));
    EXPECT_THAT(log.GetLines(), ElementsAre(R"(Entity Not Found: "ghost" Script/ScriptCameraFollowPos)",
                                            R"(Entity Not Found: "ghost" Script/ScriptCameraFollowRot)"));
    EXPECT_TRUE(m_UI.m_Calls.empty());
}

TEST_F(CameraStaging, TheFreeCameraSetsItsOwnSpeedsAndCountsChangesFromWhereItIsGoing)
{
    cCameraEntity& camera = Camera();
    m_Script.Statement("FCAMSETROT", {"rotation", "90"});
    EXPECT_EQ(camera.m_CameraMode, cCameraEntity::CAMERA_FREE);
    EXPECT_FLOAT_EQ(camera.m_RotateTarget, 90);
    EXPECT_FLOAT_EQ(camera.m_RotateTargetSpeed, 0) << "no speed given: the target waits";

    m_Script.Call("FCAMSETROTREL(10, 200, FALSE)");
    EXPECT_FLOAT_EQ(camera.m_RotateTarget, 100);
    EXPECT_FLOAT_EQ(camera.m_RotateTargetSpeed, cCameraEntity::IMMEDIATE_SPEED) << "at once, whatever the speed";

    m_Script.Statement("FCAMFOLLOW", {"entityid", "'wing'", "rotlock", "TRUE", "speed", "200"});
    EXPECT_TRUE(camera.m_FollowMode);
    m_Script.Call("FCAMFOLLOWOFF()");
    EXPECT_FALSE(camera.m_FollowMode);
    m_Script.Statement("FCAMFOLLOW", {"entityid", "'ghost'"});
    EXPECT_THAT(m_UI.m_Calls, ElementsAre("follow wing", "follow mode 1", "follow mode 0"));
}
TEST_F(CameraStaging, TheGameCameraFollowsAGroupUntilToldOff)
{
    cCameraEntity& camera = Camera();
    camera.SetCameraMode(cCameraEntity::CAMERA_FREE);
    m_Script.Call("TCAMFOLLOW('wing', TRUE, 80, FALSE)");
    EXPECT_EQ(camera.m_CameraMode, cCameraEntity::CAMERA_TARGET);
    EXPECT_TRUE(camera.m_FollowMode);
    EXPECT_TRUE(camera.m_FollowModeRotationLock);
    EXPECT_EQ(camera.m_PosTarget, m_Wing->GetPosition());
    EXPECT_FLOAT_EQ(camera.m_PosTargetSpeed, cCameraEntity::IMMEDIATE_SPEED) << "at once";
    m_Script.Statement("TCAMFOLLOWOFF", {});
    EXPECT_FALSE(camera.m_FollowMode);
    m_Script.Statement("TCAMFOLLOW", {"entityid", "'ghost'"});
    m_Script.Statement("TCAMFOLLOW", {"entityid", "'WING'"});
    EXPECT_FLOAT_EQ(camera.m_PosTargetSpeed, 50) << "gradual at its default speed";
    EXPECT_FALSE(camera.m_FollowModeRotationLock);
    EXPECT_THAT(m_UI.m_Calls,
                ElementsAre("follow wing", "follow mode 1", "follow mode 0", "follow wing", "follow mode 1"));
}
} // namespace
