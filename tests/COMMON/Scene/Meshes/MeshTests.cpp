#include "COMMON/Graphics/Materials/MaterialSettings.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Scene/Lights/PointLight.h"
#include "COMMON/Scene/Meshes/Dynamic3dObject.h"
#include "COMMON/Scene/Meshes/Morphed3dObject.h"
#include "COMMON/Scene/Meshes/Skined3dObject.h"
#include "COMMON/Scene/Models/MobileModel.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/COMMON/Scene/Support/LitScene.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"

#include <gmock/gmock.h>

#include <random>

using namespace Testing;

namespace
{
class Mesh : public cNullGraphicsTest
{
protected:
    template <class Kind> Kind& Show(std::unique_ptr<Kind> model)
    {
        Kind& shown = *model;
        shown.SetScene(&m_Stage.m_Scene);
        m_Models.push_back(std::move(model));
        return shown;
    }

    /// The sampler, with nothing but that mesh to be seen.
    template <class Kind = cDynamicModel> Kind& ShowPart(const std::string& name)
    {
        Kind& model = Show(LoadModel<Kind>("models/sampler.bmod", DescribeSampler()));
        for (const char* part : {"Hull", "Arm", "Face"})
            GetNode(model, part).SetHidden(part != name);
        return model;
    }

    /// The draws of a frame that come from buffers.
    std::vector<cRecordedDraw> DrawMeshes()
    {
        Draws().clear();
        m_Stage.DrawFrame();
        std::erase_if(Draws(), [](const cRecordedDraw& draw) { return draw.m_FromMemory; });
        return Draws();
    }

    cLitScene m_Stage;
    std::vector<std::unique_ptr<cModel>> m_Models;
};

/// The nearest point at which the ray enters a front face of the finest level, found in world space.
std::optional<tVec3<float>> HitByBruteForce(c3dObject& object, const line3& ray)
{
    std::optional<float> nearest;
    const mat4x4& world = object.GetWorldMatrix();
    for (const cFaceSection& section : object.GetBase()->GetLevelSections(0))
    {
        for (uint32_t number = 0; number < section.m_TriangleCount; ++number)
        {
            const tTriangle<float> face = *object.GetBase()->GetTriangle(section.m_FirstIndex + 3 * number);
            const tVec3<float> corner = world.TransformPoint(face.p0), offset = ray.point - corner;
            const tVec3<float> a = world.TransformPoint(face.p1) - corner, b = world.TransformPoint(face.p2) - corner;
            const float facing = Dot(a, Cross(ray.direction, b));
            const float u = Dot(offset, Cross(ray.direction, b)) / facing;
            const float v = Dot(ray.direction, Cross(offset, a)) / facing;
            const float reach = Dot(b, Cross(offset, a)) / facing;
            if (facing > 0 && u >= 0 && v >= 0 && u + v <= 1 && reach > 0)
                nearest = std::min(reach, nearest.value_or(reach));
        }
    }
    return nearest ? std::optional(ray.PointAt(*nearest)) : std::nullopt;
}
} // namespace

TEST(MeshLevels, MetricAtAThresholdStaysWithTheFinerLevel)
{
    const cLODInfo info{{{10}, {20}, {40}}};
    for (const auto& [metric, level] : {std::pair{5, 0}, {10, 0}, {20, 0}, {25, 1}, {40, 1}, {41, 2}})
        EXPECT_EQ(info.ChooseLevel(metric), level) << metric;
}

