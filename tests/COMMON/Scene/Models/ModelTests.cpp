#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Scene/Models/MobileModel.h"
#include "COMMON/Scene/Models/PlanetModel.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/COMMON/Scene/Support/LitScene.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"

#include <gmock/gmock.h>

#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

using namespace Testing;

namespace
{
using Model = cNullGraphicsTest;

constexpr float END = 4000;
constexpr float KEY_TOLERANCE = 2e-3f;

tVec3<float> PositionOf(const cModel& model, const std::string& node)
{
    return GetNode(model, node).GetWorldPosition();
}
} // namespace

TEST_F(Model, KeyedNodesEndWhereTheSceneHadThemAndBlend)
{
    const auto ship = LoadShipModel();
    EXPECT_TRUE(Near(PositionOf(*ship, "Barrel1"), {0, 3, 1.5f}));
    EXPECT_EQ(ship->GetBaseModel()->FindAnimation("raise").m_Length, END);

    ship->PlayAnimation("raise", END);
    EXPECT_TRUE(Near(PositionOf(*ship, "Barrel1"), {0, 3, 3.5f}, KEY_TOLERANCE));
    ship->PlayAnimation("no such, so the first", END);
    EXPECT_TRUE(Near(PositionOf(*ship, "Barrel1"), {-1, 2, 1.5f}, KEY_TOLERANCE));

    ship->BlendAnimations("Aim", END, "Raise", END, 0.5f);
    EXPECT_TRUE(Near(PositionOf(*ship, "Barrel1"), {-0.7071f, 2.7071f, 2.5f}, KEY_TOLERANCE));
    EXPECT_TRUE(Near(PositionOf(*ship, "Barrel2"), {0, -1, 1.5f}));
}

TEST_F(Model, ImportedAnimationIsANewSectionForEveryModelOfTheFile)
{
    cSceneBuilder source;
    const int hull = source.AddNode({.m_Name = "Hull"});
    const int turret = source.AddNode({.m_Name = "Turret2", .m_Parent = hull});
    source.AddAnimation("Any", {{.m_Node = turret, .m_Positions = {{0, Vec3Zero}, {2, {5, 0, 0}}}}});
    WriteModel("models/slide.bmod", source);

    const auto ship = LoadShipModel(), sister = LoadShipModel();
    ship->AddAnimation("models/slide.bmod", "SLIDE");
    sister->AddAnimation("models/slide.bmod", "SLIDE");
    EXPECT_EQ(ship->GetBaseModel()->GetAnimationCount(), 3);
    EXPECT_EQ(ship->GetBaseModel()->FindAnimation("Slide").m_Length, 2 * END);

    for (cModel* model : {ship.get(), sister.get()})
    {
        model->PlayAnimation("Raise", END);
        model->PlayAnimation("Slide", 2 * END);
        EXPECT_TRUE(Near(PositionOf(*model, "Turret2"), {5, 0, 0}));
        EXPECT_TRUE(Near(PositionOf(*model, "Turret1"), {0, 2, 1.5f})) << "It has no namesake, so it rests";

        model->PlayAnimation("Aim", END);
        EXPECT_TRUE(Near(PositionOf(*model, "Turret2"), {0, -2, 1.5f})) << "Earlier sections do not get the motion";
    }
}

TEST_F(Model, BoundsFollowItsNodesAtOnceOrWhenLockedOnRequest)
{
    const auto ship = LoadShipModel();
    EXPECT_EQ(ship->GetBounds(), (box3{{-2, -4, -1}, {2, 4, 2}}));
    ship->SetPosition({10, 0, 0});
    ship->PlayAnimation("Raise", END);
    EXPECT_TRUE(Near(ship->GetHullBox().max, {12, 4, 4}));

    // Nobody asks between the lock and the change, as on a machine that does not draw the ship.
    ship->PlayAnimation("Raise", 0);
    ship->SetBoundsLocked(true);
    GetNode(*ship, "Hull").SetHidden(true);
    EXPECT_TRUE(Near(ship->GetBounds().max, {2, 4, 2}));

    ship->ApplyRequestedBoundsRefresh();
    GetNode(*ship, "Hull").SetHidden(false);
    EXPECT_EQ(ship->GetBounds(), cBaseModel::TINY_BOUNDS);
}

