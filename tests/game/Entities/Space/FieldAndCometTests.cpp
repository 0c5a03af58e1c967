#include "COMMON/Factory/Factory.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Platform/Gpu/Vertices.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Scene/Scene.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Fields/StrategicEntity.h"
#include "game/Entities/Space/Objects/Comet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/GroupController/PathFinderContext.h"
#include "game/EntityAssistantClasses/HeroSkill.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "game/Settings/DebugSwitches.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/SpaceWorld.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gtest/gtest.h>

using namespace Testing;

namespace
{
constexpr float SLOWDOWN = -50; // percent of speed, at full strength
constexpr float WEAR = 10;      // hit points a second, at full strength
constexpr float CORE = 4000;    // full strength within
constexpr float REACH = 5000;   // nothing beyond

/// The stage with a field type "Drag" whose skill slows groups and wears their hulls down: full strength within
/// CORE of its centre, falling off linearly to nothing at REACH. The empires' sun protection shields from it.
class FieldStage : public testing::Test
{
protected:
    FieldStage()
    {
        WriteFile(cHeroSkillServer::FILE_NAME,
                  "[FOR_UNIT_LEVELLING]\n{\n    Name = \"veteran\"\n    AreaOfEffect = 0\n    WhoGetsIt = 16\n}\n"
                  "[DRAG]\n{\n    Name = \"drag\"\n    AreaOfEffect = 0\n    WhoGetsIt = 16\n"
                  "    [Modifier]\n    {\n        ModifierType = SHIP_SPEED\n        ValuePerLevel = " +
                      std::to_string(SLOWDOWN) +
                      "\n    }\n"
                      "    [Modifier]\n    {\n        ModifierType = DAMAGE_PER_SEC_ABSOLUTE\n"
                      "        ValuePerLevel = " +
                      std::to_string(WEAR) + "\n    }\n}\n");
        cHeroSkillServer::Get().Clear();
        WriteFile("game_inf/bases/Drag.inf",
                  "[Drag]\n{\n    ClassID = 93\n    Selectable = 0\n    Obstacle = 0\n    MaxHP = 1\n"
                  "    XPAmount = 0\n    Attackable = 0\n    Class = \"Black hole\"\n"
                  "    [Field]\n    {\n        Skill = \"DRAG\"\n        Modifier = \"SUN_PROTECTION\"\n"
                  "        [Sphere]\n        {\n            RelPos = 0, 0, 0\n            InnerRadius = " +
                      std::to_string(CORE) + "\n            OuterRadius = " + std::to_string(REACH) +
                      "\n            Value = 1\n        }\n    }\n}\n");
    }

    cStrategicEntity& MakeField(const tVec3<float>& position)
    {
        auto* field = KindCast<cStrategicEntity>(cFactory::Get().CreateProduct("Drag").release());
        field->SetOwner(&m_Stage.Nobody());
        field->SetModel(LoadBoxModel({10, 10, 10}));
        field->SetSolarSystem(0);
        field->SetPosition(position);
        return *field;
    }

    cGroupStage m_Stage;
};

float DistanceFlown(const cGroup& group, const tVec3<float>& from)
{
    return Distance(group.GetPosition(), from);
}
} // namespace

TEST_F(FieldStage, AGroupInsideIsSlowedAndWornDownByTheStrengthAtItsPlace)
{
    MakeField({0, 0, 0});
    const struct
    {
        float m_Distance;
        float m_Strength;
    } cases[] = {{0, 1}, {CORE, 1}, {(CORE + REACH) / 2, 0.5f}, {REACH, 0}, {REACH + 500, 0}};
    for (const auto& c : cases)
    {
        cGroup& group = m_Stage.MakeGroup(m_Stage.Red(), {0, c.m_Distance, 0}, 1);
        group.RecalculateModifiers();
        EXPECT_NEAR(group.GetModifier(MODIFIER_SHIP_SPEED), SLOWDOWN * c.m_Strength, 1e-3) << c.m_Distance;
        EXPECT_NEAR(group.GetModifier(MODIFIER_DAMAGE_PER_SEC_ABSOLUTE), WEAR * c.m_Strength, 1e-3) << c.m_Distance;
    }
}

TEST_F(FieldStage, ProtectionWeakensTheFieldAndBeyondAHundredPercentTurnsIt)
{
    MakeField({0, 0, 0});
    cGroup& group = m_Stage.MakeGroup(m_Stage.Red(), {0, 0, 0}, 1);
    const struct
    {
        float m_Protection;
        float m_Share;
    } cases[] = {{0, 1}, {50, 0.5f}, {100, 0}, {150, -0.5f}};
    for (const auto& c : cases)
    {
        m_Stage.Red().m_Modifiers[MODIFIER_SUN_PROTECTION] = c.m_Protection;
        group.RecalculateModifiers();
        EXPECT_NEAR(group.GetModifier(MODIFIER_SHIP_SPEED), SLOWDOWN * c.m_Share, 1e-3) << c.m_Protection;
    }
}

