#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "tests/Support/Sandbox.h"
#include "tests/tools/Lathewise/Support/ExportHelpers.h"
#include "tools/Lathewise/GltfHost/GltfImport.h"
#include "tools/Lathewise/GltfHost/SmoothingGroups.h"
#include "tools/Lathewise/GltfHost/Welding.h"
#include "tools/Lathewise/SceneBuilder/Shapes.h"

#include <gmock/gmock.h>

using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
/// Imports JSON members as they stand. Buffer view 0 holds the numbers, and view 1 the bytes 0, 1, 2 and 3.
cHostScene ImportJson(const std::string& members, const std::vector<float>& numbers = {0})
{
    const size_t size = numbers.size() * sizeof(float);
    WriteFile("data.bin",
              std::string(reinterpret_cast<const char*>(numbers.data()), size) + std::string("\0\1\2\3", 4));
    const std::string json = R"({"asset": {"version": "2.0"}, "buffers": [{"uri": "data.bin", "byteLength": )" +
                             std::to_string(size + 4) + R"(}], "bufferViews": [{"buffer": 0, "byteLength": )" +
                             std::to_string(size) + R"(}, {"buffer": 0, "byteLength": 4, "byteOffset": )" +
                             std::to_string(size) + "}], " + members + "}";
    return ImportGltf(json, ".").m_Scene;
}

std::string MeshJson(const std::string& accessors, const std::string& primitiveMembers = "")
{
    return R"("nodes": [{"mesh": 0}], "meshes": [{"primitives": [{)" + primitiveMembers +
           R"("attributes": {"POSITION": 0}}]}], "accessors": [{"componentType": 5126, )" + accessors + "}]";
}

Point3 GetKeyPoint(const Bmod::Key& key)
{
    return {key[6], key[7], key[8]};
}

/// A column from z = 0 to 2 whose lower half follows joint 0 and whose upper half follows joint 1.
cPrimitiveDesc MakeLimb(int material = NO_SCENE_PART)
{
    cPrimitiveDesc limb = Shapes::Box({1, 1, 2}, material);
    for (Point3& position : limb.m_Positions)
    {
        position.z += 1;
        limb.m_Weights.push_back({{position.z > 1 ? 1 : 0, 1.0f}});
    }
    return limb;
}
} // namespace

TEST(GltfHost, TurnsYUpIntoZUpWhetherGivenPartsOrAMatrix)
{
    // Both scale by (2, 3, 4), turn a quarter about y and move by (1, 2, 3): they take (1, 1, 1) to (5, 5, 1).
    const Bmod::cContents model = ExportAndRead(ImportJson(R"("nodes": [
        {"translation": [1, 2, 3], "rotation": [0, 0.70710678, 0, 0.70710678], "scale": [2, 3, 4]},
        {"matrix": [0, 0, -2, 0,  0, 3, 0, 0,  4, 0, 0, 0,  1, 2, 3, 1]},
        {"matrix": [1, 0, 0, 0,  0, 1, 0, 0,  0, 0, -1, 0,  4, 4, 2, 1]}])"));
    ASSERT_EQ(model.m_Nodes.size(), 3u);
    for (const Bmod::cNode& node : model.m_Nodes)
        EXPECT_POINT(QuatObjectMatrix(node.m_Position, node.m_Rotation, node.m_Scale).TransformPoint({1, -1, 1}), 5, -1,
                     5);
}

TEST(GltfHost, ExpandsStripsAndFansAndAppliesSparseValues)
{
    const std::string square = R"("type": "VEC3", "count": 4, "bufferView": 0)";
    const std::string sparse =
        R"("type": "VEC3", "count": 4, "sparse": {"count": 3, "values": {"bufferView": 0, "byteOffset": 12},
                                  "indices": {"bufferView": 1, "byteOffset": 1, "componentType": 5121}})";
    const std::vector<float> zigzag = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
    const std::vector<float> ring = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    for (const cHostScene& scene :
         {ImportJson(MeshJson(square, R"("mode": 5,)"), zigzag), ImportJson(MeshJson(square, R"("mode": 6,)"), ring),
          ImportJson(MeshJson(sparse, R"("mode": 6,)"), ring)})
    {
        const Bmod::cShape shape = ExportAndRead(scene).m_Nodes[0].m_Shapes.at(0);
        EXPECT_EQ(shape.m_Levels[0].GetIndices().size(), 6u);
        EXPECT_EQ(shape.m_Vertices.size(), 4u);
        for (const Bmod::cVertex& vertex : shape.m_Vertices)
            EXPECT_POINT(vertex.m_Normal, 0, -1, 0);
    }
}