TEST_F(Mesh, LevelOfDetailDependsOnDistanceViewAndScale)
{
    cModel& model = ShowPart("Hull");
    c3dObject& hull = GetNode<c3dObject>(model, "Hull");
    cBase3dObject& mesh = *hull.GetBase();
    ASSERT_GE(mesh.m_Levels.GetCount(), 3);
    const auto isFinest = [&] {
        return mesh.GetLevelRange(&hull, &m_Stage.m_Camera).data() == mesh.GetLevelSections(0).data();
    };

    // On this screen and at 60 degrees, the metric is 0.0015 / (400 / 1024) * (60 / 45) for each unit of distance.
    const float border = mesh.m_Levels[1].m_Threshold / 0.00512f;
    m_Stage.Look({0, -0.99f * border, 0});
    EXPECT_TRUE(isFinest());
    m_Stage.Look({0, -1.01f * border, 0});
    EXPECT_FALSE(isFinest());
    EXPECT_EQ(DrawMeshes().at(0).m_PrimitiveCount, mesh.GetLevelSections(1)[0].m_TriangleCount);

    model.SetScale(Vec3One * 2);
    EXPECT_TRUE(isFinest());
    m_Stage.m_Scene.m_LodFactor = 2;
    EXPECT_FALSE(isFinest());
}

namespace
{
/// The corners of every triangle of a level, in order.
std::vector<tVec3<float>> LevelCorners(const cBase3dObject& mesh, int level)
{
    std::vector<tVec3<float>> corners;
    for (const cFaceSection& section : mesh.GetLevelSections(level))
        for (uint32_t number = 0; number < section.m_TriangleCount; ++number)
        {
            const tTriangle<float> face = *mesh.GetTriangle(section.m_FirstIndex + 3 * number);
            corners.insert(corners.end(), {face.p0, face.p1, face.p2});
        }
    return corners;
}

std::unique_ptr<cModel> LoadLoneBall(int segments)
{
    cSceneBuilder scene;
    const int steel = scene.AddMaterial({.m_Name = "Steel 'hull.mat'"});
    scene.AddNode({.m_Name = "Ball", .m_Mesh = scene.AddMesh({Shapes::Sphere(1, segments, segments / 2, steel)})});
    const std::string path = "models/#lone" + std::to_string(segments) + ".bmod";
    WriteModel(path, scene);
    return cBMODLoader::Load(path);
}

cBase3dObject& GetBall(const cModel& model)
{
    return *GetNode<c3dObject>(model, "Ball").GetBase();
}
} // namespace

// Written in full detail, the given levels are read back with their thresholds, each drawing the triangles that it
// would have drawn as a model of its own, while the finest level keeps its box; the stand-ins leave no node behind.
TEST_F(Mesh, GivenLevelsComeBackWithTheirThresholdsAndTriangles)
{
    cSceneBuilder scene;
    const int steel = scene.AddMaterial({.m_Name = "Steel 'hull.mat'"});
    const int ball = scene.AddMesh({Shapes::Sphere(1, 16, 8, steel)});
    scene.AddMeshLevels(ball, {{10, {Shapes::Sphere(1, 8, 4, steel)}}, {30, {Shapes::Sphere(1, 4, 2, steel)}}});
    scene.AddNode({.m_Name = "Ball", .m_Mesh = ball});
    scene.AddNode({.m_Name = "Box", .m_Mesh = scene.AddMesh({Shapes::Box({1, 1, 1}, steel)})});
    const auto model = LoadModel("models/#levels.bmod", scene);

    cBase3dObject& mesh = GetBall(*model);
    ASSERT_EQ(mesh.m_Levels.GetCount(), 3);
    for (const auto& [level, threshold, segments] : {std::tuple{0, 0.0f, 16}, {1, 10.0f, 8}, {2, 30.0f, 4}})
    {
        SCOPED_TRACE(level);
        EXPECT_EQ(mesh.m_Levels[level].m_Threshold, threshold);
        ASSERT_EQ(mesh.GetLevelSections(level).size(), 1u);
        const auto lone = LoadLoneBall(segments);
        EXPECT_EQ(LevelCorners(mesh, level), LevelCorners(GetBall(*lone), 0));
        if (level == 0)
        {
            EXPECT_EQ(mesh.GetBounds(), GetBall(*lone).GetBounds());
        }
    }
    EXPECT_EQ(model->GetNodes().GetCount(), 2);
    EXPECT_EQ(model->FindNode("Ball LEVEL 1"), nullptr);
    EXPECT_EQ(GetNode<c3dObject>(*model, "Box").GetBase()->m_Levels.GetCount(), 1);
}