TEST_F(Model, WhatNodesKeepInWorldSpaceFollowsEveryMoveWhicheverWereReadBetween)
{
    // A move tells only the nodes whose world matrices are valid, so no mix of reads between moves may leave a matrix
    // or a hull behind. The fresh matrix is found in the same order of products as the kept one, to the bit.
    const auto ship = LoadShipModel();
    const std::array<c3dNode*, 5> nodes{ship.get(), &GetNode(*ship, "Hull"), &GetNode(*ship, "Turret1"),
                                        &GetNode(*ship, "Barrel1"), &GetNode(*ship, "Turret2")};
    const std::function<mat4x4(const c3dNode&)> fresh = [&](const c3dNode& node) {
        return node.GetParent() ? Concatenate(node.GetLocalMatrix(), fresh(*node.GetParent())) : node.GetLocalMatrix();
    };
    const auto read = [](c3dNode& node) {
        if (auto* hull = dynamic_cast<cBoundingHull*>(&node))
            return hull->GetHullSphere().center;
        return node.GetWorldPosition();
    };

    float step = 0;
    for (c3dNode* readBefore : nodes)
    {
        for (c3dNode* readAfter : nodes)
        {
            ship->SetPosition({++step, 0, 0});
            read(*readBefore);
            ship->SetRotation(QuatFromAxAng(Vec3UnitZ, 0.1f * step));
            nodes[2]->SetRotation(QuatFromAxAng(Vec3UnitZ, -0.2f * step));

            const tVec3<float> kept = read(*readAfter);
            EXPECT_EQ(readAfter->GetWorldMatrix(), fresh(*readAfter));
            if (auto* hull = dynamic_cast<cBoundingHull*>(readAfter))
            {
                hull->InvalidateHull();
                EXPECT_EQ(kept, hull->GetHullSphere().center);
            }
        }
    }
}

TEST_F(Model, BonesCountAsCubesAndSkinnedMeshesNotAtAll)
{
    const auto model = LoadModel("models/sampler.bmod", DescribeSampler());
    EXPECT_FLOAT_EQ(model->GetBounds().min.x, -9);
    EXPECT_FLOAT_EQ(model->GetBounds().max.z, 3) << "That of the hull: the arm reaches up to 4";
}

TEST_F(Model, StateTravelsInItsFixedLayout)
{
    const auto original = LoadBoxModel(), copy = LoadBoxModel();
    original->SetHidden(true);
    original->SetPosition({1, 2, 3});
    original->SetRotation(QuatFromAngles({1, 0, 2}));
    original->SetScale({4, 5, 6});
    for (const uint32_t key : {7, 8, 9})
        EXPECT_TRUE(original->SetKeyedValue(key, 1, 2));
    EXPECT_FALSE(original->SetKeyedValue(8, 1, 2));
    EXPECT_FALSE(original->SetKeyedValue(6, 1, 0));
    EXPECT_TRUE(original->SetKeyedValue(7, 1, 0));

    cByteWriter writer;
    original->WriteState(writer);
    EXPECT_EQ(writer.GetSize(), 69u);
    cByteReader reader(writer.GetBytes(), "state");
    copy->ReadState(reader);

    using cValue = cDynamicModel::cKeyedValue;
    EXPECT_TRUE(copy->IsHidden());
    EXPECT_EQ(copy->GetWorldMatrix(), original->GetWorldMatrix());
    EXPECT_THAT(copy->GetKeyedValues(), testing::ElementsAre(cValue{8, 1, 2}, cValue{9, 1, 2}));
}