TEST(GltfHost, RefusesDamagedScenesWithAReason)
{
    const std::string triangle = R"("type": "VEC3", "count": 3, "bufferView": 0)";
    const std::pair<std::string, const char*> cases[] = {
        {R"("nodes": [{"children": [1]}, {"children": [0]}])", "cycle"},
        {R"("nodes": [{"children": [2]}, {"children": [2]}, {}])", "more than one parent"},
        {R"("nodes": [{"children": [7]}])", "node index 7"},
        {R"("nodes": [{"mesh": 0}])", "mesh index 0"},
        {R"("nodes": [{"skin": 0}], "skins": [{"joints": [-4]}])", "node index -4"},
        {R"("nodes": [{"rotation": [0, 0, 0, 0]}])", "unit quaternion"},
        {R"("nodes": [{"scale": [1, 1]}])", "3 numbers"},
        {R"("nodes": [{"translation": [1e300, 0, 0]}])", "not finite"},
        {R"("nodes": [{"extras": {"wireColor": "red"}}])", "wireColor"},
        {R"("extras": 12345, "nodes": [{"extras": {"id": [1, 2]}, "mesh": 4294967296}])",
         "nodes[0].mesh: the number 4294967296 is out of range"},
        {R"("extensionsRequired": ["EXT_unheard_of"])", "EXT_unheard_of"},
        {R"("extras": )" + std::string(100000, '[') + std::string(100000, ']'), "nested too deeply"},
        {MeshJson(triangle + R"(, "byteOffset": 8)"), "beyond its buffer view"},
        {MeshJson(triangle + R"(, "byteOffset": 4)"), "not finite"},
        {MeshJson(R"("type": "VEC2", "count": 3, "bufferView": 0)"), "wrong type"},
        {MeshJson(R"("type": "VEC3", "count": 3000000000)"), "too much data"},
        {MeshJson(triangle, R"("material": 1,)"), "material index 1"},
        {MeshJson(triangle +
                      R"(}, {"type": "SCALAR", "count": 3, "bufferView": 1, "byteOffset": 1, "componentType": 5121)",
                  R"("indices": 1,)"),
         "vertex index 3"},
    };
    for (const auto& [json, reason] : cases)
    {
        const auto import = [&, &members = json] { ImportJson(members, {0, 0, 0, 1, 0, 0, 0, 1, 0, INFINITY}); };
        EXPECT_THAT(import, testing::ThrowsMessage<std::exception>(HasSubstr(reason)));
    }
}

TEST(GltfHost, WeldsVerticesYetKeepsSharpEdgesSharp)
{
    const Bmod::cShape box = ExportAndRead(MakeSceneOf({Shapes::Box({2, 4, 6})}), "#box.bmod").m_Nodes[0].m_Shapes[0];
    ASSERT_EQ(box.m_Vertices.size(), 24u);
    for (const Bmod::cVertex& vertex : box.m_Vertices)
        EXPECT_NEAR(Dot(vertex.m_Normal, vertex.m_Position * Point3(1, 0.5f, 1 / 3.0f)), 1.0f, 1e-5f);

    const Bmod::cShape ball =
        ExportAndRead(MakeSceneOf({Shapes::Sphere(1, 24, 12)}), "#ball.bmod").m_Nodes[0].m_Shapes[0];
    for (const Bmod::cVertex& vertex : ball.m_Vertices)
    {
        EXPECT_GT(Dot(vertex.m_Normal, vertex.m_Position), 0.998f);
        EXPECT_NEAR(vertex.m_Coords[0].y, Acos(vertex.m_Position.z) / Pi, 1e-3f);
    }
}

