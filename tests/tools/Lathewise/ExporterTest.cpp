#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "tests/Support/Sandbox.h"
#include "tests/tools/Lathewise/Support/ExportHelpers.h"
#include "tools/Lathewise/Exporter/SceneList.h"
#include "tools/Lathewise/GltfHost/PlacementController.h"

#include <gmock/gmock.h>

using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
std::shared_ptr<const cHostObject> MakeObject(eSuperClass superClass, cClassId classId)
{
    return std::make_shared<cHostObject>(cHostObject{superClass, classId});
}

std::shared_ptr<const cHostController> StillAt(const cPlacement& placement)
{
    return std::make_shared<cPlacementController>(cPlacementKeys::Still(placement));
}

std::shared_ptr<const cHostMaterial> Share(cHostMaterial material)
{
    return std::make_shared<cHostMaterial>(std::move(material));
}

/// Gives the triangle's vertices these weights, and adds as many bones as they need.
void AddSkinnedTriangle(cHostScene& scene, const std::vector<std::vector<cBoneWeight>>& weights, int boneCount)
{
    cHostModifier modifier{CLASS_SKIN_MODIFIER, {.m_Points = weights}};
    for (int bone = 0; bone < boneCount; ++bone)
        modifier.m_Skin.m_Bones.push_back(
            {&scene.AddNode({.m_Object = MakeObject(eSuperClass::Helper, CLASS_BONE_HELPER)})});
    AddMeshNode(scene, "Skin").m_Modifiers = {modifier};
}

/// A transform controller that, like those of a character rig, has only a whole-transform rotation part.
class cRigController final : public cHostController
{
public:
    eSuperClass GetSuperClass() const override { return eSuperClass::TransformController; }
    int GetKeyCount() const override { return 2; }
    HostTime GetKeyTime(int key) const override { return key * 10; }

    ControllerValue GetValue(HostTime time) const override
    {
        return QuatObjectMatrix({static_cast<float>(time), 0, 0}, QuatFromAxAng(Vec3UnitZ, 1.0f), {2, 3, 4});
    }

    const cHostController* GetSubController(eTransformChannel channel) const override
    {
        return channel == eTransformChannel::Rotation ? this : nullptr;
    }
};
} // namespace

TEST(SceneWalk, SortsNodesByNameAndObject)
{
    const cHostNode camera{.m_Object = MakeObject(eSuperClass::Camera, CLASS_TARGET_CAMERA)};
    const auto point = MakeObject(eSuperClass::Helper, CLASS_POINT_HELPER);
    const auto mesh = std::make_shared<cHostObject>(cHostObject{.m_Mesh = std::make_shared<cHostMesh>()});
    const std::pair<cHostNode, std::optional<eEntryKind>> cases[] = {
        {{.m_Name = "Bip01 Spine", .m_Object = mesh}, eEntryKind::Bone},
        {{.m_Name = "Bip01 L Finger1"}, eEntryKind::Bone},
        {{.m_Name = "Bip01 R Finger02"}, std::nullopt},
        {{.m_Name = "Bip01 HeadNub"}, std::nullopt},
        {{.m_Name = "bip01 Head"}, eEntryKind::Dummy},
        {{.m_Name = "Limb", .m_Object = MakeObject(eSuperClass::Geometry, CLASS_BONE_OBJECT)}, eEntryKind::Bone},
        {{.m_Name = "Puff", .m_Object = mesh, .m_Material = Share({"CLOUD_a"})}, eEntryKind::Cloud},
        {{.m_Name = "Rock", .m_Object = mesh, .m_Material = Share({"cloud_a"})}, eEntryKind::Mesh},
        {{.m_Name = "flare_blue", .m_Object = point}, eEntryKind::Flare},
        {{.m_Name = "Point01", .m_Object = point}, std::nullopt},
        {{.m_Name = "Sun", .m_Object = MakeObject(eSuperClass::Light, {0x1013, 0})}, std::nullopt},
        {{.m_Name = "Aim", .m_TargetOf = &camera}, eEntryKind::CameraTarget},
    };
    for (const auto& [node, kind] : cases)
    {
        cHostScene scene;
        scene.AddNode(node);
        const cSceneList list(scene, false);
        EXPECT_EQ(list.GetEntries().empty() ? std::nullopt : std::optional(list.GetEntries()[0].m_Kind), kind)
            << node.m_Name;
    }
}