TEST_F(Model, SavedStateThatNoModelCouldHaveIsRefusedAndLeavesTheModelAsItWas)
{
    // What a damaged save can hold: each would spread through every later move of the model and of what follows it.
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float INF = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* m_What;
        size_t m_Offset; ///< Of the float in the state: place at 1, rotation at 13, scale at 29.
        float m_Value;
    } cases[] = {{"place not a number", 9, NaN},        {"place far out", 5, -4.4e23f},
                 {"rotation not a number", 13, NaN},    {"rotation of no length", 25, 0},
                 {"rotation far from unit", 17, 1e20f}, {"scale infinite", 29, INF},
                 {"scale below nothing", 33, -1},       {"scale far too large", 37, 1e30f}};
    const auto original = LoadBoxModel();
    original->SetPosition({1, 2, 3});
    original->SetRotation({0, 0, 0, 1});
    cByteWriter writer;
    original->WriteState(writer);
    for (const auto& [what, offset, value] : cases)
    {
        SCOPED_TRACE(what);
        std::vector<std::byte> state(writer.GetBytes().begin(), writer.GetBytes().end());
        std::memcpy(state.data() + offset, &value, sizeof value);
        const auto copy = LoadBoxModel();
        const mat4x4 before = copy->GetWorldMatrix();
        cByteReader reader(state, "state");
        EXPECT_THROW(copy->ReadState(reader), cException);
        EXPECT_EQ(copy->GetWorldMatrix(), before);
    }
}

TEST_F(Model, PickingFollowsTheSphereAndTheBox)
{
    cLitScene stage;
    const auto plank = LoadBoxModel({8, 0.1f, 1});
    EXPECT_TRUE(Near(plank->ProjectToScreen(stage.m_Scene).XYZ().XY(), {400, 300}, 0.01f));

    // At the plank, a unit is 26 pixels. Its radius is 4.03, so the small sphere's is 1.72.
    const struct
    {
        float m_X, m_Y;
        bool m_OverBox, m_InSmallSphere;
    } cases[] = {{400, 300, true, true},  {440, 300, true, true},   {450, 300, true, false},
                 {400, 320, false, true}, {400, 350, false, false}, {510, 300, false, false}};
    for (const auto& [x, y, overBox, inSmallSphere] : cases)
    {
        float distance = 0;
        const line3 ray = stage.m_Camera.GetPickRay(x, y);
        EXPECT_EQ(plank->IntersectRay(stage.m_Scene, x, y, ray, false, &distance), overBox) << x << ", " << y;
        EXPECT_EQ(plank->IntersectRay(stage.m_Scene, x, y, ray, true), inSmallSphere) << x << ", " << y;
        EXPECT_NEAR(distance, std::hypot(x - 400, y - 300), 0.01);
    }

    float distance = 0;
    plank->SetPosition({0, -30, 0});
    EXPECT_FALSE(plank->IntersectRay(stage.m_Scene, 400, 300, stage.m_Camera.GetPickRay(400, 300), true, &distance));
    EXPECT_EQ(distance, -1);
}

TEST_F(Model, MarkerIsTestedOnlyWhileItsPointIsOnScreen)
{
    cLitScene stage;
    const auto box = LoadBoxModel();
    box->SetScene(&stage.m_Scene);
    box->m_MarkerEnabled = true;
    stage.DrawFrame();
    EXPECT_TRUE(box->IsMarkerVisible());

    Device().m_MarkersFound = false;
    box->m_MarkerPoint = {0, -50, 0};
    stage.DrawFrame();
    EXPECT_TRUE(box->IsMarkerVisible());

    box->m_MarkerPoint = Vec3Zero;
    stage.DrawFrame();
    EXPECT_FALSE(box->IsMarkerVisible());
}

