#include "COMMON/Math/Scalar.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Logs.h"
#include "game/Effects/BaseEffectServer.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Fields/MicroAsteroids.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "tests/COMMON/System/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The keys that every space entity's type must give.
constexpr const char* REQUIRED_KEYS = "Selectable = 0\nObstacle = 0\nMaxHP = 100\nXPAmount = 0\nAttackable = 0\n"
                                      "Class = \"Node\"\n";

template <class Base> void ReadType(Base& type, std::string_view keys)
{
    const cInfAnalyzer file = cInfAnalyzer::FromText(CString(REQUIRED_KEYS) + CString(keys), "test.inf");
    type.ReadParameters(file.GetRootSection());
}
} // namespace

TEST(StrategicField, SphereReadingOrdersTheRadiiAndDropsANegativeValue)
{
    const cInfAnalyzer file =
        cInfAnalyzer::FromText("RelPos = 1, 2, 3\nInnerRadius = 300\nOuterRadius = 100\nValue = -5\n", "test.inf");
    const cFieldSphere sphere = cBaseStrategicEntity::ReadSphere(file.GetRootSection());

    EXPECT_EQ(sphere.m_RelPos, (tVec3<float>{1, 2, 3}));
    EXPECT_EQ(sphere.m_InnerRadius, 100);
    EXPECT_EQ(sphere.m_OuterRadius, 300);
    EXPECT_EQ(sphere.m_Value, 0);
}

TEST(StrategicField, AnUnknownProtectionIsWarnedOfAndProtectsAgainstNothing)
{
    const struct
    {
        const char* m_Name;
        int m_Modifier;
        bool m_Warned;
    } cases[] = {
        {"sun_protection", MODIFIER_SUN_PROTECTION, false},
        {"SUN_PROTECTON", MODIFIER_DUMMY_MODIFIER, true},
        {"", MODIFIER_DUMMY_MODIFIER, true},
    };
    for (const auto& c : cases)
    {
        const cLogCapture warnings(WarningLog);
        cBaseStrategicEntity type;
        ReadType(type, CString("[Field]\n{\n    Skill = \"DRAG\"\n    Modifier = \"") + c.m_Name +
                           "\"\n    [Sphere]\n    {\n        OuterRadius = 10\n        Value = 1\n    }\n}\n");
        EXPECT_EQ(type.m_Modifier, c.m_Modifier) << c.m_Name;
        EXPECT_EQ(type.m_Spheres.size(), 1u) << c.m_Name;
        EXPECT_EQ(warnings.GetText().find(std::string("'") + c.m_Name + "'") != std::string::npos, c.m_Warned)
            << warnings.GetText();
    }
}