TEST(SceneWalk, DropsInstancesAndChildrenOfCamerasButCountsWhatItLists)
{
    cHostScene scene;
    const cHostNode& camera = scene.AddNode({.m_Object = MakeObject(eSuperClass::Camera, CLASS_TARGET_CAMERA)});
    AddMeshNode(scene, "Lost").m_Parent = &camera;
    const cHostNode& first = AddMeshNode(scene, "First");
    const cHostNode& instance = scene.AddNode({.m_Name = "Instance", .m_Object = first.m_Object});
    scene.AddNode({.m_Name = "Orphan", .m_Parent = &instance});
    scene.AddNode({.m_Name = "Child", .m_Parent = &first});

    const Bmod::cContents model = ExportAndRead(scene);
    EXPECT_EQ(model.Outline(), "OBST:First DUMY:First/Child DUMY:Orphan");
    EXPECT_EQ(model.GetNode("Child").m_Index, 4);
}

TEST(Exporter, ModelWithoutObjectsIsExactlyItsFrame)
{
    cHostScene scene;
    EXPECT_TRUE(RunExport(scene).m_Succeeded);
    EXPECT_FALSE(std::filesystem::exists("model.bmod"));

    scene.AddNode({.m_Object = MakeObject(eSuperClass::Camera, CLASS_TARGET_CAMERA)});
    ASSERT_TRUE(RunExport(scene).m_Succeeded);
    using namespace std::string_literals;
    EXPECT_EQ(ReadFile("model.bmod"),
              "OMOD\x44\0\0\0\x0D\0\1\0MBOX\x20\0\0\0"s + std::string(24, '\0') +
                  "BLST\x0C\0\0\0\0\0\0\0ASEL\x0C\0\0\0\0\0\0\0TIME\x20\0\0\0Mon Mar 18 18:55:26 2002"s);
    EXPECT_FALSE(RunExport(scene, "nowhere/model.bmod").m_Succeeded);
}

TEST(Exporter, BakesTheObjectOffsetAndKeepsNormalsFarFromTheOrigin)
{
    cHostScene scene;
    cHostNode& node = AddMeshNode(scene, "Far");
    node.m_TransformController = StillAt({{10000, 0, 0}});
    node.m_ObjectOffset = {{0, 0, 5}, QuatFromAxAng(Vec3UnitX, Pi), {{2, 2, 2}}};

    const Bmod::cContents model = ExportAndRead(scene);
    const Bmod::cNode& far = model.GetNode("Far");
    EXPECT_POINT(far.m_Shapes[0].m_Vertices[2].m_Position, 0, -2, 5);
    for (const Bmod::cVertex& vertex : far.m_Shapes[0].m_Vertices)
        EXPECT_POINT(vertex.m_Normal, 0, 0, -1);
    EXPECT_POINT(far.m_Box[0], 0, -2, 5);
    EXPECT_POINT(model.m_Box[1], 10004, 4, -5); // The model's box takes the offset a second time.
}

TEST(Exporter, SplitsVerticesButSharesNormalsWithinASmoothingGroup)
{
    for (const uint32_t secondGroups : {3u, 2u})
    {
        cHostMesh mesh = MakeTriangleMesh();
        mesh.m_Vertices.push_back(Vec3UnitZ);
        mesh.m_Faces.push_back({{0, 2, 3}, secondGroups});
        mesh.m_Colours = {{{0.0f, 0.5f, 1.0f}}, {{}, {}}};
        mesh.m_MapChannels = {{}, {mesh.m_Vertices, {{0, 1, 2}, {0, 2, 3}}}, {}, {{Vec3Zero}, {{}, {}}}};
        cHostScene scene;
        AddMeshNode(scene, "Fold", mesh);

        const Bmod::cShape shape = ExportAndRead(scene).m_Nodes[0].m_Shapes[0];
        EXPECT_EQ(shape.m_Format, 0x252u);
        ASSERT_EQ(shape.m_Vertices.size(), 6u);
        EXPECT_POINT(shape.m_Vertices[0].m_Normal, secondGroups == 3 ? Point3(1, 0, 1).Normalized() : Vec3UnitZ);
        EXPECT_EQ(shape.m_Vertices[0].m_Colour, 0xFF007FFFu);
        EXPECT_EQ(shape.m_Vertices[0].m_Coords[0], tVec2<float>(0, 1));
        EXPECT_THAT(shape.m_TextureScales, ElementsAre(1.0f, 0.5f));
    }
}