TEST(GltfHost, WeldsCopiesInACrowdedPlaceAndSmoothsAcrossACrowdedEdge)
{
    // 300 vertices at the origin that a morph target sends apart, each twice, for the two sides of a disc.
    constexpr int SPOKES = 300;
    cGltfGeometry disc;
    disc.m_TargetOffsets.resize(1);
    for (int copy = 0; copy < 3; ++copy)
    {
        for (int spoke = 0; spoke < SPOKES; ++spoke)
        {
            const float angle = 2 * Pi * static_cast<float>(spoke) / SPOKES;
            disc.m_Positions.push_back(copy == 0 ? Point3(10 * Cos(angle), 10 * Sin(angle), 0) : Vec3Zero);
            disc.m_TargetOffsets[0].push_back(copy == 0 ? Vec3Zero : Point3(Cos(angle), Sin(angle), 0));
        }
    }
    for (int spoke = 0; spoke < SPOKES; ++spoke)
    {
        const int next = (spoke + 1) % SPOKES;
        disc.m_Faces.push_back({{SPOKES + spoke, spoke, next}});
        disc.m_Faces.push_back({{2 * SPOKES + spoke, next, spoke}});
    }
    const cWeldedMesh welded = Weld(disc);
    EXPECT_EQ(welded.m_Mesh.m_Vertices.size(), 2u * SPOKES);

    // 70 fins on the z axis, each sharp, but the last two bend smoothly into each other.
    constexpr int FINS = 70;
    cHostMesh fins{{Vec3Zero, Vec3UnitZ}, {}};
    cHostCornerData normals;
    for (int fin = 0; fin < FINS; ++fin)
    {
        const float angle = fin < FINS - 1 ? static_cast<float>(fin) / FINS : Pi - 0.2f;
        fins.m_Vertices.push_back({Cos(angle), Sin(angle), 0.5f});
        fins.m_Faces.push_back({{0, 1, fin + 2}});
        normals.m_Values.push_back(fin < FINS - 2 ? Point3(Sin(angle), -Cos(angle), 0) : Vec3UnitY);
        normals.m_Faces.push_back({fin, fin, fin});
    }
    AssignSmoothingGroups(fins, normals);
    EXPECT_EQ(fins.m_Faces[FINS - 2].m_SmoothingGroups, fins.m_Faces[FINS - 1].m_SmoothingGroups);
    EXPECT_NE(fins.m_Faces[FINS - 3].m_SmoothingGroups, fins.m_Faces[FINS - 2].m_SmoothingGroups);
}

TEST(GltfHost, CarriesMaterialsAndGivesBumpMappedMeshesTangents)
{
    cSceneBuilder scene;
    const int glass = scene.AddMaterial({.m_Name = "Pane 'glass.mat'",
                                         .m_BaseColour = {1, 0.5f, 0.25f, 0.5f},
                                         .m_Emissive = Vec3UnitY,
                                         .m_Roughness = 0.75f,
                                         .m_DoubleSided = true,
                                         .m_Unlit = true});
    const int plate = scene.AddMaterial({"'bump.mat'", {"art/hull 100%.tga"}, {"glow.tga", 1}, {"art/hull 100%.tga"}});
    cPrimitiveDesc quad = Shapes::Quad(2, 2, plate);
    quad.m_TextureCoords.push_back(quad.m_TextureCoords[0]);
    scene.AddNode({.m_Name = "Pane", .m_Mesh = scene.AddMesh({Shapes::Quad(1, 1, glass)})});
    scene.AddNode({.m_Name = "Plate", .m_Mesh = scene.AddMesh({quad})});

    const Bmod::cContents model = ExportAndRead(scene);
    const Bmod::cMaterial& pane = model.m_Materials.at(0);
    EXPECT_EQ(pane.m_Label, "glass.mat");
    EXPECT_THAT(pane.m_States, ElementsAre(5, 6, 4, 1, 0, 1, 0));
    EXPECT_THAT(pane.m_Colours,
                ElementsAre(tVec4(1, 0.5f, 0.25f, 0), tVec4(1, 0.5f, 0.25f, 0), tVec4(), tVec4(0, 1, 0, 0)));
    EXPECT_EQ(pane.m_Power, 25.0f);
    EXPECT_THAT(model.m_Textures, ElementsAre("hull 100%.tga", "glow.tga"));
    EXPECT_THAT(model.m_Materials.at(1).m_Slots,
                ElementsAre(ElementsAre(0, 0, 1, 1, 1), ElementsAre(1, 1, 1, 1, 5), ElementsAre(0, 0, 1, 1, 8)));

    EXPECT_EQ(model.GetNode("Pane").m_Shapes[0].m_Format, 0x112u);
    const Bmod::cVertex& vertex = model.GetNode("Plate").m_Shapes[0].m_Vertices[0];
    EXPECT_POINT(vertex.m_S, 1, 0, 0);
    EXPECT_POINT(vertex.m_T, 0, -1, 0);
    EXPECT_POINT(vertex.m_Normal, 0, 0, 1);
}