TEST(MicroAsteroids, FieldEffectFollowsTheSizeWithoutReachingTheLastInBetween)
{
    cBaseMicroAsteroids type;
    type.m_MinScale = 1;
    type.m_MaxScale = 3;
    type.m_FieldEffects = {10, 11, 12};
    const struct
    {
        float m_Scale;
        int m_Slot;
    } cases[] = {{0.5f, 10}, {1, 10}, {2, 11}, {2.9f, 11}, {3, 12}, {7, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(cMicroAsteroids::ChooseFieldEffect(type, c.m_Scale), c.m_Slot) << c.m_Scale;

    type.m_MaxScale = type.m_MinScale;
    EXPECT_EQ(cMicroAsteroids::ChooseFieldEffect(type, 1), 10);
    EXPECT_EQ(cMicroAsteroids::ChooseFieldEffect(type, 1.5f), 12);
    type.m_FieldEffects.clear();
    EXPECT_EQ(cMicroAsteroids::ChooseFieldEffect(type, 2), NO_EFFECT_SLOT);
}

TEST(MineableAsteroid, InfoTextNamesTheStockClassWithTheBoundsInTheHigherOne)
{
    const struct
    {
        float m_Capacity;
        const char* m_Word;
    } cases[] = {{9.99f, "C_ENTITY_97"}, {10, "C_ENTITY_22"},   {3000, "C_ENTITY_23"},
                 {5000, "C_ENTITY_24"},  {7500, "C_ENTITY_25"}, {10000, "C_ENTITY_26"}};
    cMineableAsteroid asteroid;
    for (const auto& c : cases)
    {
        asteroid.m_Capacity = c.m_Capacity;
        EXPECT_EQ(asteroid.GetInfoText(), CStringFormat("#iC_ENTITY_27#: #i%s#", c.m_Word)) << c.m_Capacity;
    }
}

TEST(JumpNode, TravelTimesDefaultAroundTheNormalOne)
{
    cBaseJumpNode type;
    ReadType(type, "TravelTimeNormal = 4\n");
    EXPECT_EQ(type.m_TravelTimeSlow, 5);
    EXPECT_EQ(type.m_TravelTimeNormal, 4);
    EXPECT_EQ(type.m_TravelTimeFast, 3);
    EXPECT_EQ(type.m_JumpInEffect, NO_EFFECT_SLOT);
}

TEST(JumpNode, IsUsableOnlyWhileBothEndsAreActiveAndFree)
{
    cJumpNode b; // The partner outlives the node that links to it.
    cJumpNode a;
    EXPECT_FALSE(a.IsUsable());
    EXPECT_EQ(a.GetDisplayName(), "#iC_ENTITY_34#");

    // The pairing goes one way.
    a.SetOtherNode(&b);
    EXPECT_TRUE(a.IsUsable());
    EXPECT_FALSE(b.IsUsable());
    EXPECT_EQ(a.GetInfoText(), "#iC_ENTITY_29# #iC_ENTITY_32#");

    b.m_InhibitedCounter = 1;
    EXPECT_FALSE(a.IsUsable());
    EXPECT_EQ(a.GetInfoText(), "#iC_ENTITY_31##b##iC_ENTITY_29# #iC_ENTITY_32#");

    // Unpairing clears the partner's inhibitions, not this node's.
    a.m_InhibitedCounter = 2;
    a.SetOtherNode(nullptr);
    EXPECT_EQ(b.m_InhibitedCounter, 0);
    EXPECT_EQ(a.m_InhibitedCounter, 2);

    a.SetOtherNode(&b);
    a.m_InhibitedCounter = 0;
    b.m_Active = false;
    EXPECT_FALSE(a.IsUsable());
}

TEST(JumpNode, APartnerThatDiesLeavesTheNodeUnpaired)
{
    cJumpNode node;
    {
        cJumpNode partner;
        node.SetOtherNode(&partner);
        ASSERT_TRUE(node.IsUsable());
        partner.NotifyDestroyed();
    }
    EXPECT_EQ(node.GetOtherNode(), nullptr);
    EXPECT_FALSE(node.IsUsable());
    EXPECT_EQ(node.GetDisplayName(), "#iC_ENTITY_34#");
}

TEST(JumpNode, EachEmpiresRedirectIsClearedByItsOwnTargetAlone)
{
    cJumpNode shared;
    cJumpNode other;
    cJumpNode node;
    node.m_JumpRedirectTargetArray.resize(2);
    node.SetJumpRedirectTarget(0, &shared);
    node.SetJumpRedirectTarget(1, &shared);
    node.SetJumpRedirectTarget(0, &other);

    // The target that empire 0 left behind speaks only for empire 1 now.
    shared.FireChanged(ENTITY_PARAM_ALL);
    EXPECT_EQ(node.m_JumpRedirectTargetArray[0], &other);
    EXPECT_EQ(node.m_JumpRedirectTargetArray[1], nullptr);

    const auto callsNode = [&](const cJumpNode& target) {
        return std::ranges::count_if(target.GetEvents().GetEvents(), [&](const std::unique_ptr<cEvent>& event) {
            return !event->m_Removed && event->m_CallBack->m_Target == &node;
        });
    };
    EXPECT_EQ(callsNode(shared), 0);
    EXPECT_EQ(callsNode(other), 2);
    node.SetJumpRedirectTarget(0, nullptr);
    EXPECT_EQ(callsNode(other), 0);
}

TEST(GameCamera, StartsLookingAtItsPointFromTwentyDegreesUp)
{
    cCameraEntity camera;

    const tVec3<float> eye = camera.GetEye();
    EXPECT_NEAR(eye.x, 2000 + 2000 * Cos(DegToRad(20)), 0.01f);
    EXPECT_NEAR(eye.y, 4300, 0.01f);
    EXPECT_NEAR(eye.z, 2000 * Sin(DegToRad(20)), 0.01f);
    EXPECT_EQ(camera.GetLookAt(), (tVec3<float>{2000, 4300, 0}));
    EXPECT_TRUE(camera.IsStill());
}

TEST(GameCamera, TurnsTheShortWayAndKeepsTheViewAcrossAModeSwitch)
{
    cCameraEntity camera;
    camera.SetRotate(350);
    camera.NormalizeRotateTarget();
    EXPECT_FLOAT_EQ(camera.m_RotateTarget, -10);
    EXPECT_FALSE(camera.IsStill());

    const tVec3<float> lookAt = camera.GetLookAt();
    camera.SetCameraMode(cCameraEntity::CAMERA_FREE);
    EXPECT_NEAR(camera.m_Pos.x, camera.GetEye().x, 0.01f);
    camera.SetCameraMode(cCameraEntity::CAMERA_TARGET);
    EXPECT_NEAR(camera.m_Pos.x, lookAt.x, 0.01f);
    EXPECT_NEAR(camera.m_Pos.z, lookAt.z, 0.01f);
}

TEST(GameCamera, IgnoresADistanceOutsideItsLimits)
{
    cCameraEntity camera;
    camera.m_CameraMinDistanceActual = 500;
    camera.m_CameraMaxDistanceActual = 5000;

    camera.MoveDistanceBy(10000, 1);
    EXPECT_FALSE(camera.m_DistanceTargetFlag);
    EXPECT_EQ(camera.m_DistanceTarget, 2000);

    camera.MoveDistanceBy(-1000, 1);
    EXPECT_TRUE(camera.m_DistanceTargetFlag);
    EXPECT_EQ(camera.m_DistanceTarget, 1000);
    EXPECT_EQ(camera.m_MaxDistanceSpeed, -1);
}