TEST(Exporter, LoggedProblemFailsTheExportButKeepsTheFile)
{
    for (const float gap : {0.0011f, 0.0009f})
    {
        cHostMesh mesh = MakeTriangleMesh();
        mesh.m_Vertices.push_back({-gap, 0, 0});
        cHostScene scene;
        AddMeshNode(scene, "Loose", mesh);
        EXPECT_EQ(RunExport(scene, "100%s.bmod").m_Succeeded, gap > 0.001f);
        EXPECT_EQ(Bmod::Read("100%s.bmod").Outline(), "OBST:Loose");
        std::filesystem::remove("100%s.bmod");
    }
    EXPECT_EQ(ReadFile("modelexporter.log"), "100%s.bmod: Object 'Loose' is not welded !\n");
}

TEST(Exporter, RefusesWhatTheFormatCannotNumber)
{
    const auto materials = [](cHostScene& scene, int count) {
        for (int i = 0; i < count; ++i)
            AddMeshNode(scene, "").m_Material = Share({"'" + std::to_string(i)});
    };
    const auto bones = [](cHostScene& scene, int count) {
        for (int i = 0; i < count; ++i)
            AddSkinnedTriangle(scene, {{{0, 1}}, {{0, 1}}, {{0, 1}}}, 1);
    };
    const auto vertices = [](cHostScene& scene, int count) {
        cHostMesh mesh;
        for (int i = 0; i < count; ++i)
        {
            mesh.m_Vertices.push_back({static_cast<float>(i), 0, 0});
            mesh.m_Faces.push_back({{i, i, i}});
        }
        AddMeshNode(scene, "", mesh);
    };
    const std::tuple<void (*)(cHostScene&, int), int, const char*> cases[] = {
        {materials, 256, "256 materials"}, {bones, 256, "256 bones"}, {vertices, 65536, "65536 vertices"}};

    for (const auto& [fill, limit, text] : cases)
    {
        cHostScene full, overfull;
        fill(full, limit);
        fill(overfull, limit + 1);
        EXPECT_TRUE(RunExport(full, "#full.bmod").m_Succeeded) << text;
        const cExportOutcome outcome = RunExport(overfull);
        EXPECT_FALSE(outcome.m_Succeeded);
        EXPECT_THAT(outcome.m_Messages, HasSubstr(text));
        EXPECT_FALSE(std::filesystem::exists("model.bmod"));
    }
}

TEST(Materials, MergeOnlyWhenTheyWouldBeDrawnAlike)
{
    const std::pair<cHostMaterial, size_t> cases[] = {
        {{.m_Name = "Other 'a.mat'"}, 1},
        {{.m_Name = "'b.mat'"}, 2},
        {{.m_Name = "'a.mat'", .m_Diffuse = Vec3UnitZ}, 2},
        {{.m_Name = "'a.mat'", .m_Opacity = 0.5f}, 2},
        {{.m_Name = "'a.mat'", .m_TwoSided = true}, 2},
        {{.m_Name = "'a.mat'", .m_SelfIllumination = 1.0f}, 2},
        {{.m_Name = "'a.mat'", .m_Maps = {std::make_shared<cHostTextureMap>()}}, 2},
    };
    int number = 0;
    for (const auto& [second, expected] : cases)
    {
        SCOPED_TRACE(number++);
        cHostScene scene;
        AddMeshNode(scene, "").m_Material = Share({"First 'a.mat'"});
        AddMeshNode(scene, "").m_Material = Share(second);
        EXPECT_EQ(ExportAndRead(scene).m_Materials.size(), expected);
    }
}

TEST(Materials, OutputNameDecidesWhetherTexturesKeepTheirFolders)
{
    cHostScene scene;
    cHostMaterial material{.m_Opacity = 0.5f, .m_Transparency = eTransparency::Additive};
    material.m_Maps[MAP_SLOT_DIFFUSE] =
        std::make_shared<cHostTextureMap>(cHostTextureMap{.m_FileName = "maps\\rock.tga"});
    AddMeshNode(scene, "").m_Material = Share(material);
    std::filesystem::create_directory("$out");

    EXPECT_THAT(ExportAndRead(scene, "$out/a.bmod").m_Textures, ElementsAre("rock.tga"));
    EXPECT_THAT(ExportAndRead(scene, "$out/$a.bmod").m_Textures, ElementsAre("maps\\rock.tga"));
    EXPECT_THAT(ExportAndRead(scene, "#a.bmod").m_Textures, ElementsAre("maps\\rock.tga"));
    EXPECT_THAT(Bmod::Read("#a.bmod").m_Materials[0].m_States, ElementsAre(2, 2, 4, 2, 0, 1, 1));
}