TEST_F(Model, PlanetIsPushedBackAndSwellsWithDistanceButKeepsItsBounds)
{
    cLitScene stage;
    WritePlanetModel("models/planet.bmod", 500);
    const auto planet = cBMODLoader::Load<cPlanetModel>("models/planet.bmod");
    const box3 bounds = planet->GetBounds();
    planet->SetScene(&stage.m_Scene);
    planet->m_LayerEnabled[3] = true;
    GameTimerServer().m_Time = 60000;

    for (const auto& [distance, depth, swell] :
         {std::array{1000.0f, 150000.0f, 1.0f}, {10350.0f, 205000.0f, 1.06f}, {50000.0f, 260000.0f, 1.12f}})
    {
        Draws().clear();
        stage.Look({0, -distance, 0});
        stage.DrawFrame();
        ASSERT_EQ(Draws().size(), 1u);
        EXPECT_NEAR(Draws()[0].m_State.Get(eTransform::View).m[3][2], depth, 15);
        EXPECT_NEAR(GetNode(*planet, "Sphere04").GetScale().x, swell, 1e-5);
    }
    EXPECT_TRUE(Near(GetNode(*planet, "Sphere04").GetRotation(), QuatFromAngles({0.175f, Pi / 2, 0.21f})));
    EXPECT_EQ(planet->GetBounds(), bounds);

    // With fewer nodes than layers.
    WriteBoxModel("models/rock.bmod");
    const auto rock = cBMODLoader::Load<cPlanetModel>("models/rock.bmod");
    rock->m_LayerEnabled.fill(true);
    rock->SetScene(&stage.m_Scene);
    stage.m_Scene.SetPlanetTrick(false);
    stage.Look({0, -20, 0});
    Draws().clear();
    stage.DrawFrame();
    EXPECT_EQ(Draws().back().m_State.Get(eTransform::View), stage.m_Camera.GetWorldMatrix());
}

TEST_F(Model, ModelsPartsAndScenesMayGoInAnyOrder)
{
    Device().m_Recording = false;
    WriteModel("models/sampler.bmod", DescribeSampler());
    std::mt19937 random(6);
    auto stage = std::make_unique<cLitScene>();
    std::vector<std::unique_ptr<cModel>> models(8);

    const std::function<void(std::unique_ptr<cModel>&, cModel&)> actions[] = {
        [](auto& slot, cModel&) { slot = cBMODLoader::Load("models/sampler.bmod"); },
        [](auto& slot, cModel& other) { slot = CloneOf(other); },
        [](auto& slot, cModel&) { slot = std::make_unique<cMobileModel>("Empty"); },
        [&](auto& slot, cModel&) { slot->SetScene(&stage->m_Scene); },
        [](auto& slot, cModel& other) {
            other.SetParent(nullptr);
            slot->SetParent(slot.get() == &other ? nullptr : KindCast<c3dNode>(other.FindNode("Elbow")));
        },
        [&](auto& slot, cModel&) {
            if (c3dRoot* part = slot->FindNode(std::array{"Hull", "Elbow", "Arm", "glare.flr"}[random() % 4]))
                part->DeleteSelf();
        },
        [](auto&, cModel& other) { cBMODLoader::RemoveCachedByModel(other); },
        [&](auto&, cModel&) { stage->m_Scene.Render(); },
        [&](auto&, cModel&) { stage->DrawFrame(); },
        [&](auto&, cModel&) { stage = random() % 8 ? std::move(stage) : std::make_unique<cLitScene>(); }};

    for (std::unique_ptr<cModel>& slot : models)
        slot = cBMODLoader::Load("models/sampler.bmod");
    for (int step = 0; step < 4000; ++step)
    {
        std::unique_ptr<cModel>& slot = models[random() % models.size()];
        cModel& other = *models[random() % models.size()];
        actions[random() % std::size(actions)](slot, other);
        slot->PlayAnimation("Bend", static_cast<float>(step));
    }

    EXPECT_GT(Device().m_DrawCount, 100u);
    models.clear();
    cBMODLoader::RemoveCached("MODELS/SAMPLER.BMOD");
    EXPECT_EQ(cModel::GetLiveModelCount(), 0);
    EXPECT_TRUE(stage->m_Scene.GetModels().IsEmpty());
    EXPECT_TRUE(stage->m_Sun.GetScene() && stage->m_Scene.GetLights().GetCount() == 1);
}