TEST(GltfHost, CarriesLightsFlaresAndCloudsAndLosesNoChildOrInstance)
{
    cSceneBuilder scene;
    const int lamp = scene.AddNode({.m_Name = "Lamp", .m_Light = cLightDesc{{1, 0.5f, 0}, 2, 30}});
    const int flare = scene.AddNode({.m_Name = "FLARE_1 'sun'",
                                     .m_Parent = lamp,
                                     .m_Scale = {2, 1, 1},
                                     .m_WireColour = Point3(1, 0, 0.2f),
                                     .m_FlareSize = 7});
    const int box = scene.AddMesh({Shapes::Box(Vec3One)});
    scene.AddNode({.m_Name = "A", .m_Parent = flare, .m_Mesh = box});
    scene.AddNode({.m_Name = "B", .m_Mesh = box, .m_Visibility = 0});
    const int puff = scene.AddMesh({Shapes::Quad(10, 10, scene.AddMaterial({"CLOUD_1 'mist.mat'", {"mist.tga"}}))});
    scene.AddNode({.m_Mesh = puff,
                   .m_Position = {1, 2, 3},
                   .m_Rotation = QuatFromAxAng(Vec3UnitZ, 1),
                   .m_WireColour = Vec3UnitX,
                   .m_Visibility = 0.5f});
    scene.AddNode({.m_Mesh = puff});
    scene.AddNode({.m_Parent = lamp, .m_Mesh = puff});

    const Bmod::cContents model = ExportAndRead(scene);
    EXPECT_EQ(
        model.Outline(),
        "DUMY:Lamp OMNI:Lamp/Light_Lamp DUMY:Lamp/FLARE_1 'sun' FLAR:FLARE_1 'sun'/sun OBST:FLARE_1 'sun'/A OBST:B");
    EXPECT_THAT(model.GetNode("Light_Lamp").m_LightOrFlare, ElementsAre(1, 0.5f, 0, 1, 0.5f, 0, 2, 0, 30));
    EXPECT_THAT(model.GetNode("sun").m_LightOrFlare, ElementsAre(14));
    EXPECT_EQ(model.GetNode("sun").m_FlareColour, 0xFF0033u);
    EXPECT_FALSE(model.GetNode("B").m_Visible);

    ASSERT_EQ(model.m_Clouds.size(), 1u);
    const Bmod::cCloud& cloud = model.m_Clouds[0];
    EXPECT_EQ(cloud.m_Label + ' ' + cloud.m_Texture, "mist.mat mist.tga");
    ASSERT_EQ(cloud.m_Sprites.size(), 2u);
    EXPECT_POINT(cloud.m_Sprites[0].m_Position, 1, 2, 3);
    EXPECT_NEAR(cloud.m_Sprites[0].m_Size, 10.0f, 0.01f);
    EXPECT_EQ(cloud.m_Sprites[0].m_Colour, 0x7FFF0000u);
    EXPECT_NEAR(cloud.m_Sprites[0].m_Angle, 1.0f, 1e-4f);
}

TEST(GltfHost, EachAnimationIsASampledSegment)
{
    cSceneBuilder scene;
    const int node = scene.AddNode({.m_Position = {0, 0, 9}});
    scene.AddAnimation("Slide", {{.m_Node = node, .m_Positions = {{0, Vec3Zero}, {0.1f, {0, 10, 0}}}}});
    scene.AddAnimation("", {{.m_Node = node, .m_Rotations = {{0, {}}, {1, QuatFromAxAng(Vec3UnitZ, 2) * -1}}}});

    const Bmod::cContents model = ExportAndRead(scene);
    EXPECT_THAT(model.m_Segments, ElementsAre(testing::Pair("Slide", 400), testing::Pair("GLOBAL", 4000)));
    EXPECT_POINT(model.m_Nodes[0].m_Position, 0, 0, 9);
    const auto& tracks = model.m_Nodes[0].m_Tracks;
    const std::vector<Bmod::Key>& slide = tracks[0].at("TRPS");
    ASSERT_EQ(slide.size(), 4u);
    EXPECT_EQ(slide[1][0], 160.0f);
    EXPECT_POINT(GetKeyPoint(slide[1]), 0, 4, 0);
    EXPECT_POINT(GetKeyPoint(slide[3]), 0, 10, 0);
    EXPECT_POINT(GetKeyPoint(tracks[1].at("TRPS").front()), 0, 0, 9);
    for (const Bmod::Key& key : tracks[1].at("TRRO"))
        EXPECT_POINT(GetKeyPoint(key), 0, 0, Sin(key[0] / 4000));
}