TEST(Materials, MeshWithoutOneGetsADefaultAndTheTangentLayout)
{
    cHostScene scene;
    AddMeshNode(scene, "").m_Material = nullptr;
    const Bmod::cContents model = ExportAndRead(scene);
    ASSERT_EQ(model.m_Materials.size(), 1u);
    EXPECT_EQ(model.m_Materials[0].m_Colours[0], tVec4(0.5f, 0.5f, 0.5f, 0));
    EXPECT_EQ(model.m_Nodes[0].m_Shapes[0].m_Format, 0x540402u);
}

TEST(Skins, KeepTheFourHeaviestBones)
{
    cHostScene scene;
    AddSkinnedTriangle(scene, {{{0, 0.1f}, {1, 0.3f}, {2, 0.2f}, {3, 0.3f}, {4, 0.1f}}, {{1, 2.0f}}, {{1, 1.0f}}}, 5);
    EXPECT_EQ(RunExport(scene).m_Messages, "Maximun 4 bones per vertex allowed !\n");

    const Bmod::cContents model = Bmod::Read("model.bmod");
    const Bmod::cShape& shape = model.GetNode("Skin").m_Shapes[0];
    EXPECT_EQ(shape.m_Format, 0x101Cu);
    EXPECT_THAT(shape.m_Vertices[0].m_Weights,
                testing::Pointwise(testing::FloatEq(), {0.3f / 0.9f, 0.3f / 0.9f, 0.2f / 0.9f}));
    EXPECT_THAT(shape.m_Vertices[1].m_Weights, ElementsAre(1, 0, 0));
    std::vector<int> nodes;
    for (const uint8_t bone : shape.m_Vertices[0].m_Bones)
        nodes.push_back(model.m_Bones.at(bone).m_Node);
    EXPECT_THAT(nodes, ElementsAre(1, 3, 2, 0));
}

TEST(Skins, VerticesWithoutWeightStayWhereTheyAre)
{
    cHostScene unbound;
    AddSkinnedTriangle(unbound, {{}, {}, {}}, 1);
    EXPECT_EQ(ExportAndRead(unbound).GetNode("Skin").m_Shapes[0].m_Format, 0x012u);

    // Another skin comes first, so that the bone table does not begin with this one's bones.
    cHostScene partly;
    AddSkinnedTriangle(partly, {{{0, 1}}, {{0, 1}}, {{0, 1}}}, 1);
    partly.m_Nodes[1]->m_Name = "Other";
    AddSkinnedTriangle(partly, {{{0, 0.5f}, {1, 0.5f}}, {}, {{1, 0.0f}}}, 2);
    EXPECT_THAT(RunExport(partly).m_Messages, HasSubstr("without bone weights"));
    const Bmod::cContents model = Bmod::Read("model.bmod");
    const Bmod::cShape& shape = model.GetNode("Skin").m_Shapes[0];
    for (const size_t index : {1, 2})
    {
        EXPECT_EQ(shape.m_Vertices[index].m_Position, MakeTriangleMesh().m_Vertices[index]);
        EXPECT_THAT(shape.m_Vertices[index].m_Weights, ElementsAre(1));
        EXPECT_EQ(model.m_Bones.at(shape.m_Vertices[index].m_Bones[0]).m_Node, 2) << "the skin's own first bone";
    }
}

TEST(Skins, MovedBoneIsUndoneAndUnexportedBoneIsReported)
{
    cHostScene scene;
    AddSkinnedTriangle(scene, {{{0, 1}}, {{0, 1}}, {{0, 1}}}, 1);
    scene.m_Nodes[0]->m_TransformController = StillAt({{0, 0, 3}});
    scene.m_Nodes[1]->m_Selected = true;
    EXPECT_EQ(RunExport(scene, "model.bmod", 1).m_Messages, "HIBA!\n");

    const Bmod::cContents model = Bmod::Read("model.bmod");
    EXPECT_EQ(model.m_Bones.at(0).m_Node, -1);
    EXPECT_POINT(model.GetNode("Skin").m_Shapes[0].m_Vertices[0].m_Position, 0, 0, -3);
}