TEST_F(Mesh, GivenLevelsThatCannotStandInAreRefused)
{
    struct cCase
    {
        const char* m_What;
        const char* m_Path;
        float m_Radius;
        float m_SecondThreshold;
    };
    const cCase CASES[] = {{"a level that reaches out of the box", "models/#wide.bmod", 1.5f, 20},
                           {"thresholds that do not rise", "models/#falling.bmod", 1, 5},
                           {"a mesh that the exporter also simplified", "models/simplified.bmod", 1, 20}};
    for (const cCase& test : CASES)
    {
        SCOPED_TRACE(test.m_What);
        cSceneBuilder scene;
        const int steel = scene.AddMaterial({.m_Name = "Steel 'hull.mat'"});
        const int ball = scene.AddMesh({Shapes::Sphere(1, 24, 12, steel)});
        scene.AddMeshLevels(ball, {{10, {Shapes::Sphere(test.m_Radius, 8, 4, steel)}},
                                   {test.m_SecondThreshold, {Shapes::Sphere(1, 4, 2, steel)}}});
        scene.AddNode({.m_Name = "Ball", .m_Mesh = ball});
        EXPECT_THROW(WriteModel(test.m_Path, scene), cException);
    }
}

TEST_F(Mesh, WhatIsTinyHiddenOrOutOfViewIsNotDrawn)
{
    cModel& ship = Show(LoadShipModel());
    EXPECT_EQ(DrawMeshes().size(), 3u);
    m_Stage.Look({0, -1000, 0});
    EXPECT_EQ(DrawMeshes().size(), 1u) << "The turrets are too small";

    // From here the hull is only partly in view, so what hangs below it tests itself.
    m_Stage.Look({0, -8, 0});
    GetNode(ship, "Turret1").SetPosition({100, 0, 0});
    EXPECT_EQ(DrawMeshes().size(), 2u);
    GetNode(ship, "Hull").SetHidden(true);
    EXPECT_EQ(DrawMeshes().size(), 0u);
}

TEST_F(Mesh, MaterialPassesNeedALightAndTheirLevelAndKeepTheirOrder)
{
    cMaterial& material = *Show(LoadBoxModel()).GetMaterial(0);
    material.ClearPasses();
    for (const uint32_t detail : {2, 3, 0, 1})
    {
        cMaterialPass& pass = material.AddPass({});
        pass.Detail = detail;
        pass.RenderEffect = 2;
        pass.TextureFactor = argb(detail);
    }

    std::vector<uint32_t> drawn;
    for (const cRecordedDraw& draw : DrawMeshes())
        drawn.push_back(draw.m_State.Get(eRenderState::TextureFactor));
    EXPECT_THAT(drawn, testing::ElementsAre(2, 0, 1));

    m_Stage.m_Sun.SetScene(nullptr);
    EXPECT_TRUE(DrawMeshes().empty());
}

TEST_F(Mesh, ASectionIsSkippedIfItsMaterialIsNotThereButNeedsNoneIfItNamesNone)
{
    cModel& box = Show(LoadBoxModel());
    uint32_t& material = KindCast<c3dObject>(&GetNode(box, "Hull"))->GetBase()->m_Sections[0].m_Material;

    material = 200;
    EXPECT_TRUE(DrawMeshes().empty());

    material = cFaceSection::NO_MATERIAL;
    m_Stage.m_Sun.SetScene(nullptr);
    EXPECT_EQ(DrawMeshes().size(), 1u);
}