TEST_F(FieldStage, AFieldInAnotherSolarSystemOrHiddenDoesNothing)
{
    for (int id : {0, 1})
    {
        auto* system = KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release());
        system->SetSolarSystemID(id);
        m_Stage.GetWorld().m_SolarSystems.push_back(system);
    }
    cStrategicEntity& field = MakeField({0, 0, 0});
    cGroup& group = m_Stage.MakeGroup(m_Stage.Red(), {0, 0, 0}, 1);
    group.RecalculateModifiers();
    ASSERT_EQ(group.GetModifier(MODIFIER_SHIP_SPEED), SLOWDOWN);

    field.SetSolarSystem(1);
    group.RecalculateModifiers();
    EXPECT_EQ(group.GetModifier(MODIFIER_SHIP_SPEED), 0) << "its coordinates hold the group, its system does not";

    field.SetSolarSystem(0);
    field.SetHidden(true);
    group.RecalculateModifiers();
    EXPECT_EQ(group.GetModifier(MODIFIER_SHIP_SPEED), 0);
}

TEST_F(FieldStage, ShipsInTheFieldFlySlowerAndLoseHitPointsOverTime)
{
    MakeField({0, 0, 0});
    const tVec3<float> inside{0, 0, 0};
    const tVec3<float> outside{0, 20000, 0};
    cGroup& slowed = m_Stage.MakeGroup(m_Stage.Red(), inside, 1);
    cGroup& free = m_Stage.MakeGroup(m_Stage.Red(), outside, 1);
    // Hulls wear down only on ships built from an invention.
    auto* hull = KindCast<cInvention>(cFactory::Get().CreateProduct("Invention").release());
    hull->SetOwner(&m_Stage.Red());
    hull->m_Modifiers.assign(MODIFIER_TYPE_COUNT, 0.0f);
    for (cGroup* group : {&slowed, &free})
    {
        for (cShip* ship : group->GetMembers())
            ship->m_Invention = hull;
        // The groups' own rebuild runs every five seconds; take the field in at once.
        group->RecalculateModifiers();
    }
    const float fullHP = slowed.GetHP();
    ASSERT_EQ(free.GetHP(), fullHP);

    // Both fly 3000 across, which keeps the slowed group within the field's core.
    slowed.GetController().ExecutePosCommand(cGroupController::MOVE, inside + tVec3<float>{3000, 0, 0});
    free.GetController().ExecutePosCommand(cGroupController::MOVE, outside + tVec3<float>{3000, 0, 0});
    m_Stage.Advance(4);

    const float slowFlown = DistanceFlown(slowed, inside);
    const float freeFlown = DistanceFlown(free, outside);
    EXPECT_GT(freeFlown, 0);
    EXPECT_LT(slowFlown, 0.65f * freeFlown) << slowFlown << " against " << freeFlown;
    EXPECT_GT(slowFlown, 0.35f * freeFlown) << "half the speed, not a standstill";
    EXPECT_NEAR(slowed.GetHP(), fullHP - 4 * WEAR, WEAR) << "ten hit points a second";
    EXPECT_EQ(free.GetHP(), fullHP);
}

namespace
{
/// A comet of the stage's solar system, with a box model of 200 across, on a known orbit, and its tail's picture.
cComet& MakeComet(const tVec3<float>& origin, float angle, float speed)
{
    WriteTga("gfx/textures/comet.tga");
    WriteMaterial("shaders/materials/linetexture.mat");
    WriteFile("game_inf/bases/Comet.inf", "[Comet]\n{\n    ClassID = 39\n    Selectable = 0\n    Obstacle = 1\n"
                                          "    MaxHP = 1\n    XPAmount = 0\n    Attackable = 0\n"
                                          "    Class = \"Comet\"\n}\n");
    auto* comet = KindCast<cComet>(cFactory::Get().CreateProduct("Comet").release());
    comet->SetModel(LoadBoxModel({200, 200, 200}));
    comet->SetSolarSystem(0);
    comet->m_OrigPos = origin;
    comet->m_Angle = angle;
    comet->m_Speed = speed;
    comet->SetPosition(origin);
    comet->StartScenario();
    return *comet;
}
} // namespace