// A model's animations may then each move parts of their own, and be played one after the other.
TEST(GltfHost, AnAnimationThatDoesNotMoveANodeHasNoKeysOfIt)
{
    cSceneBuilder scene;
    const int lid = scene.AddNode({.m_Name = "Lid"});
    const int lamp = scene.AddNode({.m_Name = "Lamp"});
    scene.AddAnimation("Open", {{.m_Node = lid, .m_Scales = {{0, {1, 1, 0}}, {1, Vec3One}}}});
    scene.AddAnimation("Light", {{.m_Node = lamp, .m_Positions = {{0, Vec3Zero}, {1, {0, 0, 1}}}}});

    const Bmod::cContents model = ExportAndRead(scene);
    const auto& lidTracks = model.m_Nodes[0].m_Tracks;
    EXPECT_FALSE(lidTracks.at(0).at("TRSC").empty());
    EXPECT_TRUE(lidTracks.at(1).at("TRSC").empty());
    EXPECT_TRUE(model.m_Nodes[1].m_Tracks.at(0).at("TRPS").empty());
    EXPECT_FALSE(model.m_Nodes[1].m_Tracks.at(1).at("TRPS").empty());
}

TEST(GltfHost, SamplesStepsAndSplines)
{
    const std::tuple<std::string, int, std::vector<float>, float> cases[] = {
        {"STEP", 2, {0, 0.08f, 1, 0, 0, 5, 0, 0}, 1.0f},
        {"CUBICSPLINE", 6, {0, 0.08f, 0, 0, 0, 1, 0, 0, 100, 0, 0, -50, 0, 0, 5, 0, 0, 0, 0, 0}, 4.5f},
    };
    for (const auto& [interpolation, count, numbers, halfway] : cases)
    {
        const std::string json =
            R"("nodes": [{}], "accessors": [{"componentType": 5126, "type": "SCALAR", "bufferView": 0, "count": 2},
            {"componentType": 5126, "type": "VEC3", "bufferView": 0, "byteOffset": 8, "count": )" +
            std::to_string(count) +
            R"(}], "animations": [{"channels": [{"sampler": 0, "target": {"node": 0, "path": "translation"}}],
            "samplers": [{"input": 0, "output": 1, "interpolation": ")" +
            interpolation + R"("}]}])";
        const std::vector<Bmod::Key> keys =
            ExportAndRead(ImportJson(json, numbers)).m_Nodes[0].m_Tracks.at(0).at("TRPS");
        EXPECT_POINT(GetKeyPoint(keys.at(1)), halfway, 0, 0);
        EXPECT_POINT(GetKeyPoint(keys.at(2)), 5, 0, 0);
    }
}

TEST(GltfHost, SkinKeepsItsWeightsEvenUnderABumpMap)
{
    cSceneBuilder scene;
    const int hip = scene.AddNode(
        {.m_Name = "Hip", .m_Mesh = scene.AddMesh({Shapes::Quad(1, 1)}), .m_Rotation = QuatFromAxAng(Vec3UnitX, 1)});
    const int knee = scene.AddNode({.m_Name = "Knee", .m_Parent = hip, .m_Position = {0, 0, 1}});
    const int limb = scene.AddMesh({MakeLimb(scene.AddMaterial({.m_NormalTexture = {"bump.tga"}}))});
    scene.AddNode({.m_Name = "Leg", .m_Mesh = limb, .m_Skin = scene.AddSkin({hip, knee}), .m_Position = {50, 0, 0}});

    const Bmod::cContents model = ExportAndRead(scene);
    EXPECT_EQ(model.Outline(), "BONE:Hip OBST:Hip/Mesh_Hip BONE:Hip/Knee OBSK:Leg");
    EXPECT_EQ(model.GetNode("Leg").m_Position, Vec3Zero);
    const Bmod::cShape& shape = model.GetNode("Leg").m_Shapes[0];
    ASSERT_EQ(shape.m_Format, 0x1116u);
    const Point3 kneeInWorld = Mat4x4FromQuat(QuatFromAxAng(Vec3UnitX, 1)).TransformPoint(Vec3UnitZ);
    for (const Bmod::cVertex& vertex : shape.m_Vertices)
    {
        const bool isUpper = vertex.m_Position.z > 1;
        const Bmod::cBone& bone = model.m_Bones.at(vertex.m_Bones[0]);
        EXPECT_EQ(bone.m_Node, model.GetNode(isUpper ? "Knee" : "Hip").m_Index);
        EXPECT_POINT(bone.m_Offset.TransformPoint(isUpper ? kneeInWorld : Vec3Zero), Vec3Zero);
        EXPECT_NEAR(std::abs(vertex.m_Position.y), 0.5f, 1e-4f);
    }
}