TEST_F(Mesh, TakesUpToEightLightsOfItsGroupThatReachIt)
{
    cModel& box = Show(LoadBoxModel());
    std::vector<std::unique_ptr<cPointLight>> lamps;
    const auto addLamp = [&](float range) {
        cPointLight& lamp = *lamps.emplace_back(std::make_unique<cPointLight>("Lamp"));
        lamp.SetPosition({5, 0, 0});
        lamp.SetRange(range);
        lamp.SetScene(&m_Stage.m_Scene);
    };
    const auto countLights = [&] { return std::ranges::count(DrawMeshes().at(0).m_State.m_LightEnabled, true); };

    addLamp(5);
    addLamp(5.1f);
    EXPECT_EQ(countLights(), 2);
    while (lamps.size() < 12)
        addLamp(10);
    EXPECT_EQ(countLights(), 8);

    box.SetLightGroup(3);
    EXPECT_EQ(countLights(), 0);
    EXPECT_FALSE(Draws()[0].m_State.Get<bool>(eRenderState::Lighting));
}

TEST_F(Mesh, MorphBindsTheWeightedTargetsAndItsOwnWorldMatrix)
{
    cModel& model = ShowPart("Face");
    cMorphed3dObject& face = GetNode<cMorphed3dObject>(model, "Face");
    model.SetMorphWeight(1, -1);
    model.SetMorphWeight(2, 0.25f);
    model.SetMorphWeight(3, 1);
    EXPECT_EQ(face.GetWeight(3), 0) << "The last target has no weight";

    const cGpuState state = DrawMeshes().at(0).m_State;
    EXPECT_EQ(state.m_Streams[1].m_Buffer, face.GetBase()->GetVertexBuffer(2).GetDeviceBuffer());
    EXPECT_EQ(state.m_Streams[2].m_Buffer, face.GetBase()->GetVertexBuffer(1).GetDeviceBuffer());
    EXPECT_EQ(state.m_Constants[MORPH_WEIGHTS_REGISTER], (cShaderConstant{0.25f, 0, 0, 0}));

    for (const tRef<cMaterial>& material : model.m_Materials)
        material->Assign(cMaterial());
    EXPECT_EQ(DrawMeshes().at(0).m_State.Get(eTransform::World), face.GetWorldMatrix());
}

TEST_F(Mesh, EveryPassOfASkinGetsThePaletteAndMissingBonesStayPut)
{
    cModel& model = ShowPart("Arm");
    model.SetPosition({1, 0, 0});
    model.PlayAnimation("Bend", 4000);
    model.GetMaterial(0)->AddPass({});

    const std::vector<cRecordedDraw> draws = DrawMeshes();
    ASSERT_EQ(draws.size(), 2u);
    const tVec3<float> fingertip(-8, 0, 4);
    for (const cRecordedDraw& draw : draws)
    {
        EXPECT_TRUE(draw.m_State.Get<bool>(eRenderState::IndexedVertexBlendEnable));
        const tVec3<float> a = draw.m_State.Get(WorldTransform(0)).TransformPoint(fingertip);
        const tVec3<float> b = draw.m_State.Get(WorldTransform(1)).TransformPoint(fingertip);
        EXPECT_TRUE(Near(a + b, tVec3<float>(-7, 0, 4) + tVec3<float>(-11, 0, 0), 0.01f)) << "One bone for each place";
    }
    EXPECT_EQ(State().Get<eVertexBlend>(eRenderState::VertexBlend), eVertexBlend::Disable);

    GetNode(model, "Shoulder").DeleteSelf();
    EXPECT_EQ(DrawMeshes().at(0).m_State.Get(WorldTransform(1)), model.GetWorldMatrix());

    model.SetHidden(true);
    ShowPart<cMobileModel>("Arm");
    EXPECT_EQ(DrawMeshes().at(0).m_State.Get(WorldTransform(1)), IdentityMat4x4) << "It has no palette";
}