TEST_F(FieldStage, TheDevelopersFieldDisplayAsksTheScreensForTheSpheresOfEveryField)
{
    struct cDeveloperDisplay : cNullGameUI
    {
        cDeveloperDisplay() { SetGameUI(this); }
        ~cDeveloperDisplay() override
        {
            SetGameUI(nullptr);
            DebugDisplayMode = 0;
        }
        void DrawEntityInfo(const cSpaceEntity& entity) override { m_Asked.push_back(&entity); }

        std::vector<const cSpaceEntity*> m_Asked;
    } display;
    cStrategicEntity& field = MakeField({0, 0, 0});

    field.RefreshGfx();
    EXPECT_TRUE(display.m_Asked.empty());

    DebugDisplayMode = 9;
    field.RefreshGfx();
    ASSERT_EQ(display.m_Asked.size(), 1u) << "highlighted or not";
    EXPECT_EQ(display.m_Asked[0], &field);
}

TEST(Comet, TravelsItsEllipseTwentyStepsASecondOfGameTime)
{
    cGroupStage stage;
    // Without a sun the ellipse's long axis points from where the comet began towards the world's origin: here +x.
    const tVec3<float> origin{-1000, 0, 0};
    const float speed = 0.01f;
    cComet& comet = MakeComet(origin, 0, speed);

    stage.Advance(1);
    const float before = comet.m_Angle;
    stage.Advance(1);
    const float angle = comet.m_Angle;
    EXPECT_NEAR(angle - before, 20 * speed, 1e-4) << "twenty steps a second";
    EXPECT_NEAR(comet.GetPosition().x, -1000 + 2000 * Sin(angle), 0.5);
    EXPECT_NEAR(comet.GetPosition().y, 1000 * Cos(angle), 0.5);
    EXPECT_NEAR(comet.GetPosition().z, 0, 1e-3);

    const auto [head, end] = comet.GetTail();
    EXPECT_NEAR(Distance(head, end), 500, 0.01) << "the tail points away from the origin, 500 long";
    EXPECT_NEAR(Distance(end, {0, 0, 0}), Distance(head, {0, 0, 0}) + 500, 0.01);
}

TEST(Comet, GroupsStepAroundItWhereItHasFlown)
{
    cGroupStage stage;
    cComet& comet = MakeComet({-1000, 0, 0}, 0, 0.01f);
    stage.Advance(2);
    const tVec3<float> at = comet.GetPosition();
    ASSERT_GT(Distance(at, {-1000, 1000, 0}), 100) << "the comet has left where it began";

    // A group whose straight way to its goal runs through the comet's present place.
    const tVec3<float> from = at - tVec3<float>{3000, 0, 0};
    const tVec3<float> goal = at + tVec3<float>{3000, 0, 0};
    cGroup& group = stage.MakeGroup(stage.Red(), from, 1);
    cGroupController& controller = group.GetController();
    controller.m_CommandMode = cGroupController::MOVE;
    controller.m_TargetPos = goal;
    cPathFinderContext context(group, controller);
    context.Solve();

    EXPECT_NE(context.m_Waypoint, goal);
    EXPECT_NEAR(context.m_Waypoint.x, at.x, 1);
    EXPECT_GT(std::abs(context.m_Waypoint.y - at.y), comet.GetOuterRadius()) << "the detour passes beside it";
}

TEST(Comet, DrawsItsTailWithItsPictureFromItsCentreAwayFromTheSun)
{
    cSpaceWorld world;
    world.AddSolarSystem();
    cComet& comet = MakeComet({-1000, 0, 0}, 0, 0.01f);
    world.Advance(1);
    cCamera camera;
    camera.m_Far = 10000;
    camera.SetRect({0, 0}, {800, 600}, {400, 300});
    camera.m_Eye = comet.GetPosition() + tVec3<float>{0, 0, 3000};
    camera.m_Target = comet.GetPosition();
    camera.OnLocalChanged();
    comet.GetSolarSystem()->GetScene()->SetCamera(&camera);

    cNullGraphics::Device().m_Recording = true;
    std::vector<cRecordedDraw>& draws = cNullGraphics::Device().m_Draws;
    comet.RefreshGfx();

    ASSERT_EQ(draws.size(), 1u) << "the tail alone";
    EXPECT_TRUE(draws[0].m_State.m_Textures[0]) << "with its picture";
    // The ribbon's centre line, in the camera's space: u 0 at the comet, u 1 at the tail's end.
    const std::vector<cTexturedVertex> vertices = draws[0].Vertices<cTexturedVertex>();
    ASSERT_EQ(vertices.size(), 6u);
    const mat4x4& view = camera.GetView().m_View;
    const auto [head, end] = comet.GetTail();
    EXPECT_LT(Distance(vertices[0].position, view.TransformPoint(head)), 0.1f);
    EXPECT_LT(Distance(vertices[3].position, view.TransformPoint(end)), 0.1f);
    EXPECT_EQ(vertices[0].tu, 0);
    EXPECT_EQ(vertices[3].tu, 1);
}