TEST(GltfHost, JointsRestInTheBindPose)
{
    const cHostScene scene =
        ImportJson(R"("scenes": [{"nodes": [0]}], "skins": [{"joints": [2], "inverseBindMatrices": 0}],
        "nodes": [{"skin": 0}, {"translation": [1, 0, 0], "children": [2]}, {"name": "Joint", "translation": [9, 9, 9]}],
        "accessors": [{"componentType": 5126, "type": "MAT4", "bufferView": 0, "count": 1}])",
                   {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -5, -2, 0, 1});
    EXPECT_POINT(ExportAndRead(scene).GetNode("Joint").m_Position, 4, 0, 2);
}

TEST(GltfHost, MorphTargetsAreDifferencesFromTheBase)
{
    cSceneBuilder scene;
    cPrimitiveDesc quad = Shapes::Quad(2, 2, scene.AddMaterial({.m_NormalTexture = {"bump.tga"}}));
    quad.m_TargetOffsets.resize(2);
    for (const Point3& position : quad.m_Positions)
    {
        quad.m_TargetOffsets[0].push_back({0, 0, position.x});
        quad.m_TargetOffsets[1].push_back({0, 0, 7});
    }
    scene.AddNode({.m_Mesh = scene.AddMesh({quad}, {"Tilt"})});

    const Bmod::cNode node = ExportAndRead(scene).m_Nodes[0];
    ASSERT_EQ(node.m_Shapes.size(), 3u);
    const Bmod::cShape& base = node.m_Shapes[0];
    const Bmod::cShape& tilt = node.m_Shapes[1];
    EXPECT_EQ(node.m_Tag + ' ' + tilt.m_Name + ' ' + node.m_Shapes[2].m_Name, "OBMO Tilt Target2");
    EXPECT_EQ(base.m_Format, 0x112u);
    EXPECT_EQ(tilt.m_Format, 0x012u);
    EXPECT_TRUE(tilt.m_Levels.empty());
    for (size_t i = 0; i < base.m_Vertices.size(); ++i)
    {
        EXPECT_POINT(tilt.m_Vertices.at(i).m_Position, 0, 0, base.m_Vertices[i].m_Position.x);
        EXPECT_POINT(base.m_Vertices[i].m_Normal + tilt.m_Vertices[i].m_Normal, Point3(-1, 0, 1).Normalized());
    }
    EXPECT_POINT(node.m_Box[0], -1, -1, 7);
}

TEST(GltfHost, SkinBoundElsewhereIsCarriedOverToTheSharedJoints)
{
    const std::string json = R"("nodes": [{"skin": 0}, {"name": "Glove", "skin": 1, "mesh": 0}, {}],
        "skins": [{"joints": [2]}, {"joints": [2], "inverseBindMatrices": 0}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 1, "WEIGHTS_0": 2, "JOINTS_0": 3}}]}],
        "accessors": [{"componentType": 5126, "type": "MAT4", "bufferView": 0, "count": 1},
                      {"componentType": 5126, "type": "VEC3", "bufferView": 0, "count": 3, "byteOffset": 12},
                      {"componentType": 5126, "type": "VEC4", "bufferView": 0, "count": 3},
                      {"componentType": 5121, "type": "VEC4", "count": 3}])";
    // The matrix doubles as the vertices (0, 0, 1), (0, 0, 0), (0, 2, 0) and as their weights.
    const Bmod::cContents model = ExportAndRead(ImportJson(json, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 7, 0, 0, 1}));
    const auto& vertices = model.GetNode("Glove").m_Shapes.at(0).m_Vertices;
    EXPECT_POINT(model.m_Bones.at(0).m_Offset.TransformPoint(vertices.at(0).m_Position), 7, -2, 0);
}