TEST_F(Mesh, DynamicMeshIsDrawnFromWhatItsOwnerWrote)
{
    auto model = std::make_unique<cDynamicModel>("Effect");
    cDynamic3dObject& object = model->AddElement(std::make_unique<cDynamic3dObject>("Shield"));
    cBaseDynamic3dObject& mesh = *object.GetBase();
    Show(std::move(model));
    m_Stage.DrawFrame();

    mesh.CreateDynamicBuffers(FVF_XYZ, 3, 6);
    mesh.GetVertexBuffer().Fill(std::as_bytes(std::span<const tVec3<float>>({Vec3Zero, Vec3UnitX, Vec3UnitZ})));
    std::ranges::copy(std::array<uint16_t, 6>{0, 0, 0, 2, 1, 0}, mesh.GetIndexBuffer().LockAs<uint16_t>(6).begin());
    mesh.GetIndexBuffer().Unlock();
    mesh.m_Sections.Add({.m_VertexCount = 3, .m_FirstIndex = 3, .m_TriangleCount = 1});
    mesh.ComputeBounds();
    object.OnShapeChanged();

    m_Stage.m_Sun.SetScene(nullptr);
    m_Stage.DrawFrame();
    ASSERT_EQ(Draws().size(), 1u) << "A section without a material needs no light";
    EXPECT_THAT(Draws()[0].m_Corners, testing::ElementsAre(2, 1, 0));
    EXPECT_EQ(m_Models[0]->GetBounds().max, tVec3<float>(1, 0, 1));
}

TEST_F(Mesh, AlphaRampRunsAlongWorldX)
{
    cModel& box = Show(LoadBoxModel());
    box.SetPosition({6, 0, 0});
    std::array<tVec3<float>, 8> corners;
    corners[7].x = 10;
    box.ApplyAlphaRamp(corners);

    struct cVertex
    {
        tVec3<float> position, normal;
        argb color;
    };
    for (const cVertex& vertex : DrawMeshes().at(0).Vertices<cVertex>())
        EXPECT_EQ(vertex.color, ArgbWhite.WithAlpha(vertex.position.x < 0 ? 127 : 178));
}

TEST_F(Mesh, RaysFromOutsideAgreeWithBruteForce)
{
    std::mt19937 random(1);
    const auto anywhere = [&] {
        std::uniform_real_distribution<float> unit(-1, 1);
        return tVec3<float>{unit(random), unit(random), unit(random)};
    };

    int number = 0;
    for (const cPrimitiveDesc& shape : {Shapes::Sphere(5, 40, 20), Shapes::Box({10, 2, 6}), Shapes::Quad(10, 8)})
    {
        cSceneBuilder scene;
        scene.AddNode({.m_Name = "Shape", .m_Mesh = scene.AddMesh({shape})});
        const auto model = LoadModel("shape" + std::to_string(++number) + ".bmod", scene);
        model->SetPosition({30, -20, 10});
        model->SetRotation(QuatFromAngles({0.3f, 1.1f, -2}));
        model->SetScale({1, 2, 0.5f});
        c3dObject& object = GetNode<c3dObject>(*model, "Shape");

        tVec3<float> point, normal;
        EXPECT_FALSE(object.IntersectMesh({Vec3Zero, model->GetPosition()}, point, normal)) << "There is no grid yet";
        object.EnsureCollisionGrid();

        int hits = 0;
        for (int shot = 0; shot < 3000; ++shot)
        {
            const tVec3<float> from = model->GetPosition() + anywhere().Normalized() * 25;
            const line3 ray(from, model->GetPosition() + anywhere() * 6 - from);
            const std::optional<tVec3<float>> expected = HitByBruteForce(object, ray);
            ASSERT_EQ(object.IntersectMesh(ray, point, normal), expected.has_value()) << number << ": " << shot;
            if (!expected)
                continue;
            ++hits;
            ASSERT_TRUE(Near(point, *expected, 0.01f)) << number << ": " << shot;
        }
        EXPECT_GT(hits, 300);
    }
}