TEST(Tracks, NotesCutTheKeysIntoSegments)
{
    cPlacementKeys keys = cPlacementKeys::Still({});
    keys.m_Positions = {{-100, {1, 0, 0}, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}}, {100, {3, 0, 0}}, {200, {4, 0, 0}}};
    keys.m_Scales = {{0, {}}, {5000, {}}};
    cHostScene scene{.m_AnimationEnd = 6000};
    scene.AddNode({.m_TransformController = std::make_shared<cPlacementController>(keys, TCB_CONTROLLER_CLASSES[1])});
    scene.AddNode({.m_VisibilityController = std::make_shared<tKeyController<float>>(
                       eSuperClass::FloatController, std::vector<tControllerKey<float>>{{0, 1.0f}, {150, 0.0f}})});
    scene.m_TrackNodes = {
        {CLASS_GLOBAL_TRACKS, {{{-200, "rise  \nslowly"}, {-50, "*"}, {50, "walk"}, {200, "*"}, {4000, "idle"}}}}};

    const Bmod::cContents model = ExportAndRead(scene);
    using Segment = std::pair<std::string, float>;
    using Bmod::Key;
    EXPECT_THAT(model.m_Segments, ElementsAre(Segment("rise", 150), Segment("walk", 150)));
    const auto& moving = model.m_Nodes[0].m_Tracks;
    EXPECT_EQ(moving[0].size(), 1u);
    EXPECT_THAT(moving[0].at("TRPS"),
                ElementsAre(Key{0, 0, 0, 0, 0, 0, 1, 0, 0}, Key{100, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 1, 0, 0}));
    EXPECT_THAT(moving[1].at("TRPS"), ElementsAre(Key{0, 0, 0, 0, 0, 0, 2.5f, 0, 0}, Key{50, 0, 0, 0, 0, 0, 3, 0, 0},
                                                  Key{150, 0, 0, 0, 0, 0, 4, 0, 0}));
    const auto& blinking = model.m_Nodes[1].m_Tracks;
    EXPECT_THAT(blinking[0].at("TRVS"), ElementsAre());
    EXPECT_THAT(blinking[1].at("TRVS"), ElementsAre(Key{0, 1}, Key{100, 0}));
}

TEST(Tracks, RotationThatDiffersOnlyInWMoves)
{
    cPlacementKeys keys = cPlacementKeys::Still({});
    keys.m_Rotations = {{0, {0.6f, 0, 0, 0.8f}}, {10, {0.6f, 0, 0, -0.8f}}};
    cHostScene scene{.m_AnimationEnd = 10};
    scene.AddNode({.m_TransformController = std::make_shared<cPlacementController>(keys)});

    const Bmod::cContents model = ExportAndRead(scene);
    ASSERT_EQ(model.m_Segments.size(), 1u);
    EXPECT_EQ(model.m_Segments[0].first, "GLOBAL");
    EXPECT_EQ(model.m_Nodes[0].m_Tracks[0].at("TRRO").size(), 2u);
}

TEST(Tracks, WholeTransformControllerIsSampledRelativeToTheParent)
{
    cHostScene scene{.m_AnimationEnd = 10};
    const cHostNode& parent =
        scene.AddNode({.m_TransformController = StillAt({{5, 6, 7}, QuatFromAxAng(Vec3UnitY, 2.0f)})});
    scene.AddNode(
        {.m_Name = "Rigged", .m_Parent = &parent, .m_TransformController = std::make_shared<cRigController>()});

    const Bmod::cNode node = ExportAndRead(scene).GetNode("Rigged");
    EXPECT_POINT(node.m_Scale, 2, 3, 4);
    EXPECT_NEAR(Dot(node.m_Rotation, QuatFromAxAng(Vec3UnitZ, 1.0f)), 1.0f, 1e-5f);
    EXPECT_NEAR(node.m_Tracks.at(0).at("TRPS").back()[6], 10.0f, 1e-4f);
}

TEST(Tracks, LightHasItsColourKeys)
{
    cHostObject light{eSuperClass::Light, CLASS_OMNI_LIGHT};
    light.m_Light.m_AffectsSpecular = false;
    light.m_Light.m_ColourController = std::make_shared<tKeyController<Point3>>(
        eSuperClass::PointController, std::vector<tControllerKey<Point3>>{{0, Vec3One}, {10, Vec3UnitX}});
    cHostScene scene{.m_AnimationEnd = 10};
    scene.AddNode({.m_Object = std::make_shared<cHostObject>(light)});

    const Bmod::cNode node = ExportAndRead(scene).m_Nodes[0];
    EXPECT_THAT(node.m_LightOrFlare, ElementsAre(1, 1, 1, 0, 0, 0, 1, 0, 0));
    EXPECT_THAT(node.m_Tracks.at(0).at("TRCL").back(), ElementsAre(10, 0, 0, 0, 0, 0, 1, 0, 0));
}
